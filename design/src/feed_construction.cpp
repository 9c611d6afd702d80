/*
 * Lays out a row of dipoles along the reflector width and places them and their conductor as
 * heights above the vertex. The resonant dipole length comes from bisecting a closed-form
 * reactance built on power-series Si and Ci. BuildFeed checks its inputs in a fixed order and
 * fills the unset diameter and end gap from the wavelength. It then spreads the dipoles evenly and
 * rejects any part that lies on or below the parabolic profile.
 */
#include "parcyl/design/feed_construction.h"

#include <cmath>
#include <numbers>

#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"

namespace parcyl::design {
namespace {

using Kind = FeedBuildProblemKind;
constexpr double kPi = std::numbers::pi;
// The constant term of the Ci series.
constexpr double kEulerGamma = 0.57721566490153286;
// The bracket of the resonant length (step 1), in wavelengths.
constexpr double kShortestResonance = 0.3;
// The bisection treats a negative reactance as too short and a positive one as too long, so its
// result always stays within this bracket.
constexpr double kLongestResonance = 0.5;

// Si and Ci by their power series, which converge for every x; the
// arguments here stay within (0, 2π], where the largest term is below 10²
// and the sums keep 13 digits.
double SineIntegral(double x) {
  // term is (−1)ⁿx^(2n+1)/(2n+1)!; dividing it by 2n+1 gives the nth series term of Si.
  double term = x, sum = x;
  for (int n = 1; n < 40; ++n) {
    term *= -x * x / ((2.0 * n) * (2.0 * n + 1));
    sum += term / (2.0 * n + 1);
  }
  return sum;
}

double CosineIntegral(double x) {
  // Here term is (−1)ⁿx^(2n)/(2n)!, added over 2n after γ + ln x. x must be positive, since ln 0
  // is −∞.
  double term = 1, sum = kEulerGamma + std::log(x);
  for (int n = 1; n < 40; ++n) {
    term *= -x * x / ((2.0 * n - 1) * (2.0 * n));
    sum += term / (2.0 * n);
  }
  return sum;
}

std::optional<FeedBuildProblem> CheckLength(FeedBuildInput input, double value, double low, double high) {
  // Non-finite is tested first because NaN fails both range comparisons and would otherwise pass.
  // The problem carries the limit crossed, or 0 for a non-finite value.
  if (!std::isfinite(value)) return FeedBuildProblem{Kind::kNotFinite, input, value, 0, {}, {}};
  if (value < low) return FeedBuildProblem{Kind::kOutOfRange, input, value, low, {}, {}};
  if (value > high) return FeedBuildProblem{Kind::kOutOfRange, input, value, high, {}, {}};
  return std::nullopt;
}

// The conductor's behind-the-dipoles figures: s, the edges' distance behind
// the dipoles and their half width across the axis.
struct ConductorShape {
  double spacing_mm = 0;
  double edges_behind_mm = 0;
  double edges_half_width_mm = 0;
  bool present = false;
};

// A screen's edges lie a full spacing behind the dipoles. A corner of side a and opening α has its
// edges a·cos(α/2) in front of the apex and a·sin(α/2) off the axis. For example, 90°, a = 100 mm
// and spacing 50 mm put the edges at 50 − 70.7 = −20.7 mm, that is in front of the dipoles, with a
// half width of 70.7 mm.
std::optional<ConductorShape> ShapeOf(const LineFeed& feed) {
  if (const auto* screen = std::get_if<ScreenFeed>(&feed)) {
    return ConductorShape{screen->spacing_mm, screen->spacing_mm, screen->width_mm / 2, true};
  }
  if (const auto* corner = std::get_if<CornerFeed>(&feed)) {
    const double half = corner->angle_deg * kPi / 360;
    return ConductorShape{corner->spacing_mm, corner->spacing_mm - corner->side_mm * std::cos(half),
                          corner->side_mm * std::sin(half), true};
  }
  if (std::holds_alternative<DipoleRowFeed>(feed)) return ConductorShape{};
  return std::nullopt;
}

}  // namespace

double DipoleReactanceOhm(double length_in_wavelengths, double radius_in_wavelengths) {
  // Lengths are in wavelengths, so k = 2π; ka2_l is 2k·a²/L.
  const double kl = 2 * kPi * length_in_wavelengths;
  const double ka2_l = 2 * 2 * kPi * radius_in_wavelengths * radius_in_wavelengths / length_in_wavelengths;
  const double si = SineIntegral(kl), si2 = SineIntegral(2 * kl);
  const double ci = CosineIntegral(kl), ci2 = CosineIntegral(2 * kl), ci_a = CosineIntegral(ka2_l);
  // η/4π with η = 120π Ω, which is 30 Ω.
  constexpr double kEtaOver4Pi = 120 * kPi / (4 * kPi);
  return kEtaOver4Pi *
         (2 * si + std::cos(kl) * (2 * si - si2) - std::sin(kl) * (2 * ci - ci2 - ci_a));
}

double ResonantDipoleLengthInWavelengths(double diameter_in_wavelengths) {
  const double radius = diameter_in_wavelengths / 2;
  double low = kShortestResonance, high = kLongestResonance;
  // Halving the 0.2-wavelength bracket down to 1e-13 takes 41 steps.
  while (high - low > 1e-13) {
    const double middle = (low + high) / 2;
    (DipoleReactanceOhm(middle, radius) > 0 ? high : low) = middle;
  }
  return (low + high) / 2;
}

std::variant<FeedConstruction, FeedBuildProblem> BuildFeed(const FeedBuildInputs& in) {
  const ReflectorInputs& r = in.reflector;
  // The first failure is returned, in this order: reflector, feed kind, feed against the
  // frequency, screen width against the aperture, diameter, end gap, phase centre.
  if (auto problem = CheckReflector(r)) return FeedBuildProblem{Kind::kReflector, {}, 0, 0, *problem, {}};
  const std::optional<ConductorShape> shape = ShapeOf(in.feed);
  if (!shape) return FeedBuildProblem{Kind::kNoConstruction, FeedBuildInput::kFeed, 0, 0, {}, {}};
  if (auto problem = CheckLineFeed(in.feed, r.frequency_mhz)) {
    return FeedBuildProblem{Kind::kFeed, FeedBuildInput::kFeed, 0, 0, {}, *problem};
  }
  const double lambda = WavelengthMm(r.frequency_mhz);
  if (const auto* screen = std::get_if<ScreenFeed>(&in.feed); screen && screen->width_mm > r.aperture_mm) {
    return FeedBuildProblem{Kind::kOutOfRange, FeedBuildInput::kScreenWidth, screen->width_mm, r.aperture_mm, {}, {}};
  }
  // Default diameter and end gap are fixed fractions of the wavelength and are range-checked like
  // given ones.
  const double diameter = in.diameter_mm.value_or(kDefaultDipoleDiameterInWavelengths * lambda);
  const double gap = in.end_gap_mm.value_or(kDefaultDipoleEndGapInWavelengths * lambda);
  if (auto problem = CheckLength(FeedBuildInput::kDiameter, diameter, kMinDipoleDiameterInWavelengths * lambda,
                                 kMaxDipoleDiameterInWavelengths * lambda)) {
    return *problem;
  }
  if (auto problem = CheckLength(FeedBuildInput::kEndGap, gap, kMinDipoleEndGapInWavelengths * lambda,
                                 kMaxDipoleEndGapInWavelengths * lambda)) {
    return *problem;
  }
  const double x_limit = kMaxFeedPhaseCentreInWavelengths * lambda;
  if (auto problem = CheckLength(FeedBuildInput::kPhaseCentre, in.phase_centre_mm, -x_limit, x_limit)) {
    return *problem;
  }

  FeedConstruction c;
  c.wavelength_mm = lambda;
  c.diameter_mm = diameter;
  c.dipole_length_mm = ResonantDipoleLengthInWavelengths(diameter / lambda) * lambda;
  const double w = r.width_mm;
  if (w < c.dipole_length_mm) {
    return FeedBuildProblem{Kind::kWidthBelowDipole, FeedBuildInput::kWidth, w, c.dipole_length_mm, {}, {}};
  }
  const double least_spacing = c.dipole_length_mm + gap;
  // Fit as many dipoles as the requested gap allows, then spread them over the whole width. For
  // example, w = 1000, length 140 and gap 20 give floor(1000/160) = 6 dipoles, spacing 166.7,
  // first centre 83.3 and an actual end gap of 26.7 mm. A width below one length plus the gap
  // keeps a single dipole, whose end gap is then smaller than the one requested.
  c.dipole_count = w < least_spacing ? 1 : static_cast<std::size_t>(std::floor(w / least_spacing));
  c.spacing_mm = w / static_cast<double>(c.dipole_count);
  c.first_centre_mm = c.spacing_mm / 2;
  c.end_gap_mm = c.spacing_mm - c.dipole_length_mm;
  c.conductor_length_mm = shape->present ? w : 0;

  const double f = r.focal_length_mm;
  c.phase_centre_above_vertex_mm = f;
  c.dipoles_above_vertex_mm = f - in.phase_centre_mm;
  c.conductor_above_vertex_mm = c.dipoles_above_vertex_mm + shape->spacing_mm;
  c.plate_edges_above_vertex_mm = c.dipoles_above_vertex_mm + shape->edges_behind_mm;
  c.plate_edges_half_width_mm = shape->edges_half_width_mm;

  // Inside the dish: above the profile x = y²/4F (a convex region, so the
  // plates between their apex and their edges are inside when those are).
  const auto outside = [f](double height, double half_width) { return height <= half_width * half_width / (4 * f); };
  // The dipoles are tested on the axis, where the profile height is 0, so they need only be above
  // the vertex.
  if (outside(c.dipoles_above_vertex_mm, 0)) {
    return FeedBuildProblem{Kind::kFeedOutsideDish, FeedBuildInput::kPhaseCentre, c.dipoles_above_vertex_mm, 0, {}, {}};
  }
  if (shape->present) {
    for (const auto& [height, half] : {std::pair{c.conductor_above_vertex_mm, 0.0},
                                       std::pair{c.plate_edges_above_vertex_mm, c.plate_edges_half_width_mm}}) {
      if (outside(height, half)) {
        return FeedBuildProblem{Kind::kFeedOutsideDish, FeedBuildInput::kFeed, height, half * half / (4 * f), {}, {}};
      }
    }
  }
  return c;
}

}  // namespace parcyl::design
