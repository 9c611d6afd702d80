// How to build a trough's line feed (line_feed.h): the dipoles' length,
// their count and spacing along the focal line, the strip or the corner
// behind them, and the heights above the vertex at which they go so that
// the feed's phase centre lies on the focal line.
//
// Coordinates as in line_feed.h: heights along the axis from the vertex
// towards the focal line (x), W along the focal line. Every dipole lies
// along the focal line (E along it, TMz), so the row is collinear.
//
// The model, in steps:
// 1. The dipole's length: a centre-fed dipole of length l and conductor
//    radius a = d/2 carrying the sinusoidal current I(z) = I_m·sin k(l/2 − |z|)
//    has, by the induced-EMF method (Carter 1932; the closed form in
//    Balanis, "Antenna Theory", §8.5), the reactance referred to the
//    current maximum
//      X_m = η/4π·{2·Si(kl) + cos(kl)·[2·Si(kl) − Si(2kl)]
//                  − sin(kl)·[2·Ci(kl) − Ci(2kl) − Ci(2ka²/l)]},
//    η = 120π Ω. At l = λ/2 it is η/4π·Si(2π) = 42.54 Ω whatever the
//    radius: a half-wave dipole is inductive. The resonant length is the
//    l of X_m = 0 between 0.3 λ and λ/2 (found by bisection; X_m rises
//    through zero once there): 0.4803 λ for d = 0.001 λ (l/d 480),
//    0.4665 λ for 0.01 λ (l/d 47), 0.4574 λ for 0.02 λ (l/d 23): the
//    builder's rule "0.46 to 0.48 λ, shorter for thicker conductors".
//    Limits: the sinusoidal current is an assumption that holds for thin
//    conductors; the closed form also takes the distances from the
//    surface to the dipole's ends and centre along the axis, and against
//    the same integral with the exact distances it is 0.02 % short at
//    d = 0.001 λ, 0.3 % at 0.01 λ and 0.9 % at 0.02 λ (hence the
//    diameter's upper end, input_ranges.h; the tests hold it to that
//    integral, by Simpson's rule); the method ignores the feed gap and
//    the end caps; it gives the isolated
//    dipole's length, and the strip or corner behind it and the neighbours
//    in the row change its reactance by tens of ohms (and so its resonant
//    length by a few per cent). The figure is the length to cut before
//    trimming on the built feed, not a finished length: trust it to some
//    2 %.
// 2. The row: collinear dipoles must not touch end to end, so their
//    centres stand at least d_min = l + g apart, g the gap between the
//    ends of neighbours. In the W plane an in-phase row of spacing d has
//    its first grating lobe at sin θ = λ/d: d < λ keeps it out of real
//    space. The trough is cut into n equal cells of length d = W/n with a
//    dipole centred in each, so the outer dipoles stand d/2 from the
//    trough's ends and the row fills W as evenly as it can; n is the most
//    dipoles that keep d ≥ d_min: n = ⌊W/d_min⌋. Then d_min ≤ d < 2·d_min
//    for n = 1 and d < 1.5·d_min for n ≥ 2; with l < λ/2 and g ≤ 0.15 λ
//    (input_ranges.h), d_min < 0.65 λ and every spacing of two or more
//    dipoles is below 0.98 λ: no grating lobe, and near the usual
//    0.5–0.7 λ. A trough shorter than d_min but at least one dipole long
//    gets one dipole in the middle (its "spacing" is then W); one shorter
//    than a dipole is refused.
// 3. The conductor behind the row runs the trough's whole length W (it
//    ends d/2 beyond the outer dipoles' centres, so at least g/2 beyond
//    their ends): the strip of width b at s behind the dipoles, or the two
//    plates of side L at α to each other, their apex s behind the dipoles
//    and their edges at s − L·cos(α/2) behind them (negative: in front).
// 4. The heights: a feed whose dipoles stand at height h has its phase
//    centre at h + x, x from PhaseCentreMm (line_feed.h: x is positive
//    behind the dipoles, away from the vertex; the caller fits it over the
//    rim sector |ψ| ≤ ψ₀ = 2·atan(D/4F)). The dipoles go at h = F − x, so
//    that the phase centre lies on the focal line; the strip's plane or
//    the corner's apex at F − x + s. The bare row (`line`) has x = 0.
//    Every conductor's point must stay inside the dish, above the profile
//    x = y²/4F, and the dipoles above the vertex: otherwise refused.
//
// The ranges (input_ranges.h, with their reasons): the conductor's
// diameter from 10⁻⁴ λ to 0.02 λ (λ/100 by default), the gap between
// neighbours' ends from 0.01 λ to 0.15 λ (λ/20 by default), the phase
// centre within ±λ of the dipoles; the reflector as CheckReflector; the
// feed as CheckLineFeed, b at most D; only the physical feeds
// (`dipole-screen`, `corner`, `line`) have a construction.
//
// Worked example: D = 1000, W = 2000, f = 1420 MHz (λ = 211.268 mm),
// F = 350 (F/D 0.35, the rim at ψ₀ = 71.08°), the default screen
// (s = 52.817, b = 105.634), the default diameter 2.113 mm and gap
// 10.563 mm; PhaseCentreMm over ±71.08° gives x = 20.88 mm (0.099 λ):
//   the dipole 98.56 mm (0.4665 λ, l/d 46.7), the least spacing 109.13 mm,
//   n = ⌊2000 / 109.13⌋ = 18 dipoles 111.11 mm apart (0.526 λ), the outer
//   ones' centres 55.56 mm from the ends, 12.55 mm between neighbours'
//   ends; the dipoles 329.12 mm above the vertex, the strip 381.94 mm
//   above it and 2000 mm long. (The default corner's x is −0.027 λ.)
//
//   const double lambda = WavelengthMm(1420);
//   const auto pattern = SolveFeedPattern(DefaultScreenFeed(lambda), 1420, 1, {});
//   const double x = std::get<double>(PhaseCentreMm(std::get<FeedPattern>(pattern), 71.075));
//   const auto built = BuildFeed({{1000, 2000, 1420, 350, 1000.0 * 1000 / (16 * 350)},
//                                 DefaultScreenFeed(lambda), x});
//   std::get<FeedConstruction>(built).dipole_count;   // 18
#pragma once

