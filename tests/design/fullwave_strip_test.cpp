// The strip of the full-wave solver's comparisons: a perfectly conducting,
// infinitely thin strip lit by a plane wave with E along z, solved
// independently of the solver (strip_reference.h: Chebyshev polynomials
// with the edge singularity built in, the logarithm of the kernel in
// closed form, Galerkin). Here the reference itself: its convergence in
// terms and quadrature points for every strip the comparisons use (widths
// 0.5, 1, 3 and 6 λ; the wave at broadside, travelling along the strip's
// normal, +x, and 30° and 60° off it), the optical theorem, and two known
// limits: physical optics for a wide strip, a wire of a quarter of the
// width for a narrow one.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/special_functions/bessel.hpp>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "parcyl/design/fullwave_sources.h"
#include "parcyl/design/illumination.h"
#include "strip_reference.h"
#include "support/emulator.h"

namespace parcyl::design {
namespace {

using Complex = std::complex<double>;
using test::StripDiscretisation;
using test::StripReference;
using parcyl::test::UnderEmulator;

constexpr double kPi = std::numbers::pi;
constexpr double kFrequency = 1000;                     // MHz
const double kLambdaM = WavelengthMm(kFrequency) / 1000;  // 0.3 m
constexpr double kEta = kFreeSpaceImpedanceOhm;

struct StripCase {
  const char* name;
  double width_in_wavelengths;
  double incidence_deg;  // the direction the wave travels towards; 0 is broadside
  bool light;            // runs under the emulator too
};

const StripCase kStrips[] = {
    {"HalfWavelength_Broadside", 0.5, 0, true},       {"HalfWavelength_30DegreesOff", 0.5, 30, false},
    {"HalfWavelength_60DegreesOff", 0.5, 60, false},  {"OneWavelength_Broadside", 1, 0, false},
    {"OneWavelength_30DegreesOff", 1, 30, true},      {"OneWavelength_60DegreesOff", 1, 60, false},
    {"ThreeWavelengths_Broadside", 3, 0, false},      {"ThreeWavelengths_30DegreesOff", 3, 30, false},
    {"ThreeWavelengths_60DegreesOff", 3, 60, false},  {"SixWavelengths_Broadside", 6, 0, false},
    {"SixWavelengths_30DegreesOff", 6, 30, false},    {"SixWavelengths_60DegreesOff", 6, 60, false},
};

StripReference Reference(const StripCase& c, StripDiscretisation sizes) {
  return StripReference(c.width_in_wavelengths * kLambdaM, kLambdaM, c.incidence_deg, sizes);
}

StripDiscretisation Converged(const StripCase& c) {
  return StripDiscretisation::For(c.width_in_wavelengths * kLambdaM, kLambdaM);
}

// |F|² of the reference at its peak: the largest of `power` (|F|² at
// `angles`) refined by golden section between its neighbours.
double ReferencePeak(const StripReference& reference, const std::vector<double>& angles,
                     const std::vector<double>& power) {
  const auto top = static_cast<std::size_t>(std::max_element(power.begin(), power.end()) - power.begin());
  const double step = angles[1] - angles[0];
  double a = angles[top] - step;
  double b = angles[top] + step;
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i < 80; ++i) {
    const double c = b - ratio * (b - a);
    const double d = a + ratio * (b - a);
    if (std::norm(reference.FarField(c)) > std::norm(reference.FarField(d))) {
      b = d;
    } else {
      a = c;
    }
  }
  return std::max(std::norm(reference.FarField((a + b) / 2)), power[top]);
}

// The largest difference between two far fields on one grid, each in dB
// against its own peak, where the first is within 30 dB of its peak.
double LargestLevelDifferenceDb(const std::vector<double>& first_db, const std::vector<double>& second_db) {
  double largest = 0;
  for (std::size_t i = 0; i < first_db.size(); ++i) {
    if (first_db[i] < -30) continue;
    largest = std::max(largest, std::abs(first_db[i] - second_db[i]));
  }
  return largest;
}

// The reference's far field in dB against its peak.
std::vector<double> LevelsDb(const StripReference& reference, const std::vector<double>& angles) {
  std::vector<double> power;
  for (const double phi : angles) power.push_back(std::norm(reference.FarField(phi)));
  const double peak = ReferencePeak(reference, angles, power);
  std::vector<double> levels;
  for (const double p : power) levels.push_back(10 * std::log10(p / peak));
  return levels;
}

class StripInPlaneWave : public ::testing::TestWithParam<StripCase> {
 protected:
  void SetUp() override {
    if (UnderEmulator() && !GetParam().light) {
      GTEST_SKIP() << "under the emulator only 0.5 λ at broadside and 1 λ at 30° (the worst) run";
    }
  }
};

INSTANTIATE_TEST_SUITE_P(Strips, StripInPlaneWave, ::testing::ValuesIn(kStrips),
                         [](const ::testing::TestParamInfo<StripCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

TEST_P(StripInPlaneWave, TheReferenceHasConvergedInTermsAndInQuadraturePoints) {
  const StripCase& c = GetParam();
  const StripDiscretisation sizes = Converged(c);
  const StripReference reference = Reference(c, sizes);
  const double ka = kPi * c.width_in_wavelengths;
  std::vector<double> angles;  // the solver's grid for this strip
  const int points = 8 * static_cast<int>(std::ceil(ka)) + 720;
  for (int i = 0; i < points; ++i) angles.push_back(-kPi + 2 * kPi * i / points);
  const std::vector<double> levels = LevelsDb(reference, angles);
  const double terms_doubled =
      LargestLevelDifferenceDb(levels, LevelsDb(Reference(c, {2 * sizes.terms, sizes.nodes}), angles));
  const double nodes_doubled =
      LargestLevelDifferenceDb(levels, LevelsDb(Reference(c, {sizes.terms, 2 * sizes.nodes}), angles));
  // Far below the 0.05 dB the solver is to be measured against.
  EXPECT_LT(terms_doubled, 1e-3);
  EXPECT_LT(nodes_doubled, 1e-3);
  // The optical theorem: the power taken from the wave is the power
  // scattered. Galerkin makes it hold up to the quadrature of Re R = J0, a
  // smooth function, so this checks that quadrature, the far-field series
  // and Scattered()'s grid; the logarithm's part it cannot see (the known
  // limits below do).
  EXPECT_NEAR(reference.Scattered() / reference.Extinction(), 1, 1e-10);
  std::printf("%s: N %d, M %d; doubling N changes the pattern by %.1e dB, doubling M by %.1e dB\n", c.name,
              sizes.terms, sizes.nodes, terms_doubled, nodes_doubled);
}

// Physical optics: the current 2·H_inc = 2E0/η over the lit face, for a
// strip at broadside, scatters F = 2E0·w/η towards the source and behind
// it: an echo width σ = k·w² both ways and a scattering width 2w (twice
// the shadow: the extinction paradox). What PO misses is at the edges. In
// the far field u ~ A·e^{−jkr}/√r of a unit incident wave, PO's specular
// term towards the source is A_PO = −ka·√(2j/(πk)) (a = w/2). At each edge
// the exact half-plane coefficient (Sommerfeld's solution, in Keller's
// form for E along the edge) and PO's edge term are both singular in that
// direction, but their difference is finite: −e^{−jπ/4}/(2√(2πk)). The two
// edges' differences add in phase, and against A_PO they are the factor
// −j/(kw), in quadrature. Hence F = F_PO·(1 − j/(kw)) + O((kw)^{−5/2}), the
// remainder from the wave diffracted from one edge to the other, and
//     σ/(k·w²) = 1 + 1/(kw)² + O((kw)^{−5/2}),   σ_s/(2w) = 1 + O((kw)^{−5/2})
// (the O term comes out near 0.66·(kw)^{−5/2} at 1, 3 and 6 λ). The test
// holds the reference to PO within 2/(kw)² (0.14 % at 6 λ), and to the
// corrected form within (kw)^{−5/2} (1.1e-4 at 6 λ), at 3 and 6 λ.
TEST(StripReference, AWideStripAtBroadsideScattersAsPhysicalOpticsSays) {
  for (const double width_in_wavelengths : {3.0, 6.0}) {
    if (UnderEmulator() && width_in_wavelengths > 3) continue;
    const double w = width_in_wavelengths * kLambdaM;
    const StripReference reference(w, kLambdaM, 0, StripDiscretisation::For(w, kLambdaM));
    const double k = reference.Wavenumber();
    const double kw = k * w;
    const double backscatter = k * kEta * kEta / 4 * std::norm(reference.FarField(kPi)) / (k * w * w);
    const double forward = k * kEta * kEta / 4 * std::norm(reference.FarField(0)) / (k * w * w);
    const double scattering_width = 2 * kEta * reference.Scattered() / (2 * w);
    EXPECT_LT(std::abs(backscatter - 1), 2 / (kw * kw)) << width_in_wavelengths;
    EXPECT_LT(std::abs(forward - 1), 2 / (kw * kw)) << width_in_wavelengths;
    EXPECT_LT(std::abs(backscatter - 1 - 1 / (kw * kw)), std::pow(kw, -2.5)) << width_in_wavelengths;
    EXPECT_LT(std::abs(scattering_width - 1), std::pow(kw, -2.5)) << width_in_wavelengths;
    std::printf("w %g λ: σ/kw² − 1 = %.3e (1/(kw)² = %.3e), σ_s/2w − 1 = %.3e, (kw)^-2.5 = %.3e\n",
                width_in_wavelengths, backscatter - 1, 1 / (kw * kw), scattering_width - 1, std::pow(kw, -2.5));
  }
}

// A narrow strip scatters as a round wire of radius w/4 (its equivalent
// radius, exact in the static limit by conformal mapping: the logarithmic
// capacity of a segment of length w is w/4, that of a circle its radius). The
// wire's echo width, all of it in its n = 0 term, is
//     σ = (4/k)·|J0(kr)/H0⁽²⁾(kr)|²,   r = w/4,
// and the strip departs from it by O((kw)²) (some 0.12·(kw)² here); the
// test allows (kw)²/4, forward (φ = 0) and along the strip (φ = 90°).
TEST(StripReference, ANarrowStripScattersAsAWireOfAQuarterOfItsWidth) {
  const auto kDouble = boost::math::policies::make_policy(boost::math::policies::promote_double<false>());
  for (const double width_in_wavelengths : {0.01, 0.003}) {
    const double w = width_in_wavelengths * kLambdaM;
    const StripReference reference(w, kLambdaM, 0, StripDiscretisation::For(w, kLambdaM));
    const double k = reference.Wavenumber();
    const double kr = k * w / 4;
    const Complex hankel(boost::math::cyl_bessel_j(0, kr, kDouble), -boost::math::cyl_neumann(0, kr, kDouble));
    const double wire = 4 / k * std::norm(boost::math::cyl_bessel_j(0, kr, kDouble) / hankel);
    for (const double phi : {0.0, kPi / 2}) {
      const double strip = k * kEta * kEta / 4 * std::norm(reference.FarField(phi));
      EXPECT_LT(std::abs(strip / wire - 1), (k * w) * (k * w) / 4) << width_in_wavelengths << " λ, φ " << phi;
    }
  }
}

}  // namespace
}  // namespace parcyl::design
