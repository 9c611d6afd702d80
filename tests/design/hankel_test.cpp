// H0⁽²⁾ = J0 − jY0 against published values (the tables of Abramowitz
// and Stegun, 9.1 and 9.4, ten digits), its large-argument branch against
// Boost's J0 and Y0 at and beyond the seam, and the log-free rest that the
// solver integrates against its definition.
#include "parcyl/design/hankel.h"

#include <gtest/gtest.h>

#include <boost/math/special_functions/bessel.hpp>
#include <cmath>
#include <numbers>

namespace parcyl::design {
namespace {

struct TableRow {
  double x;
  double j0;
  double y0;
};

TEST(Hankel, MatchesTheTablesOfJ0AndY0) {
  // Both sides of the seam at x = 16 (series below, asymptotic above).
  const TableRow rows[] = {
      {1, 0.7651976866, 0.0882569642},   {5, -0.1775967713, -0.3085176252},
      {10, -0.2459357645, 0.0556711673}, {20, 0.1670246643, 0.0626405968},
      {50, 0.0558123277, -0.0980649955},
  };
  for (const TableRow& row : rows) {
    const std::complex<double> h = Hankel0Second(row.x);
    EXPECT_NEAR(h.real(), row.j0, 1e-10) << row.x;
    EXPECT_NEAR(h.imag(), -row.y0, 1e-10) << row.x;
  }
}

TEST(Hankel, OrderOneMatchesTheTablesOfJ1AndY1AndIsMinusTheSlopeOfOrderZero) {
  const TableRow rows[] = {
      {0.1, 0.0499375260, -6.4589510947}, {1, 0.4400505857, -0.7812128213},
      {5, -0.3275791376, 0.1478631434},   {10, 0.0434727462, 0.2490154242},
  };
  for (const TableRow& row : rows) {
    const std::complex<double> h = Hankel1Second(row.x);
    EXPECT_NEAR(h.real(), row.j0, 1e-10) << row.x;
    EXPECT_NEAR(h.imag(), -row.y0, 1e-10) << row.x;
  }
  // H1⁽²⁾ = −dH0⁽²⁾/dx, by a central difference on both sides of the seam.
  for (const double x : {0.5, 3.0, 15.0, 17.0, 40.0}) {
    const double step = 1e-5;
    const std::complex<double> slope = (Hankel0Second(x + step) - Hankel0Second(x - step)) / (2 * step);
    EXPECT_LT(std::abs(Hankel1Second(x) + slope), 1e-8) << x;
  }
}

TEST(Hankel, TheLargeArgumentSeriesAgreesWithBesselFunctionsBeyondTheSeam) {
  for (double x = 16; x < 400; x = x * 1.07 + 0.01) {
    const std::complex<double> exact(boost::math::cyl_bessel_j(0, x), -boost::math::cyl_neumann(0, x));
    EXPECT_LT(std::abs(Hankel0Second(x) - exact) / std::abs(exact), 1e-12) << x;
  }
}

TEST(Hankel, TheRestWithoutTheLogarithmIsContinuousAndHasItsLimit) {
  const double limit_imag = -2 / std::numbers::pi * (std::numbers::egamma - std::numbers::ln2);
  EXPECT_NEAR(HankelWithoutLog(0).real(), 1, 1e-15);
  EXPECT_NEAR(HankelWithoutLog(0).imag(), limit_imag, 1e-15);
  // The series branch (below 1e-3) against the definition, on both sides.
  for (const double x : {1e-6, 1e-4, 5e-4, 0.99e-3, 1.01e-3, 1e-2, 0.3}) {
    const std::complex<double> defined =
        std::complex<double>(boost::math::cyl_bessel_j(0, x), -boost::math::cyl_neumann(0, x)) +
        std::complex<double>(0, 2 / std::numbers::pi * std::log(x));
    EXPECT_LT(std::abs(HankelWithoutLog(x) - defined), 1e-12) << x;
  }
}

}  // namespace
}  // namespace parcyl::design
