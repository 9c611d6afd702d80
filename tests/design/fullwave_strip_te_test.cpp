// The full-wave solver with E across the focal line (TEz, rooftop currents
// along the contour, fullwave_efie_te.h) on a perfectly conducting,
// infinitely thin strip lit by a plane wave, against an independent
// converged solution that shares with it only the Green's function H0⁽²⁾
// (strip_te_reference.h: Chebyshev polynomials of the second kind with
// the current's √d fall at the edges built in, the kernel's logarithm in
// closed form, Galerkin).
//
// The strips: widths 0.5, 1, 3 and 6 λ, the wave at broadside and 30° and
// 60° off it. Compared, as in TMz (fullwave_strip_test.cpp): the
// scattered far field in dB against its own peak wherever the reference is
// within 30 dB of its peak, the power the currents take from the wave
// (P_del against ½·Re F_ref(φ_i)) and the scattering width (P_rad against
// the reference's scattered power).
//
// What the comparison finds (measured here, x86-64, Release):
// - The default mesh (20 segments per λ, 4 edge levels) puts the pattern
//   within 0.007 to 0.040 dB of the reference (worst: 1 λ at 30°, on the
//   shoulder of a dip 12.6 dB down at ±22.5°), F itself within 0.26 % of
//   its peak in amplitude and phase, and the powers low by 0.01 % (6 λ)
//   to 0.23 % (0.5 λ), P_del and P_rad alike (their balance is 2e-8).
//   So it is held to 0.05 dB, as the closed cylinder and the TMz strip.
// - The error is first order in the segments' length: doubling the
//   segments per λ halves it (0.30 to 0.55 of it stays), and two more
//   edge levels divide it by 3 to 4 at 20 per λ; at 10 per λ the levels
//   beyond 4 gain less, as the error of the long segments takes over. The
//   rooftops go to 0 at an edge linearly, the current as √d: the error
//   sits at the edges, as in TMz, where the pulses cannot follow its 1/√d.
// - The table of TeStripMeshConvergence (1 and 3 λ, worst of the three
//   incidences) is the help page's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "parcyl/design/fullwave_solver.h"
#include "parcyl/design/illumination.h"
#include "strip_comparison.h"
#include "strip_te_reference.h"
#include "support/emulator.h"

