// The fit of a built reflector to a parabola, from depths measured under a
// straightedge.
//
// The builder lays a straightedge across both rims and, at positions u
// along it (mm from one rim), notes the depth d (mm) from the straightedge
// down to the surface. Depth grows towards the vertex, so a good reflector
// is deepest in the middle:
//     d(u) = h − (u − u₀)² / (4F),
// with the vertex at u₀, h deep. FitReflector fits d(u) = c₀ + c₁u + c₂u²
// by least squares (u centred and scaled, then a column-pivoting
// Householder QR of the Vandermonde matrix: no normal equations), and
// reads
//     F = −1 / (4c₂),  u₀ = −c₁ / (2c₂),  h = d(u₀).
// c₂ < 0 is a surface that curves away from the straightedge, deepest at
// its vertex; c₂ ≥ 0 is not concave towards the straightedge and is an
// error, not a focal length. A straightedge resting higher on one rim adds
// c₀ + c₁u to every depth and leaves F as it is.
//
// The residuals r = d − fitted depth (per point, in the order given, for a
// plot) give the RMS and the largest deviation. Each deviation lies along
// the axis, so its half path error is δ = r·cos²(ψ/2), with
// ψ = 2·atan((u − u₀) / 2F) from the fitted parabola; ε = RMS of δ. Given
// the frequency, Ruze's loss 685.8·(ε/λ)² dB follows (tolerance.h); the
// rule holds for ε up to λ/10 (input_ranges.h), and ruze_rule_holds says
// whether it does. Given
// the design's F, the fitted F is set against it: the feed belongs at the
// fitted focus, F above the fitted vertex.
//
// Worked example, a reflector of F = 400 mm across 1000 mm:
//   u (mm)  100    300     500     700     900
//   d (mm)  56.25  131.25  156.25  131.25  56.25
// gives F = 400, u₀ = 500, h = 156.25, every residual 0.
//
// Every figure is checked: points whose F comes out 0 or infinite (1e-300
// apart, say) are kNotComputable, never a NaN in the result.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace parcyl::design {

struct DepthPoint {
  double position_mm;  // u along the straightedge
  double depth_mm;     // d below it
  friend bool operator==(const DepthPoint&, const DepthPoint&) = default;
};

enum class FitErrorKind {
  kTooFewPoints,        // fewer than 4 points
  kAllAtOnePosition,    // every u the same
  kTwoPositionsOnly,    // exactly two different u: a parabola needs three
  kPositionsTooClose,   // three or more different u, too close together to tell a parabola
  kNotConcave,          // c₂ ≥ 0: not deepest in the middle
  kNonFiniteValue,      // an infinity or NaN; `row` names it
  kOutOfRange,          // a u or d beyond ±kMaxMeasuredMm (input_ranges.h); `row` names it
  kNotComputable,       // F or another figure is not a finite number for these points
};

// `row`: the 1-based number of the point, 0 when the error belongs to no
// one point. The text of measured data has its own errors (measured_data.h).
struct FitError {
  FitErrorKind kind{};
  std::size_t row = 0;
};

struct FitOptions {
  std::optional<double> frequency_mhz;           // for Ruze's loss (finite, positive)
  std::optional<double> design_focal_length_mm;  // to set the fit against
};

struct ReflectorFit {
  double focal_length_mm = 0;     // F
  double vertex_position_mm = 0;  // u₀
  double vertex_depth_mm = 0;     // h
  std::vector<double> residuals_mm;  // d − fitted, per point
  double rms_deviation_mm = 0;       // √(Σr² / n)
  double largest_deviation_mm = 0;   // the residual of largest magnitude, signed
  std::size_t largest_deviation_point = 0;  // its 0-based index
  double largest_deviation_position_mm = 0;  // and its u
  double half_path_rms_mm = 0;          // ε = √(Σδ² / n)
  std::optional<double> ruze_loss_db;   // with frequency_mhz
  bool ruze_rule_holds = true;          // ε ≤ λ/10, with frequency_mhz
  std::optional<double> focal_length_error_mm;  // F − design F, with design_focal_length_mm
};

std::variant<ReflectorFit, FitError> FitReflector(std::span<const DepthPoint> points,
                                                  const FitOptions& options = {});

}  // namespace parcyl::design
