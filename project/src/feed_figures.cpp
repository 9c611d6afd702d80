/*
 * Computes the figures for a design's feed in one fixed order. It chooses the line feed for the
 * chosen reflector and solves its pattern. It then runs physical optics on the trough and traces
 * gain against focal ratio. Only dipole-row, screen and corner feeds continue to a phase centre
 * and a construction. Every step can fail with its own problem type, each carried in
 * FeedFiguresProblem, and the stop token is checked after the pattern solve and after the trough
 * solve. DefocusLossDb repeats the choice and the pattern, then solves the trough with the built
 * focal length and the resulting axial offset.
 */
#include "parcyl/project/feed_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "parcyl/design/input_ranges.h"

namespace parcyl::project {

double PhaseCentreSectorDeg(const design::ReflectorInputs& reflector) {
  // Full rim angle 2·atan(D/4F) in degrees; e.g. D = 1000 and F = 250 give 2·45° = 90°, which is
  // then clamped to the allowed sector.
  const double rim_deg = 2 * std::atan(reflector.aperture_mm / (4 * reflector.focal_length_mm)) * 180 / std::numbers::pi;
  return std::clamp(rim_deg, design::kMinPhaseCentreSectorDeg, design::kMaxPhaseCentreSectorDeg);
}

design::Struts StrutsOf(const StrutSettings& struts) {
  return {struts.per_station, struts.stations, struts.width_mm,
          struts.base == StrutBase::kRims ? design::StrutAnchor::kRims : design::StrutAnchor::kVertex};
}

design::TroughPoInputs PoInputsOf(const DesignInputs& inputs) {
  // Uses the chosen focal length, so the focal-ratio and focal-length modes reach the optics
  // solve.
  const design::ReflectorInputs reflector = ChosenReflector(inputs);
  design::TroughPoInputs po;
  po.aperture_mm = reflector.aperture_mm;
  po.width_mm = reflector.width_mm;
  po.focal_length_mm = reflector.focal_length_mm;
  po.struts = StrutsOf(inputs.feed.struts);
  return po;
}

std::variant<FeedFigures, FeedFiguresProblem> ComputeFeedFigures(const DesignInputs& inputs, std::stop_token stop) {
  const design::ReflectorInputs reflector = ChosenReflector(inputs);
  // 1.
  auto chosen = LineFeedFor(inputs.feed, reflector);
  if (auto* problem = std::get_if<FeedChoiceProblem>(&chosen)) {
    // Wraps whichever alternative the choice problem holds.
    return std::visit([](const auto& p) { return FeedFiguresProblem{p}; }, *problem);
  }
  FeedFigures figures;
  figures.feed = std::get<design::LineFeed>(std::move(chosen));
  // 2.
  auto solved = design::SolveFeedPattern(figures.feed, reflector.frequency_mhz, 1, stop);
  if (stop.stop_requested()) return FeedFiguresStopped{};
  if (const auto* problem = std::get_if<design::FeedProblem>(&solved)) return *problem;
  figures.pattern = std::get<design::FeedPattern>(std::move(solved));
  const design::FeedPattern& pattern = figures.pattern;
  // 3.
  const design::TroughPoInputs po_inputs = PoInputsOf(inputs);
  auto po = design::SolveTroughPo(po_inputs, pattern);
  if (const auto* problem = std::get_if<design::TroughPoProblem>(&po)) return *problem;
  figures.po = std::get<design::TroughPo>(std::move(po));
  // Checked between the trough solve and the focal-ratio curve, so a stop can skip the curve.
  if (stop.stop_requested()) return FeedFiguresStopped{};
  auto curve = design::GainAgainstFocalRatio(po_inputs, pattern);
  if (const auto* problem = std::get_if<design::TroughPoProblem>(&curve)) return *problem;
  figures.curve = std::get<design::FocalRatioCurve>(std::move(curve));
  // 4.
  const bool buildable = std::holds_alternative<design::DipoleRowFeed>(figures.feed) ||
                         std::holds_alternative<design::ScreenFeed>(figures.feed) ||
                         std::holds_alternative<design::CornerFeed>(figures.feed);
  // Cos-q, measured and slot feeds return here without a phase centre or construction.
  if (!buildable) return figures;
  const auto centre = design::PhaseCentreMm(pattern, PhaseCentreSectorDeg(reflector));
  if (const auto* problem = std::get_if<design::FeedProblem>(&centre)) return *problem;
  figures.phase_centre_mm = std::get<double>(centre);
  auto construction = design::BuildFeed({reflector, figures.feed, *figures.phase_centre_mm});
  if (const auto* problem = std::get_if<design::FeedBuildProblem>(&construction)) return *problem;
  figures.construction = std::get<design::FeedConstruction>(std::move(construction));
  return figures;
}

std::variant<double, FeedFiguresProblem> DefocusLossDb(const DesignInputs& inputs, double built_focal_mm,
                                                       std::stop_token stop) {
  const design::ReflectorInputs reflector = ChosenReflector(inputs);
  auto chosen = LineFeedFor(inputs.feed, reflector);
  if (auto* problem = std::get_if<FeedChoiceProblem>(&chosen)) {
    return std::visit([](const auto& p) { return FeedFiguresProblem{p}; }, *problem);
  }
  auto solved = design::SolveFeedPattern(std::get<design::LineFeed>(chosen), reflector.frequency_mhz, 1, stop);
  if (stop.stop_requested()) return FeedFiguresStopped{};
  if (const auto* problem = std::get_if<design::FeedProblem>(&solved)) return *problem;
  design::TroughPoInputs built = PoInputsOf(inputs);
  built.focal_length_mm = built_focal_mm;
  // Design focal length minus built focal length; e.g. a design F of 250 built at 245 gives a 5 mm
  // offset.
  built.axial_displacement_mm = reflector.focal_length_mm - built_focal_mm;
  auto po = design::SolveTroughPo(built, std::get<design::FeedPattern>(solved));
  if (const auto* problem = std::get_if<design::TroughPoProblem>(&po)) return *problem;
  return std::get<design::TroughPo>(po).defocus_loss_db;
}

}  // namespace parcyl::project