#include <cstddef>
#include <optional>
#include <variant>

#include "parcyl/design/geometry.h"
#include "parcyl/design/geometry_problem.h"
#include "parcyl/design/line_feed.h"

namespace parcyl::design {

struct FeedBuildInputs {
  ReflectorInputs reflector;  // D, W, f, F, H
  LineFeed feed;              // dipole-screen, corner or line
  double phase_centre_mm = 0; // x from PhaseCentreMm: behind the dipoles +
  // The dipoles' conductor diameter and the gap between neighbours' ends;
  // none: the defaults of input_ranges.h at the reflector's λ.
  std::optional<double> diameter_mm = std::nullopt;
  std::optional<double> end_gap_mm = std::nullopt;
};

struct FeedConstruction {
  double wavelength_mm = 0;
  double diameter_mm = 0;        // as given, or the default
  double dipole_length_mm = 0;   // step 1, tip to tip
  std::size_t dipole_count = 0;  // step 2
  double spacing_mm = 0;         // centre to centre; W for one dipole
  double first_centre_mm = 0;    // the outer dipoles' centres from the trough's ends: spacing/2
  double end_gap_mm = 0;         // between neighbours' ends: spacing − length (W − length for one)
  double conductor_length_mm = 0;          // the strip or the plates along W (0 for `line`)
  double dipoles_above_vertex_mm = 0;      // F − x
  double phase_centre_above_vertex_mm = 0; // F
  double conductor_above_vertex_mm = 0;    // the strip's plane or the apex: F − x + s (F − x for `line`)
  double plate_edges_above_vertex_mm = 0;  // corner: F − x + s − L·cos(α/2); the strip's plane otherwise
  double plate_edges_half_width_mm = 0;    // corner: L·sin(α/2); the strip: b/2; `line`: 0
};

enum class FeedBuildInput { kNone, kDiameter, kEndGap, kPhaseCentre, kScreenWidth, kWidth, kFeed };

enum class FeedBuildProblemKind {
  kReflector,          // `reflector` says what (CheckReflector)
  kFeed,               // `feed` says what (CheckLineFeed)
  kNoConstruction,     // cos-q or measured: a pattern, no conductors to build
  kNotFinite,          // `input` is NaN or infinite
  kOutOfRange,         // `input`'s `value` beyond `limit`
  kWidthBelowDipole,   // W (`value`) shorter than one dipole (`limit`)
  kFeedOutsideDish,    // a conductor's point at height `value` lies at or below the profile, or the dipoles at or below the vertex
};

struct FeedBuildProblem {
  FeedBuildProblemKind kind{};
  FeedBuildInput input = FeedBuildInput::kNone;
  double value = 0;
  double limit = 0;
  std::optional<GeometryProblem> reflector;
  std::optional<FeedProblem> feed;
  friend bool operator==(const FeedBuildProblem&, const FeedBuildProblem&) = default;
};

// Step 1's X_m (ohms) of a dipole of length l and radius a, both in
// wavelengths (l in (0, 1], a in (0, l/2)).
double DipoleReactanceOhm(double length_in_wavelengths, double radius_in_wavelengths);

// Step 1: the resonant length, in wavelengths, of a dipole of diameter d
// (in wavelengths, within the range of the diameter).
double ResonantDipoleLengthInWavelengths(double diameter_in_wavelengths);

// Steps 1–4, or the first problem.
std::variant<FeedConstruction, FeedBuildProblem> BuildFeed(const FeedBuildInputs& inputs);

}  // namespace parcyl::design
