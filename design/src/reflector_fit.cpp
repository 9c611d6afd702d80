#include "parcyl/design/reflector_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"
#include "parcyl/design/tolerance.h"

namespace parcyl::design {
namespace {

// Least squares of y ≈ b₀ + b₁t + b₂t², one row at a time: R and Qᵀy of
// the QR factorisation, each row rotated into R by Givens rotations.
class RowByRowQr {
 public:
  void Add(double t, double y) {
    std::array<double, 3> x{1, t, t * t};
    for (std::size_t k = 0; k < 3; ++k) column_squares_[k] += x[k] * x[k];
    for (std::size_t k = 0; k < 3; ++k) {
      if (x[k] == 0) continue;
      // |x| ≤ 1 and R grows as √n: the squares stay far from overflow.
      const double r = std::sqrt(r_[k][k] * r_[k][k] + x[k] * x[k]);
      const double c = r_[k][k] / r, s = x[k] / r;
      r_[k][k] = r;
      for (std::size_t j = k + 1; j < 3; ++j) {
        const double rkj = r_[k][j];
        r_[k][j] = c * rkj + s * x[j];
        x[j] = c * x[j] - s * rkj;
      }
      const double zk = z_[k];
      z_[k] = c * zk + s * y;
      y = c * y - s * zk;
    }
  }

  // Whether every column stands clear of the ones before it: a diagonal
  // of R within rounding of 0 is a column the others already span.
  bool FullRank() const {
    for (std::size_t k = 0; k < 3; ++k) {
      if (!(std::abs(r_[k][k]) > 1e-10 * std::sqrt(column_squares_[k]))) return false;
    }
    return true;
  }

  std::array<double, 3> Solve() const {
    std::array<double, 3> b{};
    for (std::size_t k = 3; k-- > 0;) {
      double sum = z_[k];
      for (std::size_t j = k + 1; j < 3; ++j) sum -= r_[k][j] * b[j];
      b[k] = sum / r_[k][k];
    }
    return b;
  }

 private:
  std::array<std::array<double, 3>, 3> r_{};
  std::array<double, 3> z_{};
  std::array<double, 3> column_squares_{};
};

bool AllFinite(const ReflectorFit& fit) {
  return std::isfinite(fit.focal_length_mm) && std::isfinite(fit.vertex_position_mm) &&
         std::isfinite(fit.vertex_depth_mm) && std::isfinite(fit.rms_deviation_mm) &&
         std::isfinite(fit.largest_deviation_mm) && std::isfinite(fit.half_path_rms_mm) &&
         (!fit.ruze_loss_db || std::isfinite(*fit.ruze_loss_db)) &&
         (!fit.focal_length_error_mm || std::isfinite(*fit.focal_length_error_mm));
}

}  // namespace

std::variant<ReflectorFit, FitError> FitReflector(std::span<const DepthPoint> points, const FitOptions& options) {
  const std::size_t n = points.size();
  double lowest = 0, highest = 0, largest_depth = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const DepthPoint& p = points[i];
    if (!std::isfinite(p.position_mm) || !std::isfinite(p.depth_mm)) return FitError{FitErrorKind::kNonFiniteValue, i + 1};
    if (std::abs(p.position_mm) > kMaxMeasuredMm || std::abs(p.depth_mm) > kMaxMeasuredMm) {
      return FitError{FitErrorKind::kOutOfRange, i + 1};
    }
    if (i == 0 || p.position_mm < lowest) lowest = p.position_mm;
    if (i == 0 || p.position_mm > highest) highest = p.position_mm;
    largest_depth = std::max(largest_depth, std::abs(p.depth_mm));
  }
  if (n < kMinMeasuredPoints) return FitError{FitErrorKind::kTooFewPoints, 0};
  if (lowest == highest) return FitError{FitErrorKind::kAllAtOnePosition, 0};
  if (std::all_of(points.begin(), points.end(),
                  [&](const DepthPoint& p) { return p.position_mm == lowest || p.position_mm == highest; })) {
    return FitError{FitErrorKind::kTwoPositionsOnly, 0};
  }

  // Centred and scaled to |t| ≤ 1, the columns 1, t, t² are of one size,
  // and c₂ does not drown in c₀ when u runs to metres; depths scaled to
  // |y| ≤ 1 keep the sums of squares in range whatever their unit.
  const double centre = lowest / 2 + highest / 2;
  const double half = highest / 2 - lowest / 2;
  const double depth_scale = largest_depth > 0 ? largest_depth : 1;
  const auto t_of = [&](double u) { return (u - centre) / half; };
  RowByRowQr qr;
  for (const DepthPoint& p : points) qr.Add(t_of(p.position_mm), p.depth_mm / depth_scale);
  if (!qr.FullRank()) return FitError{FitErrorKind::kPositionsTooClose, 0};
  const auto b = qr.Solve();

  // d = s_d·(b₀ + b₁t + b₂t²), t = (u − ū)/s: c₂ = s_d·b₂/s², so
  // F = −s²/(4·s_d·b₂); the vertex t₀ = −b₁/(2b₂), h = s_d·(b₀ − b₁²/(4b₂)).
  // A b₂ within the solver's rounding of zero is a straight line, not a
  // parabola of some vast F.
  if (!(b[2] < -1e-12)) return FitError{FitErrorKind::kNotConcave, 0};
  ReflectorFit fit;
  fit.focal_length_mm = -half * half / (4 * depth_scale * b[2]);
  fit.vertex_position_mm = centre + half * (-b[1] / (2 * b[2]));
  fit.vertex_depth_mm = depth_scale * (b[0] - b[1] * b[1] / (4 * b[2]));
  if (!(fit.focal_length_mm >= std::numeric_limits<double>::min())) {
    return FitError{FitErrorKind::kNotComputable, 0};
  }

  fit.residuals_mm.resize(n);
  double squares = 0;
  double half_path_squares = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = t_of(points[i].position_mm);
    const double r = points[i].depth_mm - depth_scale * (b[0] + t * (b[1] + t * b[2]));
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
  fit.largest_deviation_position_mm = points[fit.largest_deviation_point].position_mm;
  fit.rms_deviation_mm = std::sqrt(squares / static_cast<double>(n));
  fit.half_path_rms_mm = std::sqrt(half_path_squares / static_cast<double>(n));
  if (options.frequency_mhz) {
    const double wavelength = WavelengthMm(*options.frequency_mhz);
    fit.ruze_loss_db = RuzeLossDb(fit.half_path_rms_mm, wavelength);
    fit.ruze_rule_holds = fit.half_path_rms_mm <= kRuzeLargestErrorInWavelengths * wavelength;
  }
  if (options.design_focal_length_mm) {
    fit.focal_length_error_mm = fit.focal_length_mm - *options.design_focal_length_mm;
  }
  if (!AllFinite(fit)) return FitError{FitErrorKind::kNotComputable, 0};
  return fit;
}

}  // namespace parcyl::design
