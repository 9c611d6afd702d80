// The full-wave solver on a perfectly conducting, infinitely thin strip lit
// by a plane wave with E along z, against an independent converged
// solution that shares with it only the Green's function H0⁽²⁾
// (strip_reference.h: Chebyshev polynomials with the edge singularity
// built in, the logarithm of the kernel in closed form, Galerkin).
//
// The strips: widths 0.5, 1, 3 and 6 λ, the wave at broadside (travelling
// along the strip's normal, +x) and 30° and 60° off it. Compared: the
// scattered far field in dB against its own peak wherever the reference is
// within 30 dB of its peak, and the powers per metre (the solver's P_del,
// the power the currents take from the wave, against the reference's
// ½·Re F(φ_i); its P_rad against the reference's scattered power).
//
// What the comparison finds (measured here, x86-64, Release):
// - With the edges refined twice (20 segments per λ) the pattern is within
//   0.044 to 0.091 dB of the reference (worst: 1 λ at 30°), not within
//   0.05 dB as for the closed cylinder; the powers are low by 0.05 % (6 λ)
//   to 0.6 % (0.5 λ).
// - The fault is the solver's, not the reference's: the reference is
//   converged to 2e-4 dB and meets two known limits (below), while the
//   solver's error is first order in the length of its edge segments:
//   halving every segment halves it (0.091 → 0.046 → 0.023 dB), and
//   halving only the edge segments twice more (4 edge levels) quarters it
//   (0.024 dB worst, every strip). Pulses of constant current cannot
//   follow the current's 1/√d growth at an edge; the error sits there.
// So the default mesh refines the edges four times (fullwave_mesh.h) and
// is held to 0.05 dB; two levels are held to 0.1 dB (what they do); and
// each halving of the segments must take off at least 40 % of the error
// (first order gives 50 %).
#include <gtest/gtest.h>

#include <boost/math/special_functions/bessel.hpp>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "parcyl/design/fullwave_solver.h"
#include "parcyl/design/illumination.h"
#include "strip_comparison.h"
#include "strip_reference.h"
#include "support/emulator.h"

namespace parcyl::design {
namespace {

using Complex = std::complex<double>;
using test::LargestLevelDifferenceDb;
using test::StripDiscretisation;
using test::StripReference;
using parcyl::test::UnderEmulator;

constexpr double kPi = std::numbers::pi;
constexpr double kFrequency = 1000;                     // MHz
const double kLambdaMm = WavelengthMm(kFrequency);      // 300 mm
const double kLambdaM = kLambdaMm / 1000;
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

// The reference's far field in dB against its peak.
std::vector<double> LevelsDb(const StripReference& reference, const std::vector<double>& angles) {
  return test::FarFieldLevelsDb([&reference](double phi) { return reference.FarField(phi); }, angles);
}

struct Agreement {
  double largest_db = 0;  // the pattern against its peak, within 30 dB of the reference's
  double extinction = 0;  // P_del / (½·Re F_ref(φ_i)) − 1
  double scattered = 0;   // P_rad / P_s,ref − 1
  double power_balance = 0;
};

Agreement Compare(const StripCase& c, const StripReference& reference, MeshOptions mesh) {
  const FullWaveModel model{{StripAcrossAxis({0, 0}, c.width_in_wavelengths * kLambdaMm)}, {},
                            PlaneWave{c.incidence_deg, 1.0}, kFrequency};
  FullWaveOptions options;
  options.mesh = mesh;
  const auto solved = SolveFullWave(model, options, 2, {});
  const auto* result = std::get_if<FullWaveResult>(&solved);
  if (result == nullptr) {
    ADD_FAILURE() << "no result";
    return {};
  }
  std::vector<double> angles;
  std::vector<double> solver_db;
  for (const PatternPoint& p : result->pattern) {
    angles.push_back(p.angle_deg * kPi / 180);
    solver_db.push_back(p.directivity_db - result->peak_directivity_db);
  }
  return {LargestLevelDifferenceDb(LevelsDb(reference, angles), solver_db),
          result->delivered_power_w_per_m / reference.Extinction() - 1,
          result->radiated_power_w_per_m / reference.Scattered() - 1, result->power_balance};
}

MeshOptions Mesh(double segments_per_wavelength, int edge_levels) {
  MeshOptions mesh;
  mesh.segments_per_wavelength = segments_per_wavelength;
  mesh.edge_levels = edge_levels;
  return mesh;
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
  // Far below the 0.05 dB the solver is measured against.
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

TEST_P(StripInPlaneWave, TwoEdgeLevelsPutThePatternWithinATenthOfADbAndThePowersWithin7PerMille) {
  const StripCase& c = GetParam();
  const Agreement at_default = Compare(c, Reference(c, Converged(c)), Mesh(20, 2));
  EXPECT_LT(at_default.largest_db, 0.1);
  EXPECT_LT(std::abs(at_default.extinction), 7e-3);
  EXPECT_LT(std::abs(at_default.scattered), 7e-3);
  EXPECT_LT(std::abs(at_default.power_balance), 1e-6);
  std::printf("%s, 20 segments per λ: %.4f dB; P_del %+.2e, P_rad %+.2e against the reference\n", c.name,
              at_default.largest_db, at_default.extinction, at_default.scattered);
}

TEST_P(StripInPlaneWave, HalvingTheSegmentsTakesOffAtLeast40PercentOfTheError) {
  const StripCase& c = GetParam();
  const StripReference reference = Reference(c, Converged(c));
  const Agreement coarse = Compare(c, reference, Mesh(20, 2));
  const Agreement fine = Compare(c, reference, Mesh(40, 2));
  EXPECT_LT(fine.largest_db, 0.6 * coarse.largest_db);
  EXPECT_LT(std::abs(fine.extinction), 0.6 * std::abs(coarse.extinction));
  std::printf("%s, 40 segments per λ: %.4f dB (%.2f of 20 per λ); P_del %+.2e (%.2f)\n", c.name, fine.largest_db,
              fine.largest_db / coarse.largest_db, fine.extinction, fine.extinction / coarse.extinction);
}

TEST_P(StripInPlaneWave, TheDefaultMeshOfFourEdgeLevelsPutsThePatternWithin5HundredthsOfADb) {
  const StripCase& c = GetParam();
  ASSERT_EQ(MeshOptions{}.edge_levels, 4);
  ASSERT_EQ(MeshOptions{}.segments_per_wavelength, 20);
  const Agreement refined_edges = Compare(c, Reference(c, Converged(c)), MeshOptions{});
  EXPECT_LT(refined_edges.largest_db, 0.05);
  EXPECT_LT(std::abs(refined_edges.extinction), 2e-3);
  EXPECT_LT(std::abs(refined_edges.power_balance), 1e-6);
  std::printf("%s, 20 segments per λ, 4 edge levels: %.4f dB; P_del %+.2e\n", c.name, refined_edges.largest_db,
              refined_edges.extinction);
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
