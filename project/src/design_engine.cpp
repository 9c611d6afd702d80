/*
 * Does the work of the document's parts on the job threads: each method turns one part's inputs
 * into an Outcome, which is either a value or a Problem. AsOutcome and FeedProblemOf map the
 * design and feed problem types onto Problem. Estimate combines the feed estimates, single or
 * crossed, with the profile-plane and width-plane patterns and, when the feed has a construction,
 * its section drawing. Fit fits the measured points and adds the defocus loss. FullWave solves the
 * trough and sets its pattern against the peak. The methods read no member of the engine.
 */
#include "parcyl/project/design_engine.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "parcyl/design/illumination.h"
#include "parcyl/project/crossed_feed.h"
#include "parcyl/project/feed_figures.h"
#include "parcyl/design/pattern.h"
#include "parcyl/drawing/feed_section.h"

namespace parcyl::project {
namespace {

// A design/ result (value or its own problem type) as an Outcome.
template <typename T, typename Checked>
Outcome<T> AsOutcome(Checked&& checked) {
  // The alternative of type T passes through as the value; every other alternative is wrapped in
  // Problem, which must accept each of them.
  return std::visit(
      [](auto&& v) -> Outcome<T> {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, T>) {
          return std::forward<decltype(v)>(v);
        } else {
          return Problem{std::forward<decltype(v)>(v)};
        }
      },
      std::forward<Checked>(checked));
}

// The feed's problem as the document's; a stop as the estimates' own.
Problem FeedProblemOf(FeedFiguresProblem&& problem) {
  return std::visit(
      [](auto&& p) -> Problem {
        // A stop is reported as an EstimateProblem of kind kStopped.
        if constexpr (std::is_same_v<std::decay_t<decltype(p)>, FeedFiguresStopped>) {
          design::EstimateProblem stopped;
          stopped.kind = design::EstimateProblemKind::kStopped;
          return stopped;
        } else {
          return std::forward<decltype(p)>(p);
        }
      },
      std::move(problem));
}

// The struts of the settings as the section draws them: one station's.
drawing::FeedSectionInputs SectionInputs(const DesignInputs& inputs, const FeedFigures& feed) {
  // A feed without a phase centre is drawn with 0.
  drawing::FeedSectionInputs section{{ChosenReflector(inputs), feed.feed, feed.phase_centre_mm.value_or(0)}};
  const StrutSettings& struts = inputs.feed.struts;
  // Zero struts per station means no mount, whatever the base.
  section.struts = struts.per_station == 0             ? drawing::StrutMount::kNone
                   : struts.base == StrutBase::kRims ? drawing::StrutMount::kFromRims
                                                     : drawing::StrutMount::kFromVertex;
  section.strut_count = struts.per_station;
  return section;
}

// Physical optics' pattern over the whole circle against its peak, closed
// by a point at 180° that repeats −180°.
QList<QPointF> PoProfilePlane(const design::TroughPo& po) {
  QList<QPointF> curve;
  curve.reserve(static_cast<qsizetype>(po.pattern.size()) + 1);
  for (const design::PatternPoint& p : po.pattern) {
    // Levels are taken against the peak and clamped at kDecibelFloor, so deep nulls stay at the
    // floor.
    curve.append({p.angle_deg, std::max(design::kDecibelFloor, p.directivity_db - po.peak_directivity_db)});
  }
  // An empty pattern stays empty; otherwise the first point's level is repeated at 180°.
  if (!curve.isEmpty()) curve.append({180, curve.front().y()});
  return curve;
}

}  // namespace

Outcome<std::vector<design::ProfileRow>> DesignEngine::Profile(const design::ReflectorInputs& reflector,
                                                               double step_mm, std::stop_token) const {
  return AsOutcome<std::vector<design::ProfileRow>>(design::MakeProfileTable(reflector, step_mm));
}

