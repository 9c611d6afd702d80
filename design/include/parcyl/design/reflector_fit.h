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
// the frequency, Ruze's loss 685.8·(ε/λ)² dB follows (tolerance.h). Given
// the design's F, the fitted F is set against it: the feed belongs at the
// fitted focus, F above the fitted vertex.
//
// Worked example, a reflector of F = 400 mm across 1000 mm:
//   u (mm)  100    300     500     700     900
//   d (mm)  56.25  131.25  156.25  131.25  56.25
// gives F = 400, u₀ = 500, h = 156.25, every residual 0.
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
};

enum class FitErrorKind {
  kTooFewPoints,        // fewer than 4 points
  kAllAtOnePosition,    // every u the same
  kTwoPositionsOnly,    // a parabola needs three different u
  kNotConcave,          // c₂ ≥ 0: not deepest in the middle
  kNonFiniteValue,      // an infinity or NaN; `row` names it
  kMissingHeader,       // fit_csv.h: the first line is not the header
  kWrongCellCount,      // fit_csv.h: a line without exactly two cells
  kNonNumericCell,      // fit_csv.h: a cell that is not a number
};

// `row`: in FitReflector, the 1-based number of the point; in ReadDepthCsv,
// the 1-based line of the text (the header is line 1). 0 when the error
// belongs to no one row.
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
  double half_path_rms_mm = 0;          // ε = √(Σδ² / n)
  std::optional<double> ruze_loss_db;   // with frequency_mhz
  std::optional<double> focal_length_error_mm;  // F − design F, with design_focal_length_mm
};

std::variant<ReflectorFit, FitError> FitReflector(std::span<const DepthPoint> points,
                                                  const FitOptions& options = {});

}  // namespace parcyl::design