namespace parcyl::design {
namespace {

using test::FarFieldLevelsDb;
using test::LargestLevelDifferenceDb;
using test::StripDiscretisation;
using test::StripTeReference;
using parcyl::test::UnderEmulator;

constexpr double kPi = std::numbers::pi;
constexpr double kFrequency = 1000;                 // MHz
const double kLambdaMm = WavelengthMm(kFrequency);  // 300 mm
const double kLambdaM = kLambdaMm / 1000;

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

StripTeReference Reference(double width_in_wavelengths, double incidence_deg, StripDiscretisation sizes) {
  return StripTeReference(width_in_wavelengths * kLambdaM, kLambdaM, incidence_deg, sizes);
}

StripTeReference Reference(double width_in_wavelengths, double incidence_deg) {
  return Reference(width_in_wavelengths, incidence_deg,
                   StripDiscretisation::For(width_in_wavelengths * kLambdaM, kLambdaM));
}

std::vector<double> LevelsDb(const StripTeReference& reference, const std::vector<double>& angles) {
  return FarFieldLevelsDb([&reference](double phi) { return reference.FarField(phi); }, angles);
}

struct Agreement {
  double largest_db = 0;  // the pattern against its peak, within 30 dB of the reference's
  double extinction = 0;  // P_del / (½·Re F_ref(φ_i)) − 1
  double scattered = 0;   // P_rad / P_s,ref − 1: the scattering width's error
  double power_balance = 0;
};

// The strip of the reference, lit by the TEz wave of E0 = 1 V/m.
FullWaveModel StripModel(double width_in_wavelengths, double incidence_deg) {
  return {{StripAcrossAxis({0, 0}, width_in_wavelengths * kLambdaMm)}, {}, PlaneWave{incidence_deg, 1.0},
          kFrequency, FieldPolarization::kEAcross};
}

Agreement Compare(double width_in_wavelengths, double incidence_deg, const StripTeReference& reference,
                  MeshOptions mesh) {
  const FullWaveModel model = StripModel(width_in_wavelengths, incidence_deg);
  FullWaveOptions options;
  options.mesh = mesh;
  const auto solved = SolveFullWave(model, options, 2, {});
  const auto* result = std::get_if<FullWaveResult>(&solved);
  if (result == nullptr) {
    ADD_FAILURE() << "no result: problem kind " << static_cast<int>(std::get<FullWaveProblem>(solved).kind);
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

class StripInTePlaneWave : public ::testing::TestWithParam<StripCase> {
 protected:
  void SetUp() override {
    if (UnderEmulator() && !GetParam().light) {
      GTEST_SKIP() << "under the emulator only 0.5 λ at broadside and 1 λ at 30° run";
    }
  }
};

INSTANTIATE_TEST_SUITE_P(Strips, StripInTePlaneWave, ::testing::ValuesIn(kStrips),
                         [](const ::testing::TestParamInfo<StripCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// N and M of StripDiscretisation::For are converged for every strip the
// solver is held to: doubling N changes nothing that matters, and the
// quadrature converges as M⁻³ (the change on doubling M is at least four
// times smaller than on doubling it from M/2), to far below the solver's
// error. The optical theorem holds to rounding.
TEST_P(StripInTePlaneWave, TheReferenceHasConvergedInTermsAndInQuadraturePoints) {
  const StripCase& c = GetParam();
  const double w = c.width_in_wavelengths;
  const StripDiscretisation sizes = StripDiscretisation::For(w * kLambdaM, kLambdaM);
  const StripTeReference reference = Reference(w, c.incidence_deg, sizes);
  std::vector<double> angles;  // the solver's grid for this strip
  const int points = 8 * static_cast<int>(std::ceil(kPi * w)) + 720;
  for (int i = 0; i < points; ++i) angles.push_back(-kPi + 2 * kPi * i / points);
  const std::vector<double> levels = LevelsDb(reference, angles);
  const auto change = [&](StripDiscretisation other) {
    return LargestLevelDifferenceDb(levels, LevelsDb(Reference(w, c.incidence_deg, other), angles));
  };
  const double terms_doubled = change({2 * sizes.terms, sizes.nodes});
  const double nodes_doubled = change({sizes.terms, 2 * sizes.nodes});
  const double nodes_halved = change({sizes.terms, sizes.nodes / 2});
  EXPECT_LT(terms_doubled, 1e-10);
  EXPECT_LT(nodes_doubled, 1e-3);
  EXPECT_GT(nodes_halved, 4 * nodes_doubled);
  EXPECT_NEAR(reference.Scattered() / reference.Extinction(), 1, 1e-10);
  std::printf("%s: N %d, M %d; doubling N changes the pattern by %.1e dB, doubling M by %.1e dB, "
              "halving M by %.1e dB\n",
              c.name, sizes.terms, sizes.nodes, terms_doubled, nodes_doubled, nodes_halved);
}

TEST_P(StripInTePlaneWave, TheDefaultMeshPutsThePatternWithin5HundredthsOfADbAndThePowersWithin3PerMille) {
  const StripCase& c = GetParam();
  ASSERT_EQ(MeshOptions{}.edge_levels, 4);
  ASSERT_EQ(MeshOptions{}.segments_per_wavelength, 20);
  const StripTeReference reference = Reference(c.width_in_wavelengths, c.incidence_deg);
  const Agreement agreement = Compare(c.width_in_wavelengths, c.incidence_deg, reference, MeshOptions{});
  EXPECT_LT(agreement.largest_db, 0.05);
  EXPECT_LT(std::abs(agreement.extinction), 3e-3);
  EXPECT_LT(std::abs(agreement.scattered), 3e-3);
  EXPECT_LT(std::abs(agreement.power_balance), 1e-6);
  std::printf("%s, 20 segments per λ, 4 edge levels: %.4f dB; P_del %+.2e, P_rad %+.2e against the reference\n",
              c.name, agreement.largest_db, agreement.extinction, agreement.scattered);
}

// FarFieldAt's F itself, amplitude and phase, not only its level: the
// solver's (ρ̂ × J)_z and the reference's cos φ·∫ J_y dy are one
// convention. The difference, against the reference's largest |F|, is
// within 0.4 % at every angle of the pattern's grid (2.6e-3 measured).
TEST_P(StripInTePlaneWave, TheFarFieldAgreesInAmplitudeAndPhase) {
  const StripCase& c = GetParam();
  const StripTeReference reference = Reference(c.width_in_wavelengths, c.incidence_deg);
  const FullWaveModel model = StripModel(c.width_in_wavelengths, c.incidence_deg);
  const auto solved = SolveFullWave(model, {}, 2, {});
  const auto* result = std::get_if<FullWaveResult>(&solved);
  ASSERT_NE(result, nullptr);
  double largest_reference = 0;
  double largest_difference = 0;
  for (const PatternPoint& p : result->pattern) {
    const std::complex<double> expected = reference.FarField(p.angle_deg * kPi / 180);
    largest_reference = std::max(largest_reference, std::abs(expected));
    largest_difference = std::max(largest_difference, std::abs(FarFieldAt(model, *result, p.angle_deg) - expected));
  }
  EXPECT_LT(largest_difference, 4e-3 * largest_reference);
}

// The error is first order in the segments' length, as in TMz: doubling
// the segments per λ (the edge levels kept) takes off 45 to 70 % of it;
// the test asks for 40 %.
TEST_P(StripInTePlaneWave, HalvingTheSegmentsTakesOffAtLeast40PercentOfTheError) {
  const StripCase& c = GetParam();
  const StripTeReference reference = Reference(c.width_in_wavelengths, c.incidence_deg);
  const Agreement coarse = Compare(c.width_in_wavelengths, c.incidence_deg, reference, Mesh(20, 4));
  const Agreement fine = Compare(c.width_in_wavelengths, c.incidence_deg, reference, Mesh(40, 4));
  EXPECT_LT(fine.largest_db, 0.6 * coarse.largest_db);
  EXPECT_LT(std::abs(fine.extinction), 0.6 * std::abs(coarse.extinction));
  std::printf("%s, 40 segments per λ: %.4f dB (%.2f of 20 per λ); P_del %+.2e (%.2f)\n", c.name, fine.largest_db,
              fine.largest_db / coarse.largest_db, fine.extinction, fine.extinction / coarse.extinction);
}

// The mesh's convergence, the table of the help page: for each width, the
// worst over the three incidences (0°, 30°, 60°) of the pattern's error in
// dB and of the scattering width's (|P_rad / P_s,ref − 1|), at 10, 20 and
// 40 segments per λ and 0, 2, 4 and 6 edge levels. Each figure is held to
// what was measured with a margin of a quarter, and both errors must fall
// with every step of the table, in segments and in edge levels.
struct MeshRow {
  double segments_per_wavelength;
  int edge_levels;
  double largest_db;        // measured, x86-64
  double scattering_width;  // measured
};

struct MeshTable {
  const char* name;
  double width_in_wavelengths;
  std::vector<MeshRow> rows;  // segments ascending, then edge levels ascending
};

const MeshTable kMeshTables[] = {
    {"OneWavelength",
     1,
     {{10, 0, 1.0605, 3.65e-2}, {10, 2, 0.2955, 9.51e-3}, {10, 4, 0.1095, 4.56e-3}, {10, 6, 0.0626, 3.51e-3},
      {20, 0, 0.5036, 1.66e-2}, {20, 2, 0.1339, 4.28e-3}, {20, 4, 0.0401, 1.27e-3}, {20, 6, 0.0165, 6.33e-4},
      {40, 0, 0.2506, 8.10e-3}, {40, 2, 0.0650, 2.07e-3}, {40, 4, 0.0179, 5.69e-4}, {40, 6, 0.0061, 1.95e-4}}},
    {"ThreeWavelengths",
     3,
     {{10, 0, 0.9809, 1.62e-2}, {10, 2, 0.2272, 6.38e-3}, {10, 4, 0.1019, 4.27e-3}, {10, 6, 0.0741, 3.75e-3},
      {20, 0, 0.4241, 6.14e-3}, {20, 2, 0.1019, 1.86e-3}, {20, 4, 0.0308, 8.26e-4}, {20, 6, 0.0149, 5.67e-4},
      {40, 0, 0.1964, 2.83e-3}, {40, 2, 0.0495, 7.62e-4}, {40, 4, 0.0137, 2.46e-4}, {40, 6, 0.0046, 1.16e-4}}},
};

class TeStripMeshConvergence : public ::testing::TestWithParam<MeshTable> {
 protected:
  void SetUp() override {
    if (UnderEmulator()) GTEST_SKIP() << "36 solves: the default mesh's cases run instead";
  }
};

INSTANTIATE_TEST_SUITE_P(Widths, TeStripMeshConvergence, ::testing::ValuesIn(kMeshTables),
                         [](const ::testing::TestParamInfo<MeshTable>& param_info) {
                           return std::string(param_info.param.name);
                         });

TEST_P(TeStripMeshConvergence, TheErrorsFallWithEveryRefinementAndStayWithinTheirMeasuredFigures) {
  const MeshTable& table = GetParam();
  const double w = table.width_in_wavelengths;
  const StripTeReference references[] = {Reference(w, 0), Reference(w, 30), Reference(w, 60)};
  const double incidences[] = {0, 30, 60};
  std::vector<MeshRow> measured;
  std::printf("| width | segments per λ | edge levels | pattern, worst | scattering width, worst |\n");
  for (const MeshRow& row : table.rows) {
    MeshRow worst{row.segments_per_wavelength, row.edge_levels, 0, 0};
    for (int i = 0; i < 3; ++i) {
      const Agreement agreement =
          Compare(w, incidences[i], references[i], Mesh(row.segments_per_wavelength, row.edge_levels));
      worst.largest_db = std::max(worst.largest_db, agreement.largest_db);
      worst.scattering_width = std::max(worst.scattering_width, std::abs(agreement.scattered));
    }
    std::printf("| %g λ | %g | %d | %.4f dB | %.2e |\n", w, row.segments_per_wavelength, row.edge_levels,
                worst.largest_db, worst.scattering_width);
    EXPECT_LT(worst.largest_db, 1.25 * row.largest_db) << row.segments_per_wavelength << ", " << row.edge_levels;
    EXPECT_LT(worst.scattering_width, 1.25 * row.scattering_width)
        << row.segments_per_wavelength << ", " << row.edge_levels;
    measured.push_back(worst);
  }
  for (std::size_t i = 0; i < measured.size(); ++i) {
    for (std::size_t j = 0; j < measured.size(); ++j) {
      const bool finer_segments = measured[j].segments_per_wavelength == 2 * measured[i].segments_per_wavelength &&
                                  measured[j].edge_levels == measured[i].edge_levels;
      const bool more_levels = measured[j].segments_per_wavelength == measured[i].segments_per_wavelength &&
                               measured[j].edge_levels == measured[i].edge_levels + 2;
      if (!finer_segments && !more_levels) continue;
      EXPECT_LT(measured[j].largest_db, measured[i].largest_db) << i << " → " << j;
      EXPECT_LT(measured[j].scattering_width, measured[i].scattering_width) << i << " → " << j;
    }
  }
}

}  // namespace
}  // namespace parcyl::design
