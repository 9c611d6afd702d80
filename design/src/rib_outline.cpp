#include "parcyl/design/rib_outline.h"

#include <cmath>

#include "geometry_checks.h"
#include "parcyl/design/profile.h"
#include "parcyl/design/input_ranges.h"

namespace parcyl::design {

ProfilePoint OffsetPoint(double focal_length_mm, double y_mm, double thickness_mm) {
  const double slope = y_mm / (2 * focal_length_mm);  // x'(y)
  const double norm = std::sqrt(1 + slope * slope);
  return {ProfileDepth(focal_length_mm, y_mm) - thickness_mm / norm, y_mm + thickness_mm * slope / norm};
}

Checked<RibOutline> MakeRibOutline(double aperture_mm, double focal_length_mm, double thickness_mm,
                                   double rib_depth_mm) {
  if (auto problem = detail::CheckApertureAndFocus(aperture_mm, focal_length_mm)) return *problem;
  const double f = focal_length_mm;
  const double t = thickness_mm;
  if (!std::isfinite(t)) return GeometryProblem{GeometryInput::Thickness, ProblemKind::NotFinite, t, 0};
  if (t < 0) return GeometryProblem{GeometryInput::Thickness, ProblemKind::Negative, t, 0};
  if (t >= 2 * f) return GeometryProblem{GeometryInput::Thickness, ProblemKind::TooLarge, t, 2 * f};
  if (auto problem = detail::CheckNonNegative(GeometryInput::RibDepth, rib_depth_mm, kMaxRibDepthMm))
    return *problem;

  // Equal steps in y sized for the vertex, the worst place (see the header).
  constexpr double kSagitta = 0.8 * kChordToleranceMm;
  const double max_step = std::sqrt(16 * f * kSagitta / (1 + t / (2 * f)));
  // An even number of pieces puts a point on the vertex, the deepest one,
  // which the back line is measured from. The limits keep this below a few
  // hundred thousand.
  const auto pieces = 2 * static_cast<std::size_t>(std::ceil(aperture_mm / max_step / 2));
  const double half = aperture_mm / 2;

  RibOutline rib;
  rib.points.reserve(pieces + 3);
  for (std::size_t i = 0; i <= pieces; ++i) {
    // From both rims exactly; i/pieces, not a running sum, so the last is +D/2.
    const double y = i == pieces ? half : -half + aperture_mm * (static_cast<double>(i) / static_cast<double>(pieces));
    rib.points.push_back(OffsetPoint(f, y, t));
  }
  rib.edge_points = rib.points.size();
  // The edge is deepest at the vertex: x(y) − t/√(1+(y/2F)²) has the
  // derivative (y/2F)·(1 + t/(2F(1+(y/2F)²)^{3/2})), zero only at y = 0.
  rib.back_x_mm = -t - rib_depth_mm;
  rib.points.push_back({rib.back_x_mm, rib.points[pieces].y_mm});
  rib.points.push_back({rib.back_x_mm, rib.points[0].y_mm});
  return rib;
}

}  // namespace parcyl::design
