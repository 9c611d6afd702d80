// How the feed illuminates the reflector: the rim angle, the feed pattern
// that gives the edge taper asked for, and the spillover.
//
// The model. A line source along the focal line, uniform along the width W,
// feeds the parabolic profile y² = 4F·x. Seen from the focal line, the
// aperture point y lies at the angle
//     ψ(y) = 2·atan(y / 2F),       the rim angle ψ₀ = ψ(D/2).
// In the profile plane the feed radiates
//     g(ψ) = cos^q ψ  for |ψ| < 90°,  0 behind the feed,
// and a cylindrical wave loses amplitude as 1/√ρ on its way to the
// reflector, so the field across the aperture is
//     A(y) = g(ψ)·cos(ψ/2)           (the cos(ψ/2) is the space taper).
// The user gives the edge taper T in dB, the edge of A against its centre:
//     T = −20·lg(cos^q ψ₀ · cos(ψ₀/2)),
// so q = (T − S) / (−20·lg cos ψ₀), with S = −20·lg cos(ψ₀/2) the space
// taper alone. A feed can only add taper, so T must exceed S; and the rim
// must lie in front of the feed, ψ₀ < 90°, that is D/2 < 2F.
//
// Spillover efficiency: the share of the feed's power that meets the
// reflector,
//     η_s = ∫ g² dψ over |ψ| < ψ₀  /  ∫ g² dψ over |ψ| < 90°.
// The taper efficiency and the gain are in estimates.h.
//
// Worked example: D = 1000 mm, F = 363.64 mm (4D/11), T = 10 dB:
//   ψ₀ = 2·atan(1000 / 1454.5) = 69.02°, S = 1.681 dB,
//   q = (10 − 1.681) / 8.920 = 0.9326, η_s = 0.9763.
#pragma once

#include <optional>
#include <variant>

#include "parcyl/design/input_ranges.h"

namespace parcyl::design {

// λ = 300000 / f: the wavelength in mm of a frequency in MHz.
double WavelengthMm(double frequency_mhz);

struct EstimateInputs {
  double aperture_mm = 0;      // D, rim to rim across the profile
  double width_mm = 0;         // W, along the focal line
  double frequency_mhz = 0;    // f
  double focal_length_mm = 0;  // F of the run (the calculation uses 4D/11)
  double edge_taper_db = kDefaultEdgeTaperDb;  // T, the edge of A against its centre
};

// Why no estimate can be given; the front ends say it in words.
enum class EstimateProblemKind {
  // An input that is not a finite positive number; `input` names it.
  kInputNotPositive,
  // ψ₀ ≥ 90° (D/2 ≥ 2F): the rim lies beside or behind the feed, which
  // radiates nothing there. `rim_angle_deg` is set.
  kRimBehindFeed,
  // T ≤ S: the space taper alone already gives the edge taper asked for.
  // `rim_angle_deg` and `space_taper_db` (the least T that works) are set.
  kTaperWithinSpaceTaper,
  // D or W (named by `input`) beyond kLargestSizeInWavelengths (estimates.h):
  // the patterns would take seconds to hours to search.
  kTooManyWavelengths,
  // An input beyond its stated end (input_ranges.h): the edge taper above
  // kMaxEdgeTaperDb, or W below kMinWidthInWavelengths·λ. `input` names it
  // and `limit` is the end, in its unit (dB, mm).
  kOutOfRange,
  // The inputs are in range and a figure still came out NaN or infinite:
  // no estimate is given for them.
  kNotComputable,
  // EstimateDesign was asked to stop (a newer edit superseded it): no
  // estimate, and nothing wrong with the inputs.
  kStopped,
};

enum class ReflectorInput { kAperture, kWidth, kFrequency, kFocalLength, kEdgeTaper };

struct EstimateProblem {
  EstimateProblemKind kind{};
  std::optional<ReflectorInput> input;
  std::optional<double> rim_angle_deg;
  std::optional<double> space_taper_db;
  std::optional<double> limit;  // with kOutOfRange
};

struct FeedTaper {
  double rim_angle_deg = 0;   // ψ₀
  double space_taper_db = 0;  // S = −20·lg cos(ψ₀/2)
  double feed_exponent = 0;   // q
};

// ψ₀, S and q for the inputs, or the problem that forbids them. Checks
// every input, in the order of ReflectorInput.
std::variant<FeedTaper, EstimateProblem> SolveFeedTaper(const EstimateInputs& inputs);

// A(y) = cos^q ψ · cos(ψ/2), ψ = 2·atan(y / 2F): 1 at y = 0.
double ApertureAmplitude(double y_mm, double focal_length_mm, double feed_exponent);

// η_s for g = cos^q ψ and the rim angle ψ₀ in degrees (0 < ψ₀ < 90°).
double SpilloverEfficiency(double feed_exponent, double rim_angle_deg);

}  // namespace parcyl::design
