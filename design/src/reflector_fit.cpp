#include "parcyl/design/reflector_fit.h"

#include <Eigen/QR>
#include <algorithm>
#include <cmath>

#include "parcyl/design/illumination.h"
#include "parcyl/design/tolerance.h"

namespace parcyl::design {

std::variant<ReflectorFit, FitError> FitReflector(std::span<const DepthPoint> points, const FitOptions& options) {
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!std::isfinite(points[i].position_mm) || !std::isfinite(points[i].depth_mm)) {
      return FitError{FitErrorKind::kNonFiniteValue, i + 1};
    }
  }
  if (n < 4) return FitError{FitErrorKind::kTooFewPoints, 0};

  // Centred on the mean position and scaled to |t| ≤ 1, the columns 1, t,
  // t² are of one size, and c₂ does not drown in c₀ when u runs to metres.
  const auto [lowest, highest] = std::minmax_element(points.begin(), points.end(),
      [](const DepthPoint& a, const DepthPoint& b) { return a.position_mm < b.position_mm; });
  if (lowest->position_mm == highest->position_mm) return FitError{FitErrorKind::kAllAtOnePosition, 0};
  double mean = 0;
  for (const DepthPoint& p : points) mean += p.position_mm;
  mean /= static_cast<double>(n);
  const double scale = std::max(highest->position_mm - mean, mean - lowest->position_mm);

  const auto rows = static_cast<Eigen::Index>(n);
  Eigen::MatrixXd design(rows, 3);
  Eigen::VectorXd depth(rows);
  for (Eigen::Index i = 0; i < rows; ++i) {
    const double t = (points[static_cast<std::size_t>(i)].position_mm - mean) / scale;
    design(i, 0) = 1;
    design(i, 1) = t;
    design(i, 2) = t * t;
    depth(i) = points[static_cast<std::size_t>(i)].depth_mm;
  }
  const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(design);
  if (qr.rank() < 3) return FitError{FitErrorKind::kTwoPositionsOnly, 0};
  const Eigen::Vector3d b = qr.solve(depth);

  // d = b₀ + b₁t + b₂t², t = (u − ū)/s: c₂ = b₂/s², so F = −s²/(4b₂); the
  // vertex t₀ = −b₁/(2b₂), h = b₀ − b₁²/(4b₂). A b₂ within the solver's
  // rounding of zero is a straight line, not a parabola of some vast F.
  const double rounding = 1e-12 * depth.cwiseAbs().maxCoeff();
  if (!(b(2) < -rounding)) return FitError{FitErrorKind::kNotConcave, 0};
  ReflectorFit fit;
  fit.focal_length_mm = -scale * scale / (4 * b(2));
  fit.vertex_position_mm = mean + scale * (-b(1) / (2 * b(2)));
  fit.vertex_depth_mm = b(0) - b(1) * b(1) / (4 * b(2));

  fit.residuals_mm.resize(n);
  double squares = 0;
  double half_path_squares = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = (points[i].position_mm - mean) / scale;
    const double r = points[i].depth_mm - (b(0) + t * (b(1) + t * b(2)));
    fit.residuals_mm[i] = r;
    squares += r * r;
    if (std::abs(r) > std::abs(fit.largest_deviation_mm)) {
      fit.largest_deviation_mm = r;
      fit.largest_deviation_point = i;
    }
    // cos²(ψ/2) = 1 / (1 + tan²(ψ/2)), tan(ψ/2) = (u − u₀) / 2F.
    const double tan_half = (points[i].position_mm - fit.vertex_position_mm) / (2 * fit.focal_length_mm);
    const double half_path = r / (1 + tan_half * tan_half);
    half_path_squares += half_path * half_path;
  }
  fit.rms_deviation_mm = std::sqrt(squares / static_cast<double>(n));
  fit.half_path_rms_mm = std::sqrt(half_path_squares / static_cast<double>(n));
  if (options.frequency_mhz) {
    fit.ruze_loss_db = RuzeLossDb(fit.half_path_rms_mm, WavelengthMm(*options.frequency_mhz));
  }
  if (options.design_focal_length_mm) {
    fit.focal_length_error_mm = fit.focal_length_mm - *options.design_focal_length_mm;
  }
  return fit;
}

}  // namespace parcyl::design
