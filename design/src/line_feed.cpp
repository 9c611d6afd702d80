/*
 * Turns a line feed description (cos^q model, dipole row, screen, corner, slot or measured table)
 * into a far-field pattern F(ψ) about the focal line, divided by its peak, and fits a phase centre
 * to it. CheckLineFeed validates each alternative against limits scaled by the wavelength.
 * SolveFeedPattern runs that check first; for screen, corner and slot feeds it then builds a
 * FullWaveModel centred on the focal line via FeedModel, solves it and keeps the model and result
 * in the FeedPattern. PatternAt wraps the angle, evaluates RawPattern for the held alternative and
 * divides by the stored peak; PhaseCentreMm samples PatternAt across a sector.
 */
#include "parcyl/design/line_feed.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"

namespace parcyl::design {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180;
// Step 3a's sampling of the sector.
constexpr double kPhaseCentreStepDeg = 0.1;

// Merges lambdas into one visitor for std::visit: each alternative goes to the lambda whose
// parameter matches best, and a generic const auto& lambda takes whatever is left.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Clang 14 deduces no aggregate's template arguments (the sanitizer build).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::optional<FeedProblem> OutOfRange(FeedInput input, double value, double least, double most,
                                      std::size_t index = 0) {
  if (!std::isfinite(value)) return FeedProblem{FeedProblemKind::kNotFinite, input, index, value, 0, std::nullopt};
  if (value < least) return FeedProblem{FeedProblemKind::kOutOfRange, input, index, value, least, std::nullopt};
  if (value > most) return FeedProblem{FeedProblemKind::kOutOfRange, input, index, value, most, std::nullopt};
  return std::nullopt;
}

std::optional<FeedProblem> CheckTable(const MeasuredFeed& table, double lambda) {
  const std::size_t count = table.rows.size();
  // The row count is checked before any row, and the rows are checked in order, so only the first
  // fault found is reported.
  if (count < kMinMeasuredFeedRows) {
    return FeedProblem{FeedProblemKind::kTooFewRows, FeedInput::kRows, 0, static_cast<double>(count),
                       static_cast<double>(kMinMeasuredFeedRows), std::nullopt};
  }
  if (count > kMaxMeasuredFeedRows) {
    return FeedProblem{FeedProblemKind::kOutOfRange, FeedInput::kRows, 0, static_cast<double>(count),
                       static_cast<double>(kMaxMeasuredFeedRows), std::nullopt};
  }
  for (std::size_t i = 0; i < count; ++i) {
    const MeasuredFeedRow& row = table.rows[i];
    if (auto p = OutOfRange(FeedInput::kAngle, row.angle_deg, -180, 180, i)) return p;
    if (auto p = OutOfRange(FeedInput::kLevel, row.level_db, -kMaxMeasuredFeedLevelDb, kMaxMeasuredFeedLevelDb, i)) {
      return p;
    }
    if (auto p = OutOfRange(FeedInput::kPhase, row.phase_deg, -kMaxMeasuredFeedPhaseDeg, kMaxMeasuredFeedPhaseDeg, i)) {
      return p;
    }
    // Angles must strictly increase, so a repeated angle fails; TableAt's upper_bound search
    // depends on this order.
    if (i > 0 && !(row.angle_deg > table.rows[i - 1].angle_deg)) {
      return FeedProblem{FeedProblemKind::kAnglesNotIncreasing, FeedInput::kAngle, i, row.angle_deg,
                         table.rows[i - 1].angle_deg, std::nullopt};
    }
  }
  // The phase reference may sit at most kMaxFeedConductorInWavelengths wavelengths from the focal
  // line on either side.
  const double farthest = kMaxFeedConductorInWavelengths * lambda;
  return OutOfRange(FeedInput::kPhaseReference, table.phase_reference_mm, -farthest, farthest);
}

// The angle taken into (−180°, 180°].
double Wrapped(double deg) {
  // std::remainder rounds ties to even, so 540 gives −180, which becomes 180; 190 gives −170.
  const double r = std::remainder(deg, 360.0);
  return r == -180 ? 180 : r;
}

