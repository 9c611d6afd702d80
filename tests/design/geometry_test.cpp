// The reflector's figures against closed forms worked out here and against
// numeric integration of the arc length.
#include "parcyl/design/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "numeric.h"
#include "parcyl/design/profile.h"

namespace parcyl::design {
namespace {

struct Reflector {
  double d, f;
};

// Apertures from the smallest to the largest accepted, with focal lengths
// of 4D/11 (the calculation's), deep dishes and shallow ones.
constexpr Reflector kReflectors[] = {
    {10, 40.0 / 11}, {1000, 4000.0 / 11}, {1000, 250}, {1000, 100},
    {3000, 12000.0 / 11}, {2400, 5000}, {100000, 400000.0 / 11},
};

TEST(ProfileArcLength, MatchesSimpsonIntegrationAcrossTheAperture) {
  for (const auto& [d, f] : kReflectors) {
    for (const double fraction : {-0.5, -0.37, -0.01, 0.0, 0.2, 0.5}) {
      const double y = fraction * d;
      const double reference = test::SimpsonArcLength(f, y);
      EXPECT_NEAR(ProfileArcLength(f, y), reference, 1e-9 * d) << "D=" << d << " F=" << f << " y=" << y;
    }
  }
}

TEST(ProfileDepth, IsTheParabolaAndGivesTheRimDepth) {
  EXPECT_DOUBLE_EQ(ProfileDepth(4000.0 / 11, 500), 171.875);  // D²/16F
  EXPECT_DOUBLE_EQ(ProfileDepth(250, -100), 10);
}

TEST(ComputeFigures, WorkedExample) {
  const double f = 4000.0 / 11;
  const auto checked = ComputeFigures({1000, 2000, 1296, f, 171.875});
  const auto* r = std::get_if<ReflectorFigures>(&checked);
  ASSERT_NE(r, nullptr);
  const double developed = 2 * test::SimpsonArcLength(f, 500);
  EXPECT_NEAR(r->developed_width_mm, developed, 1e-6);
  EXPECT_NEAR(r->developed_width_mm, 1073.96, 0.005);
  EXPECT_DOUBLE_EQ(r->sheet_length_mm, 2000);
  EXPECT_NEAR(r->sheet_area_m2, developed * 2000 / 1e6, 1e-9);
  EXPECT_DOUBLE_EQ(r->aperture_area_m2, 2);
  EXPECT_NEAR(r->rim_angle_deg, 69.0, 0.05);
  EXPECT_NEAR(r->focus_above_rim_mm, f - 171.875, 1e-9);
  EXPECT_NEAR(r->wavelength_mm, 231.481481, 1e-6);
  EXPECT_NEAR(r->focal_ratio, 4.0 / 11, 1e-15);
}

// The rim angle is the angle at the focus (F, 0) between the axis and the
// rim point (D²/16F, D/2), whichever side of the rim plane the focus lies.
TEST(ComputeFigures, RimAngleIsTheAngleAtTheFocus) {
  for (const auto& [d, f] : kReflectors) {
    const double rim_x = d * d / (16 * f);
    const double expected = std::atan2(d / 2, f - rim_x) * 180 / std::numbers::pi;
    const auto checked = ComputeFigures({d, 1000, 144, f, rim_x});
    const auto* r = std::get_if<ReflectorFigures>(&checked);
    ASSERT_NE(r, nullptr) << d;
    EXPECT_NEAR(r->rim_angle_deg, expected, 1e-9) << "D=" << d << " F=" << f;
    EXPECT_NEAR(r->focus_above_rim_mm, f - rim_x, 1e-9 * d);
    EXPECT_NEAR(r->developed_width_mm, 2 * test::SimpsonArcLength(f, d / 2), 1e-9 * d);
  }
}

// The caller's H is used as given, not recomputed from D and F.
TEST(ComputeFigures, FocusHeightUsesTheCallersDepth) {
  const auto checked = ComputeFigures({1000, 2000, 1296, 4000.0 / 11, 171});
  EXPECT_NEAR(std::get<ReflectorFigures>(checked).focus_above_rim_mm, 4000.0 / 11 - 171, 1e-12);
}

}  // namespace
}  // namespace parcyl::design
