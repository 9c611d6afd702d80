// The aperture seam against the classic continuous line sources and their
// closed-form patterns.
#include "parcyl/design/line_aperture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "parcyl/design/pattern.h"

namespace parcyl::design {
namespace {

using std::numbers::pi;

constexpr double kWavelength = 30;           // mm
constexpr double kLength = 100 * kWavelength;  // long enough for the small-angle table

struct LineSource {
  const char* name;
  double (*amplitude)(double y);  // over −L/2..L/2
  double half_power_width;        // λ/L rad
  double first_sidelobe_db;
  double sidelobe_tolerance_db;   // half a unit of the table's last digit
  double taper_efficiency;
};

double Uniform(double) { return 1; }
double Cosine(double y) { return std::cos(pi * y / kLength); }
double CosineSquared(double y) { return Cosine(y) * Cosine(y); }

// The table of continuous line sources; the efficiencies exactly: 1, 8/π², 2/3.
const LineSource kTable[] = {
    {"uniform", Uniform, 0.886, -13.26, 0.005, 1},
    {"cosine", Cosine, 1.189, -23.0, 0.05, 8 / (pi * pi)},
    {"cosine squared", CosineSquared, 1.441, -31.5, 0.05, 2.0 / 3},
};

TEST(LineAperture, MatchesTheClassicLineSourceTable) {
  for (const LineSource& source : kTable) {
    SCOPED_TRACE(source.name);
    const LineAperture aperture(kLength, kWavelength, source.amplitude);
    EXPECT_NEAR(aperture.TaperEfficiency(), source.taper_efficiency, 1e-12);

    const PlaneBeam beam = BeamOf(aperture);
    ASSERT_TRUE(beam.half_power_width_deg && beam.first_sidelobe_db);
    // In sin θ the small-angle forms hold exactly: the width between the
    // −3 dB points is 2·sin(θ₃) against the table's λ/L multiple.
    const double width_sin = 2 * std::sin(*beam.half_power_width_deg / 2 * pi / 180);
    EXPECT_NEAR(width_sin / (kWavelength / kLength), source.half_power_width, 0.0005);
    EXPECT_NEAR(*beam.first_sidelobe_db, source.first_sidelobe_db, source.sidelobe_tolerance_db);
  }
}

// The uniform line's −3 dB point and sidelobe to more digits than the table:
// sinc²x = 1/2 at x = 1.3915573782515, the sidelobe at tan x = x, x = 4.4934094579.
TEST(LineAperture, UniformLineToManyDigits) {
  const LineAperture aperture(kLength, kWavelength, Uniform);
  const PlaneBeam beam = BeamOf(aperture);
  const double half_power_sin = 1.3915573782515 / pi * kWavelength / kLength;
  EXPECT_NEAR(*beam.half_power_width_deg, 2 * std::asin(half_power_sin) * 180 / pi, 1e-9);
  const double x = 4.4934094579090642;
  EXPECT_NEAR(*beam.first_sidelobe_db, 20 * std::log10(std::abs(std::sin(x) / x)), 1e-9);
}

// The whole pattern out to 90°, where the quadrature works hardest, against
// closed forms: sin x / x for the uniform line, and for the cosine line
// E(κ) ∝ sin((α−κ)a)/(α−κ) + sin((α+κ)a)/(α+κ), α = π/L, a = L/2.
TEST(LineAperture, FieldFollowsTheClosedFormsToNinety) {
  for (const double length : {0.3 * kWavelength, 7.5 * kWavelength, kLength, 1000 * kWavelength}) {
    SCOPED_TRACE(length);
    const LineAperture uniform(length, kWavelength, Uniform);
    const LineAperture cosine(length, kWavelength, [length](double y) { return std::cos(pi * y / length); });
    const double alpha = pi / length;
    const double a = length / 2;
    for (int i = 0; i <= 997; ++i) {
      const double s = i / 997.0;
      const double kappa = 2 * pi / kWavelength * s;
      const double x = kappa * a;
      const double sinc = x == 0 ? 1 : std::sin(x) / x;
      EXPECT_NEAR(uniform.Field(s), sinc, 1e-11) << "s = " << s;
      const double cosine_field =
          (std::sin((alpha - kappa) * a) / (alpha - kappa) + std::sin((alpha + kappa) * a) / (alpha + kappa)) /
          (2 / alpha);
      EXPECT_NEAR(cosine.Field(s), cosine_field, 1e-11) << "s = " << s;
    }
  }
}

}  // namespace
}  // namespace parcyl::design
