// The rib outline against an independent nearest-point search on the
// parabola: every vertex of the edge lies at the sheet thickness behind the
// surface, and every chord between them stays within 0.01 mm of the offset
// curve.
#include "parcyl/design/rib_outline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "numeric.h"
#include "parcyl/design/input_ranges.h"

namespace parcyl::design {
namespace {

struct Rib {
  double d, f, t, b;
};

constexpr Rib kRibs[] = {
    {10, 40.0 / 11, 0, 0},     {10, 40.0 / 11, 3, 1},         {1000, 4000.0 / 11, 2, 30},
    {1000, 100, 150, 10},      {3000, 12000.0 / 11, 1.5, 50}, {2400, 5000, 0.5, 0},
    {100000, 400000.0 / 11, 4, 300},
};

TEST(RibOutline, EdgeLiesAtTheThicknessBehindTheSurface) {
  for (const auto& [d, f, t, b] : kRibs) {
    const auto checked = MakeRibOutline(d, f, t, b);
    const auto* rib = std::get_if<RibOutline>(&checked);
    ASSERT_NE(rib, nullptr) << d;
    const double reach = 2 * t + 1;
    for (std::size_t i = 0; i < rib->edge_points; ++i) {
      const ProfilePoint& p = rib->points[i];
      EXPECT_NEAR(test::SignedDistanceToParabola(f, p.x_mm, p.y_mm, reach), t, 1e-6 * (1 + t))
          << "D=" << d << " point " << i;
    }
    // The distance of a point to the offset curve is |its distance behind
    // the parabola − t| (see the triangle inequality on the normals).
    double worst = 0;
    for (std::size_t i = 0; i + 1 < rib->edge_points; ++i) {
      const ProfilePoint& a = rib->points[i];
      const ProfilePoint& c = rib->points[i + 1];
      for (const double w : {0.25, 0.5, 0.75}) {
        const double x = a.x_mm + w * (c.x_mm - a.x_mm), y = a.y_mm + w * (c.y_mm - a.y_mm);
        worst = std::max(worst, std::abs(test::SignedDistanceToParabola(f, x, y, reach) - t));
      }
    }
    EXPECT_LE(worst, kChordToleranceMm) << "D=" << d << " F=" << f << " t=" << t;
    // Not needlessly fine either: the sampling is sized to the tolerance.
    EXPECT_GE(worst, 0.2 * kChordToleranceMm) << "D=" << d << " F=" << f << " t=" << t;
  }
}

TEST(RibOutline, ClosedByLinesParallelToTheAxisDownToTheBackLine) {
  for (const auto& [d, f, t, b] : kRibs) {
    const auto rib = std::get<RibOutline>(MakeRibOutline(d, f, t, b));
    const std::size_t n = rib.edge_points;
    ASSERT_EQ(rib.points.size(), n + 2);
    const ProfilePoint first = rib.points.front(), last = rib.points[n - 1];
    // The edge runs from the rim at −D/2 to the one at +D/2: the normal
    // through each rim point of the surface.
    const double rim_x = d * d / (16 * f);
    EXPECT_NEAR(first.y_mm, -(last.y_mm), 1e-9 * d);
    EXPECT_NEAR(std::hypot(first.x_mm - rim_x, first.y_mm + d / 2), t, 1e-9 * d);
    EXPECT_NEAR(std::hypot(last.x_mm - rim_x, last.y_mm - d / 2), t, 1e-9 * d);
    // The back line lies b behind the deepest edge point, the vertex's.
    double deepest = first.x_mm;
    for (std::size_t i = 0; i < n; ++i) deepest = std::min(deepest, rib.points[i].x_mm);
    EXPECT_NEAR(deepest, -t, 1e-12 * d);
    EXPECT_DOUBLE_EQ(rib.back_x_mm, -t - b);
    EXPECT_EQ(rib.points[n].x_mm, rib.back_x_mm);
    EXPECT_EQ(rib.points[n].y_mm, last.y_mm);
    EXPECT_EQ(rib.points[n + 1].x_mm, rib.back_x_mm);
    EXPECT_EQ(rib.points[n + 1].y_mm, first.y_mm);
  }
}

TEST(OffsetPoint, WorkedExample) {
  const ProfilePoint p = OffsetPoint(4000.0 / 11, 500, 2);
  const double norm = std::sqrt(1 + 0.6875 * 0.6875);
  EXPECT_NEAR(p.x_mm, 171.875 - 2 / norm, 1e-12);
  EXPECT_NEAR(p.y_mm, 500 + 2 * 0.6875 / norm, 1e-12);
  EXPECT_NEAR(p.x_mm, 170.227, 5e-4);
  EXPECT_NEAR(p.y_mm, 501.133, 5e-4);
}

}  // namespace
}  // namespace parcyl::design