// The table's F(ψ) about its reference, before normalisation: linear in
// dB and in the phase (the shorter way round) between rows, 0 outside.
Complex TableAt(const MeasuredFeed& table, double psi_deg) {
  const std::vector<MeasuredFeedRow>& rows = table.rows;
  // Outside the table's span only ±180° gets a second look, with its sign flipped.
  if (psi_deg < rows.front().angle_deg || psi_deg > rows.back().angle_deg) {
    // ψ = −180° and 180° are one direction: a table may hold either.
    if (std::abs(psi_deg) != 180) return 0;
    psi_deg = -psi_deg;
    if (psi_deg < rows.front().angle_deg || psi_deg > rows.back().angle_deg) return 0;
  }
  // Returns the first row strictly above ψ; since ψ is at least the first angle, above − 1 is a
  // valid row.
  const auto above = std::upper_bound(rows.begin(), rows.end(), psi_deg,
                                      [](double a, const MeasuredFeedRow& r) { return a < r.angle_deg; });
  // Reached only when ψ equals the last row's angle, which then gives that row's value unchanged.
  if (above == rows.end()) return std::polar(std::pow(10.0, rows.back().level_db / 20), rows.back().phase_deg * kDegree);
  const MeasuredFeedRow& b = *above;
  const MeasuredFeedRow& a = *(above - 1);
  const double t = (psi_deg - a.angle_deg) / (b.angle_deg - a.angle_deg);
  const double level = a.level_db + t * (b.level_db - a.level_db);
  // The phase step is first reduced to ±180°, so rows at 170° and −170° differ by 20° and the
  // midpoint reads 180°, not 0°.
  const double phase = a.phase_deg + t * std::remainder(b.phase_deg - a.phase_deg, 360.0);
  return std::polar(std::pow(10.0, level / 20), phase * kDegree);
}

// Step 2's raw F(ψ) about the focal line, before it is divided by the peak.
Complex RawPattern(const FeedPattern& pattern, double psi_deg) {
  return std::visit(
      Overloaded{
          [&](const CosQFeed& f) -> Complex {
            // At and past 90° the cosine would be zero or negative, which pow cannot raise to a
            // fractional exponent.
            if (std::abs(psi_deg) >= 90) return 0;
            return std::pow(std::cos(psi_deg * kDegree), f.exponent);
          },
          [&](const DipoleRowFeed& f) -> Complex {
            // A dipole across radiates as cos ψ in its E-plane.
            return f.polarization == FieldPolarization::kEAlong ? 1 : std::cos(psi_deg * kDegree);
          },
          [&](const MeasuredFeed& f) -> Complex {
            // A wave leaving (x_r, 0) reaches the far field along û(ψ)
            // with the path −x_r·cos ψ more than one from the focal line.
            const double k = 2 * kPi / pattern.wavelength_mm;
            // Applies the path difference that moves the table's phase from its reference point to
            // the focal line.
            return TableAt(f, psi_deg) * std::polar(1.0, -k * f.phase_reference_mm * std::cos(psi_deg * kDegree));
          },
          [&](const auto&) -> Complex {  // dipole-screen, corner and slot: the solve
            // Screen, corner and slot feeds read the solved far field, taken at 180 − ψ, so ψ = 0
            // is the solver's 180°.
            return FarFieldAt(*pattern.model, *pattern.solved, 180 - psi_deg);
          },
      },
      pattern.feed);
}

}  // namespace

ScreenFeed DefaultScreenFeed(double wavelength_mm) {
  // Both default dimensions scale with the wavelength.
  return {kDefaultScreenSpacingInWavelengths * wavelength_mm, kDefaultScreenWidthInWavelengths * wavelength_mm};
}

SlotFeed DefaultSlotFeed(double wavelength_mm) { return {kDefaultSlotWidthInWavelengths * wavelength_mm}; }

CornerFeed DefaultCornerFeed(double wavelength_mm) {
  return {kDefaultCornerAngleDeg, kDefaultCornerSideInWavelengths * wavelength_mm,
          kDefaultCornerSpacingInWavelengths * wavelength_mm};
}

std::optional<FeedProblem> CheckLineFeed(const LineFeed& feed, double frequency_mhz) {
  // Frequency is checked first because every other limit is scaled by the wavelength it gives.
  if (auto p = OutOfRange(FeedInput::kFrequency, frequency_mhz, kMinFrequencyMhz, kMaxFrequencyMhz)) return p;
  const double lambda = WavelengthMm(frequency_mhz);
  // One upper limit is shared by screen width, corner side and slot width.
  const double largest = kMaxFeedConductorInWavelengths * lambda;
  return std::visit(
      Overloaded{
          [](const CosQFeed& f) { return OutOfRange(FeedInput::kExponent, f.exponent, 0, kMaxFeedExponent); },
          [](const DipoleRowFeed&) -> std::optional<FeedProblem> { return std::nullopt; },
          [&](const ScreenFeed& f) -> std::optional<FeedProblem> {
            if (auto p = OutOfRange(FeedInput::kScreenSpacing, f.spacing_mm, kMinScreenSpacingInWavelengths * lambda,
                                    kMaxScreenSpacingInWavelengths * lambda)) {
              return p;
            }
            return OutOfRange(FeedInput::kScreenWidth, f.width_mm, kMinScreenWidthInWavelengths * lambda, largest);
          },
          [&](const CornerFeed& f) -> std::optional<FeedProblem> {
            if (auto p = OutOfRange(FeedInput::kCornerAngle, f.angle_deg, kMinCornerAngleDeg, kMaxCornerAngleDeg)) {
              return p;
            }
            if (auto p = OutOfRange(FeedInput::kCornerSide, f.side_mm, kMinCornerSideInWavelengths * lambda, largest)) {
              return p;
            }
            return OutOfRange(FeedInput::kCornerSpacing, f.spacing_mm, kMinCornerSpacingInWavelengths * lambda,
                              kMaxCornerSpacingInWavelengths * lambda);
          },
          [&](const MeasuredFeed& f) { return CheckTable(f, lambda); },
          [&](const SlotFeed& f) {
            // Only the slot width is checked; the slot's standoff is fixed in FeedModel.
            return OutOfRange(FeedInput::kSlotWidth, f.width_mm, kMinSlotWidthInWavelengths * lambda, largest);
          },
      },
      feed);
}

