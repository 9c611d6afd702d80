// The full-wave solver against the exact solution of a line source beside
// a perfectly conducting circular cylinder (TMz), the eigenfunction series:
// with the cylinder of radius a at the origin and the source I at (ρ0, 0),
// e^{jωt}, E_z = −(kη/4)·√(2j/(πkρ))·e^{−jkρ}·F(φ) far away, where
//   F(φ) = I·[e^{jkρ0·cos φ} − Σ_n c_n·j^n·e^{jnφ}],
//   c_n = J_n(ka)·H_n⁽²⁾(kρ0) / H_n⁽²⁾(ka),   c_{−n} j^{−n} = c_n j^n,
// (the scattered wave cancels the incident one, expanded in J_n(kρ)
// H_n⁽²⁾(kρ0) for ρ < ρ0, on ρ = a). The series is summed to |n| = kρ0 + 40,
// where its terms are below 1e-20 of the first. The EFIE of a closed
// conductor fails near its interior resonances (ka a zero of some J_n),
// so every case keeps ka at least 0.1 from all of them, which the test
// itself checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/special_functions/bessel.hpp>
#include <cmath>
#include <numbers>
#include <numeric>

#include "parcyl/design/fullwave_solver.h"
#include "parcyl/design/illumination.h"
#include "support/emulator.h"

namespace parcyl::design {
namespace {

// Double kept double: Boost's default promotes to long double, which on
// arm64 is software quad precision and makes this reference some fifty
// times slower under the cross build's emulator, for no digit it needs.
const auto kDouble = boost::math::policies::make_policy(boost::math::policies::promote_double<false>());

using Complex = std::complex<double>;
constexpr double kFrequency = 1000;  // MHz: λ = 300 mm
const double kLambda = WavelengthMm(kFrequency);
const double k = 2 * std::numbers::pi / kLambda;

using parcyl::test::UnderEmulator;

Complex HankelN(int n, double x) { return {boost::math::cyl_bessel_j(n, x, kDouble), -boost::math::cyl_neumann(n, x, kDouble)}; }

Complex ExactFarField(double ka, double k_rho0, double phi) {
  Complex sum = std::polar(1.0, k_rho0 * std::cos(phi));
  const int last = static_cast<int>(k_rho0) + 40;
  Complex j_power = 1;
  for (int n = 0; n <= last; ++n) {
    const Complex c = boost::math::cyl_bessel_j(n, ka, kDouble) * HankelN(n, k_rho0) / HankelN(n, ka);
    sum -= (n == 0 ? 1.0 : 2 * std::cos(n * phi)) * c * j_power;
    j_power *= Complex(0, 1);
  }
  return sum;
}

double NearestBesselZero(double ka) {
  double nearest = 1e9;
  for (int n = 0; n <= static_cast<int>(ka) + 2; ++n) {
    for (int m = 1; m <= static_cast<int>(ka) + 2; ++m) {
      nearest = std::min(nearest, std::abs(boost::math::cyl_bessel_j_zero(static_cast<double>(n), m, kDouble) - ka));
    }
  }
  return nearest;
}

struct CylinderError {
  double largest_db = 0;  // |MoM − exact| of D₂ where the exact D₂ is within 30 dB of its peak
  double power_balance = 0;
  double radiated_against_exact = 0;  // P_rad / P_rad,exact − 1
};

CylinderError Compare(double ka, double rho0_over_a, double per_wavelength) {
  const double a = ka / k;
  const auto sides = static_cast<std::size_t>(std::ceil(2 * std::numbers::pi * a / kLambda * per_wavelength));
  const FullWaveModel model{{CirclePolygon({0, 0}, a, sides)}, {{{rho0_over_a * a, 0}, 1.0}}, std::nullopt, kFrequency};
  FullWaveOptions options;
  options.mesh.segments_per_wavelength = per_wavelength;
  const auto solved = SolveFullWave(model, options, 2, {});
  const auto* result = std::get_if<FullWaveResult>(&solved);
  if (result == nullptr) {
    ADD_FAILURE() << "no result";
    return {};
  }
  std::vector<double> exact;
  for (const PatternPoint& p : result->pattern) {
    exact.push_back(std::norm(ExactFarField(ka, k * rho0_over_a * a, p.angle_deg * std::numbers::pi / 180)));
  }
  // The grid sum is the exact mean of this band-limited pattern.
  const double mean = std::accumulate(exact.begin(), exact.end(), 0.0) / static_cast<double>(exact.size());
  const double peak = *std::max_element(exact.begin(), exact.end());
  CylinderError error;
  for (std::size_t i = 0; i < exact.size(); ++i) {
    if (exact[i] < peak * 1e-3) continue;
    error.largest_db = std::max(error.largest_db, std::abs(result->pattern[i].directivity_db - 10 * std::log10(exact[i] / mean)));
  }
  error.power_balance = result->power_balance;
  const double exact_power = k * 1000 * kFreeSpaceImpedanceOhm / 8 * mean;  // (kη/16π)·2π·mean, k per m
  error.radiated_against_exact = result->radiated_power_w_per_m / exact_power - 1;
  return error;
}

struct Case {
  double ka;
  double rho0_over_a;
  bool light;  // runs under the emulator too
};

TEST(FullWaveCylinder, TheFarFieldMatchesTheExactSeriesWithin5HundredthsOfADb) {
  const Case cases[] = {{2, 1.5, true}, {2, 3, false}, {5, 1.5, false}, {5, 3, false}, {10.5, 1.5, false}, {10.5, 3, false}};
  for (const Case& c : cases) {
    if (UnderEmulator() && !c.light) continue;
    ASSERT_GE(NearestBesselZero(c.ka), 0.1) << c.ka;
    const CylinderError error = Compare(c.ka, c.rho0_over_a, 20);
    EXPECT_LT(error.largest_db, 0.05) << "ka " << c.ka << ", ρ0/a " << c.rho0_over_a;
    EXPECT_LT(std::abs(error.power_balance), 1e-6) << "ka " << c.ka << ", ρ0/a " << c.rho0_over_a;
    std::printf("ka %.1f rho0/a %.1f: %.4f dB, balance %.2e, P_rad against exact %.2e\n", c.ka, c.rho0_over_a,
                error.largest_db, error.power_balance, error.radiated_against_exact);
  }
}

TEST(FullWaveCylinder, TheErrorFallsAsTheMeshIsRefined) {
  if (UnderEmulator()) GTEST_SKIP() << "four solves of up to 630 unknowns: the native build runs it";
  double previous = 1e9;
  for (const double per_wavelength : {10.0, 20.0, 40.0, 80.0}) {
    const double error = Compare(5, 1.5, per_wavelength).largest_db;
    std::printf("%g segments per λ: %.5f dB\n", per_wavelength, error);
    EXPECT_LT(error, previous) << per_wavelength;
    previous = error;
  }
}

}  // namespace
}  // namespace parcyl::design
