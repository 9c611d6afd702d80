// The width plane: a uniform line of length W, sinc²(π·W·sin θ / λ).
#include "parcyl/design/pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace parcyl::design {
namespace {

using std::numbers::pi;

constexpr double kWavelength = 30;  // mm

double Degrees(double radians) { return radians * 180 / pi; }
double SincSquaredDb(double x) { return 20 * std::log10(std::abs(std::sin(x) / x)); }

// sinc²x = 1/2 at x = 1.3915573782515 and the first sidelobe at the root of
// tan x = x, x = 4.4934094579090642.
constexpr double kHalfPowerX = 1.3915573782515;
constexpr double kSidelobeX = 4.4934094579090642;

TEST(WidthPlane, LongLineHasTheSincWidthAndSidelobe) {
  for (const double width : {2000.0, 100 * kWavelength, 10 * kWavelength}) {
    SCOPED_TRACE(width);
    const PlaneBeam beam = UniformLineBeam(width, kWavelength);
    ASSERT_TRUE(beam.half_power_width_deg && beam.first_sidelobe_db);
    EXPECT_NEAR(*beam.half_power_width_deg, Degrees(2 * std::asin(kHalfPowerX * kWavelength / (pi * width))), 1e-9);
    EXPECT_NEAR(*beam.first_sidelobe_db, SincSquaredDb(kSidelobeX), 1e-9);
    EXPECT_NEAR(*beam.first_sidelobe_db, -13.26, 0.005);
  }
  // The table's small-angle form, 0.886 λ/W rad, for W = 100 λ.
  EXPECT_NEAR(*UniformLineBeam(100 * kWavelength, kWavelength).half_power_width_deg, Degrees(0.886 / 100), 1e-4);
}

// Short lines, where the ±90° window cuts the pattern off.
TEST(WidthPlane, ShortLines) {
  // W < 0.443 λ: never down to −3 dB.
  const PlaneBeam tiny = UniformLineBeam(0.4 * kWavelength, kWavelength);
  EXPECT_FALSE(tiny.half_power_width_deg);
  EXPECT_FALSE(tiny.first_sidelobe_db);

  // W = 0.8 λ: a −3 dB point, but the first null (sin θ = λ/W) is beyond 90°.
  const PlaneBeam no_null = UniformLineBeam(0.8 * kWavelength, kWavelength);
  ASSERT_TRUE(no_null.half_power_width_deg);
  EXPECT_NEAR(*no_null.half_power_width_deg, Degrees(2 * std::asin(kHalfPowerX / (pi * 0.8))), 1e-9);
  EXPECT_FALSE(no_null.first_sidelobe_db);

  // W = 1.2 λ: a null at 56.4°, and the pattern still rising at 90°, where
  // the sidelobe's highest point then lies.
  const PlaneBeam rising = UniformLineBeam(1.2 * kWavelength, kWavelength);
  ASSERT_TRUE(rising.first_sidelobe_db);
  EXPECT_NEAR(*rising.first_sidelobe_db, SincSquaredDb(pi * 1.2), 1e-9);
}

TEST(WidthPlane, PowerIsZeroDbAtBroadsideAndFloorsAtTheNull) {
  EXPECT_EQ(UniformLinePowerDb(2000, kWavelength, 0), 0);
  EXPECT_NEAR(UniformLinePowerDb(2000, kWavelength, Degrees(std::asin(kSidelobeX * kWavelength / (pi * 2000)))),
              SincSquaredDb(kSidelobeX), 1e-9);
  // sin θ = λ/W is the first null: far down, and never below the floor.
  const double null = UniformLinePowerDb(2000, kWavelength, Degrees(std::asin(kWavelength / 2000)));
  EXPECT_LT(null, -200);
  EXPECT_GE(null, kDecibelFloor);
  EXPECT_EQ(UniformLinePowerDb(kWavelength, kWavelength, 90), kDecibelFloor);
}

}  // namespace
}  // namespace parcyl::design