std::vector<Polyline> FeedConductors(const LineFeed& feed, double focal_length_mm) {
  const double f = focal_length_mm;
  return std::visit(
      Overloaded{
          [&](const ScreenFeed& s) { return std::vector<Polyline>{StripAcrossAxis({f + s.spacing_mm, 0}, s.width_mm)}; },
          [&](const SlotFeed& s) { return std::vector<Polyline>{StripAcrossAxis({f, 0}, s.width_mm)}; },
          [&](const CornerFeed& c) {
            const double half = c.angle_deg / 2 * kDegree;
            const Point2 apex{f + c.spacing_mm, 0};
            // Example: a 90° corner with 100 mm sides gives back = across ≈ 70.7 mm from the apex.
            const double back = c.side_mm * std::cos(half);
            const double across = c.side_mm * std::sin(half);
            // From −y to +y, as StripAcrossAxis runs: the mirror image of
            // itself end to end (fullwave_solver.h, step 3).
            return std::vector<Polyline>{{{{apex.x - back, -across}, apex, {apex.x - back, across}}, false}};
          },
          [](const auto&) { return std::vector<Polyline>{}; },
      },
      feed);
}

FieldPolarization Polarisation(const LineFeed& feed) {
  // The slot is always kEAcross; every other alternative supplies its own polarization field.
  return std::visit(Overloaded{
                        [](const SlotFeed&) { return FieldPolarization::kEAcross; },
                        [](const auto& f) { return f.polarization; },
                    },
                    feed);
}

FullWaveModel FeedModel(const LineFeed& feed, double focal_length_mm, double frequency_mhz) {
  const double f = focal_length_mm;
  FullWaveModel model{FeedConductors(feed, f), {}, std::nullopt, frequency_mhz};
  model.polarization = Polarisation(feed);
  if (std::holds_alternative<SlotFeed>(feed)) {
    // The slot's magnetic line λ/50 in front of its wall on the focal line.
    const double standoff = kSlotStandoffInWavelengths * WavelengthMm(frequency_mhz);
    // The slot is driven only by this magnetic line source, of strength kFreeSpaceImpedanceOhm,
    // with no electric source.
    model.magnetic_sources = {{{f - standoff, 0}, kFreeSpaceImpedanceOhm}};
    return model;
  }
  const bool physical = std::holds_alternative<DipoleRowFeed>(feed) || std::holds_alternative<ScreenFeed>(feed) ||
                        std::holds_alternative<CornerFeed>(feed);
  // Cos^q and measured feeds keep the model without sources; they are not solved this way.
  if (!physical) return model;
  if (model.polarization == FieldPolarization::kEAlong) {
    // E along the focal line uses a line source; E across uses a dipole oriented at 90°.
    model.line_sources = {{{f, 0}, 1.0}};
  } else {
    model.dipole_sources = {{{f, 0}, 90, 1.0}};  // across the focal line, along y
  }
  return model;
}

