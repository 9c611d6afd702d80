#include "parcyl/design/illumination.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "gauss_legendre.h"
#include "parcyl/design/input_ranges.h"

namespace parcyl::design {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// cos^{2q} ψ over 0..ψ₀ is smooth and bell-shaped whatever q is (its value
// at the rim is the feed's own taper), so a fixed rule serves every case.
constexpr int kSpilloverPanels = 16;

bool Positive(double x) { return std::isfinite(x) && x > 0; }

}  // namespace

double WavelengthMm(double frequency_mhz) { return 300000 / frequency_mhz; }

std::variant<FeedTaper, EstimateProblem> SolveFeedTaper(const EstimateInputs& inputs) {
  const std::pair<double, ReflectorInput> checked[] = {
      {inputs.aperture_mm, ReflectorInput::kAperture},
      {inputs.width_mm, ReflectorInput::kWidth},
      {inputs.frequency_mhz, ReflectorInput::kFrequency},
      {inputs.focal_length_mm, ReflectorInput::kFocalLength},
      {inputs.edge_taper_db, ReflectorInput::kEdgeTaper},
  };
  for (const auto& [value, input] : checked) {
    if (!Positive(value)) return EstimateProblem{EstimateProblemKind::kInputNotPositive, input, {}, {}, {}};
  }
  if (inputs.edge_taper_db > kMaxEdgeTaperDb) {
    return EstimateProblem{EstimateProblemKind::kOutOfRange, ReflectorInput::kEdgeTaper, {}, {}, kMaxEdgeTaperDb};
  }

  const double rim = 2 * std::atan(inputs.aperture_mm / (4 * inputs.focal_length_mm));
  const double rim_deg = rim / kDegree;
  if (rim >= std::numbers::pi / 2 || std::cos(rim) <= 0) {
    return EstimateProblem{EstimateProblemKind::kRimBehindFeed, {}, rim_deg, {}, {}};
  }
  const double space_taper = -20 * std::log10(std::cos(rim / 2));
  if (!(inputs.edge_taper_db > space_taper)) {
    return EstimateProblem{EstimateProblemKind::kTaperWithinSpaceTaper, {}, rim_deg, space_taper, {}};
  }
  const double exponent = (inputs.edge_taper_db - space_taper) / (-20 * std::log10(std::cos(rim)));
  return FeedTaper{rim_deg, space_taper, exponent};
}

double ApertureAmplitude(double y_mm, double focal_length_mm, double feed_exponent) {
  const double psi = 2 * std::atan(y_mm / (2 * focal_length_mm));
  return std::pow(std::cos(psi), feed_exponent) * std::cos(psi / 2);
}

double SpilloverEfficiency(double feed_exponent, double rim_angle_deg) {
  const double rim = rim_angle_deg * kDegree;
  const double met = detail::Integrate(
      [feed_exponent](double psi) { return std::pow(std::cos(psi), 2 * feed_exponent); }, 0, rim,
      kSpilloverPanels);
  // ∫₀^{π/2} cos^{2q} ψ dψ = B(q + 1/2, 1/2) / 2 exactly; its rule would
  // converge slowly against the root-like zero at 90° for fractional q.
  const double radiated = std::beta(feed_exponent + 0.5, 0.5) / 2;
  return met / radiated;
}

}  // namespace parcyl::design
