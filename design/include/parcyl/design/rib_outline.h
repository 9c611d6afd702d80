// The rib: the piece that carries the bent sheet. Its top edge is the
// profile offset by the sheet thickness t behind the surface (away from the
// focus), so the sheet's front face lies exactly on y² = 4Fx; its sides run
// parallel to the axis down to a back line b (the rib depth) behind the
// deepest point of that edge.
//
// Coordinates as in profile.h: y across, x along the axis from the vertex
// towards the focus. The offset point of the profile point (x(y), y) is
//   (x(y), y) + t·n,  n = (−1, y/2F) / √(1 + (y/2F)²),
// the unit normal pointing away from the focus: (−1, y/2F) is the gradient
// of y² − 4Fx, up to a factor. This is exact: the offset of a curve is its
// point plus t times its unit normal, and the parabola's normal is known in
// closed form.
//
// Worked example, F = 4000/11, D = 1000, t = 2, b = 30:
//   the edge runs from (171.875 − 2/√(1+0.6875²), −500 − 2·0.6875/√(1+0.6875²))
//   ≈ (170.227, −501.133) over the vertex point (−2, 0) to (170.227, 501.133);
//   the back line lies at x = −2 − 30 = −32; the outline is closed by
//   (−32, 501.133) and (−32, −501.133).
#pragma once

#include <vector>

#include "parcyl/design/geometry_problem.h"

namespace parcyl::design {

struct ProfilePoint {
  double x_mm;  // along the axis, from the vertex towards the focus
  double y_mm;  // across, from the centre line
};

// The point at distance t behind the profile point at y (exact, see above).
ProfilePoint OffsetPoint(double focal_length_mm, double y_mm, double thickness_mm);

struct RibOutline {
  // The closed outline: the offset edge from
  // the rim at −D/2 to the rim at +D/2, then the back corner under +D/2 and
  // the back corner under −D/2; the last point joins the first. Every chord
  // of the edge stays within kChordToleranceMm of the true offset curve.
  std::vector<ProfilePoint> points;
  std::size_t edge_points;  // the first edge_points of `points` are the curved edge
  double back_x_mm;         // the back line: −t − b (the edge is deepest at the vertex)
};

// The outline for aperture D, focal length F, thickness t, rib depth b.
// Sampling: the edge is sampled at equal steps Δy. A chord over a piece of
// curve whose radius of curvature is at least ρ and whose turning angle is φ
// lies within ρφ²/8 of it; at the vertex this is Δy²(1 + t/2F)/16F, and it
// only shrinks towards the rims (the parabola flattens faster than the
// pieces lengthen), so Δy = √(16F·ε/(1 + t/2F)) with ε = 0.8 × 0.01 mm keeps
// every chord within 0.01 mm with room for the rounding.
// Problems: D, F (as CheckReflector), then t (not finite, negative, not
// below 2F), then b (not finite, negative, above kMaxRibDepthMm).
Checked<RibOutline> MakeRibOutline(double aperture_mm, double focal_length_mm, double thickness_mm,
                                   double rib_depth_mm);

}  // namespace parcyl::design