std::variant<FeedPattern, FeedProblem> SolveFeedPattern(const LineFeed& feed, double frequency_mhz, int threads,
                                                        std::stop_token stop) {
  if (auto problem = CheckLineFeed(feed, frequency_mhz)) return *problem;
  // The peak starts at 1, which is what cos^q and dipole-row patterns reach at ψ = 0, so they stay
  // unscaled.
  FeedPattern pattern{feed, WavelengthMm(frequency_mhz), std::nullopt, std::nullopt, 1};
  if (const auto* table = std::get_if<MeasuredFeed>(&feed)) {
    const auto loudest = std::max_element(table->rows.begin(), table->rows.end(),
                                          [](const MeasuredFeedRow& a, const MeasuredFeedRow& b) { return a.level_db < b.level_db; });
    // The measured peak is the loudest row's amplitude; its phase plays no part.
    pattern.peak = std::pow(10.0, loudest->level_db / 20);
    return pattern;
  }
  // Cos^q and dipole-row feeds need no solve and return here.
  if (!std::holds_alternative<ScreenFeed>(feed) && !std::holds_alternative<CornerFeed>(feed) &&
      !std::holds_alternative<SlotFeed>(feed)) {
    return pattern;
  }

  // A focal length of 0 places the feed about the origin, so the solved pattern is the feed's own,
  // independent of any reflector.
  FullWaveModel model = FeedModel(feed, 0, frequency_mhz);
  auto solved = SolveFullWave(model, {}, threads, std::move(stop));
  if (const auto* problem = std::get_if<FullWaveProblem>(&solved)) {
    // A failed solve, including one stopped through the token, is returned as kSolveFailed
    // carrying the solver's problem.
    return FeedProblem{FeedProblemKind::kSolveFailed, FeedInput::kNone, 0, 0, 0, *problem};
  }
  pattern.model = std::move(model);
  pattern.solved = std::move(std::get<FullWaveResult>(solved));
  // The solver's peak angle fixes the normalisation, so |PatternAt| is about 1 there.
  pattern.peak = std::abs(FarFieldAt(*pattern.model, *pattern.solved, pattern.solved->peak_angle_deg));
  return pattern;
}

Complex PatternAt(const FeedPattern& pattern, double psi_deg) {
  // Non-finite angles give 0 rather than reaching Wrapped.
  if (!std::isfinite(psi_deg)) return 0;
  return RawPattern(pattern, Wrapped(psi_deg)) / pattern.peak;
}

std::variant<double, FeedProblem> PhaseCentreMm(const FeedPattern& pattern, double sector_deg) {
  if (auto p = OutOfRange(FeedInput::kSector, sector_deg, kMinPhaseCentreSectorDeg, kMaxPhaseCentreSectorDeg)) return *p;
  const double k = 2 * kPi / pattern.wavelength_mm;
  // a. Samples at ψ = ±i·step, unwrapped outward from the axis, each side
  //    on its own, so that a jump on one side cannot shift the other.
  const auto steps = static_cast<int>(std::ceil(sector_deg / kPhaseCentreStepDeg));
  // The step shrinks so the steps span the sector exactly: a 15.05° sector gives 151 steps of
  // about 0.0997°.
  const double step = sector_deg / steps;
  struct Sample {
    double cosine, phase, weight;
  };
  std::vector<Sample> samples;
  samples.reserve(2 * static_cast<std::size_t>(steps) + 1);
  const Complex axis = PatternAt(pattern, 0);
  // Each sample is weighted by its power |F|², so quiet directions barely steer the fit.
  samples.push_back({1, std::arg(axis), std::norm(axis)});
  for (const int side : {1, -1}) {
    double previous = samples.front().phase;
    for (int i = 1; i <= steps; ++i) {
      const double psi = side * i * step;
      const Complex f = PatternAt(pattern, psi);
      // Each phase is moved by whole turns to lie within π of the previous sample's phase.
      const double phase = previous + std::remainder(std::arg(f) - previous, 2 * kPi);
      samples.push_back({std::cos(psi * kDegree), phase, std::norm(f)});
      previous = phase;
    }
  }
  // b. The weighted fit of Φ = a − k·x·cos ψ.
  double total = 0, mean_c = 0, mean_phase = 0;
  // Weighted means of cos ψ and of phase, accumulated before dividing by the total weight.
  for (const Sample& s : samples) total += s.weight, mean_c += s.weight * s.cosine, mean_phase += s.weight * s.phase;
  // A sector with no power anywhere leaves nothing to weight the fit with.
  if (!(total > 0)) {
    return FeedProblem{FeedProblemKind::kNoPowerInSector, FeedInput::kSector, 0, sector_deg, 0, std::nullopt};
  }
  mean_c /= total;
  mean_phase /= total;
  double covariance = 0, variance = 0;
  for (const Sample& s : samples) {
    covariance += s.weight * (s.cosine - mean_c) * (s.phase - mean_phase);
    variance += s.weight * (s.cosine - mean_c) * (s.cosine - mean_c);
  }
  // All the power on the axis alone (a table lit in one direction of the
  // sector) leaves no spread of cos ψ to fit a slope to.
  const double x = -covariance / (k * variance);
  // The check comes after the division: zero variance leaves x infinite or NaN, and both are
  // refused.
  if (!(variance > 0) || !std::isfinite(x)) {
    return FeedProblem{FeedProblemKind::kNoPowerInSector, FeedInput::kSector, 0, sector_deg, 0, std::nullopt};
  }
  return x;
}

}  // namespace parcyl::design