Outcome<Estimates> DesignEngine::Estimate(const DesignInputs& inputs, std::stop_token stop) const {
  Estimates estimates;
  // For a crossed feed, the along row becomes the main figures, and the across row goes into the
  // crossed row with its own physical-optics profile plane.
  if (IsCrossed(inputs.feed)) {
    auto computed = EstimateCrossed(inputs, stop);
    if (auto* problem = std::get_if<FeedFiguresProblem>(&computed)) return FeedProblemOf(std::move(*problem));
    auto& crossed = std::get<CrossedEstimates>(computed);
    estimates.figures = std::move(crossed.along);
    estimates.crossed = CrossedRow{std::move(crossed.across), {}, crossed.difference};
    estimates.crossed->profile_plane = PoProfilePlane(estimates.crossed->across.feed.po);
  } else {
    auto computed = EstimateWithFeed(inputs, stop);
    if (auto* problem = std::get_if<FeedFiguresProblem>(&computed)) return FeedProblemOf(std::move(*problem));
    estimates.figures = std::get<FeedEstimates>(std::move(computed));
  }
  const FeedEstimates& e = estimates.figures;
  // Only cos-q draws its profile plane from the aperture model; every other model uses physical
  // optics.
  if (inputs.feed.model == FeedModel::kCosQ) {
    // The aperture model, as its figures (feed_estimates.h step 2).
    const design::ReflectorInputs r = ChosenReflector(inputs);
    auto aperture = design::ProfilePlaneAperture(
        {r.aperture_mm, r.width_mm, r.frequency_mhz, r.focal_length_mm, inputs.feed.edge_taper_db});
    if (auto* problem = std::get_if<design::EstimateProblem>(&aperture)) return Problem{*problem};
    const auto& line = std::get<design::LineAperture>(aperture);
    estimates.profile_plane.reserve(kPatternAngles);
    for (int i = 0; i < kPatternAngles; ++i) {
      // The stop is checked every 64 angles; a stop leaves a shorter curve, and the method still
      // returns the estimates.
      if (i % 64 == 0 && stop.stop_requested()) break;
      // Evenly spaced angles with both ends included: i = 0 gives −90° and i = kPatternAngles − 1
      // gives +90°.
      const double angle = -90 + 180.0 * i / (kPatternAngles - 1);
      estimates.profile_plane.append({angle, std::max(design::kDecibelFloor, design::PowerDb(line, angle))});
    }
  } else {
    estimates.profile_plane = PoProfilePlane(e.feed.po);
  }
  estimates.width_plane.reserve(kPatternAngles);
  for (int i = 0; i < kPatternAngles; ++i) {
    if (i % 64 == 0 && stop.stop_requested()) break;
    const double angle = -90 + 180.0 * i / (kPatternAngles - 1);
    estimates.width_plane.append(
        {angle, std::max(design::kDecibelFloor,
                         design::UniformLinePowerDb(inputs.run.width_mm, e.wavelength_mm, angle))});
  }
  if (e.feed.construction) {
    // The section builds the same construction again (BuildFeed gave it
    // above), and the strut count is within its bounds (input_ranges.h,
    // which physical optics checked): it is drawn whenever there is one.
    auto section = drawing::MakeFeedSection(SectionInputs(inputs, e.feed));
    // A section that fails to draw leaves the section empty without turning the estimates into a
    // problem.
    if (auto* drawn = std::get_if<drawing::FeedSection>(&section)) estimates.section = std::move(*drawn);
  }
  return estimates;
}

Outcome<TemplateLayout> DesignEngine::Template(const drawing::TemplateInputs& inputs, drawing::Paper paper,
                                               std::stop_token) const {
  auto made = drawing::MakeRibDrawing(inputs);
  // Only the rib drawing can be refused here; the plan is made from whatever it gives.
  if (auto* problem = std::get_if<design::GeometryProblem>(&made)) return Problem{*problem};
  auto& rib = std::get<drawing::RibDrawing>(made);
  auto plan = drawing::PlanTemplate(rib, drawing::TemplatePageLayout(paper));
  return TemplateLayout{std::move(rib), std::move(plan)};
}

Outcome<FittedPoints> DesignEngine::Fit(const DesignInputs& design, std::stop_token stop) const {
  const design::ReflectorInputs chosen = ChosenReflector(design);
  design::FitOptions options;
  options.frequency_mhz = chosen.frequency_mhz;
  options.design_focal_length_mm = chosen.focal_length_mm;
  const MeasuredPoints& points = design.points;
  auto fitted = design::FitReflector(*points, options);
  if (auto* error = std::get_if<design::FitError>(&fitted)) return Problem{*error};
  FittedPoints fit{std::get<design::ReflectorFit>(std::move(fitted)), {}, {}, std::nullopt};
  // A stop after the fit returns it without the sorted deviations or the defocus loss.
  if (stop.stop_requested()) return fit;
  // Indices are sorted by position, so the deviations plot in position order while residuals_mm
  // stays indexed like the points.
  std::vector<std::size_t> order(points->size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return (*points)[a].position_mm < (*points)[b].position_mm; });
  fit.positions.reserve(static_cast<qsizetype>(order.size()));
  fit.deviations.reserve(static_cast<qsizetype>(order.size()));
  for (const std::size_t i : order) {
    fit.positions.append((*points)[i].position_mm);
    fit.deviations.append(fit.fit.residuals_mm[i]);
  }
  // A refused defocus loss leaves defocus_loss_db empty and keeps the rest of the fit.
  if (const auto loss = DefocusLossDb(design, fit.fit.focal_length_mm, stop); std::holds_alternative<double>(loss)) {
    fit.defocus_loss_db = std::get<double>(loss);
  }
  return fit;
}

Outcome<FullWaveFigures> DesignEngine::FullWave(const design::TroughFullWaveInputs& inputs, int threads,
                                                std::stop_token stop,
                                                const design::FullWaveProgress& progress) const {
  auto solved = design::SolveTrough(inputs, threads, std::move(stop), progress);
  if (auto* problem = std::get_if<design::FullWaveProblem>(&solved)) return Problem{*problem};
  FullWaveFigures figures{std::get<design::FullWaveResult>(std::move(solved)), inputs.feed,
                          inputs.aperture_mm / design::WavelengthMm(inputs.frequency_mhz), {}};
  const design::FullWaveResult& r = figures.result;
  figures.pattern.reserve(static_cast<qsizetype>(r.pattern.size()) + 1);
  for (const design::PatternPoint& p : r.pattern) {
    // As in PoProfilePlane: set against the peak, clamped at the floor, and closed by a point at
    // 180°.
    figures.pattern.append({p.angle_deg, std::max(design::kDecibelFloor, p.directivity_db - r.peak_directivity_db)});
  }
  if (!figures.pattern.isEmpty()) figures.pattern.append({180, figures.pattern.front().y()});
  return figures;
}

}  // namespace parcyl::project
