// The full-wave solver with E across the focal line (TEz) against closed
// forms and physical laws: bare sources, the power balance on loss-free
// conductors, reciprocity, the mirror, and the refusal of a source of the
// other polarisation. fullwave_cylinder_te_test.cpp holds it to the exact
// series of the circular cylinder.
//
// Bare sources (fullwave_sources.h, step 3; k per metre, F in A):
// - a magnetic line K: F = (K/η)·e^{jkρ̂·ρs}, 0 dB all round, and
//   P_rad = (kη/16π)·2π·|K/η|² = k·|K|²/(8η); it delivers the same,
//   −½·Re(K*·H_z) with Re H0⁽²⁾(0) = 1 in its own H_z = −(k/4η)·K·H0⁽²⁾;
// - a dipole line P along d̂: F = P·(ρ̂ × d̂)_z·e^{jkρ̂·ρs}, so
//   D₂ = 2·sin²(φ − θ) (3.01 dB at its peak) and
//   P_rad = (kη/16π)·π·|P|² = kη·|P|²/16. Its own E at its line has the
//   real part −(kη/8)·P·d̂ (J0 → 1 and J1(x)/x → ½ in its field), so it
//   delivers −½·Re(P*·d̂·E) = kη·|P|²/16, the same.
//
// Reciprocity (Lorentz's theorem with magnetic currents M and electric J:
// ∫ (E_a·J_b − H_a·M_b) = ∫ (E_b·J_a − H_b·M_a) over the sources):
// 1. Two magnetic lines: K_B·H_z^A(B) = K_A·H_z^B(A); for equal K the
//    field at B of the source at A is the field at A of the source at B.
// 2. A magnetic line K_B far out at R·ρ̂ is, about the conductors, a plane
//    wave coming from φ (travelling towards φ + 180°) with
//    E0 = −(k/4)·K_B·√(2j/(πkR))·e^{−jkR}, and the field it makes at A is,
//    by 1, the far field of a source at A: for a magnetic line K_A there,
//        η·H_z^wave(A) / E0 = η·F_A(φ) / K_A
//    (FieldAt of the wave against FarFieldAt of the line; bare, both are
//    e^{jkρ̂·ρ_A}).
// 3. The whole field of a dipole line P at A is (j/4)·P·(d_y·∂/∂x_A −
//    d_x·∂/∂y_A) of the whole field of a magnetic line at A, over its
//    −(k/4η)·K (fullwave_cylinder_te_test.cpp, item 2: the conductors stay
//    put), so by 2 its far field is the wave's field differentiated at A:
//        F_A(φ) = (j/k)·P·(d_x·∂/∂y − d_y·∂/∂x) [η·H_z^wave / E0] at A,
//    taken here by central differences of FieldAt.
// These hold with the conductors in place only if the rooftops' equation
// is reciprocal (Galerkin: Z is symmetric) and its right side, the
// currents' field at a point and their far field are all consistent.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/special_functions/bessel.hpp>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "parcyl/design/fullwave_solver.h"
#include "parcyl/design/illumination.h"
#include "support/emulator.h"

namespace parcyl::design {
namespace {

const auto kDouble = boost::math::policies::make_policy(boost::math::policies::promote_double<false>());

using Complex = std::complex<double>;
using parcyl::test::UnderEmulator;
constexpr double kPi = std::numbers::pi;
constexpr double kFrequency = 1000;  // MHz
const double kLambda = WavelengthMm(kFrequency);  // 300 mm
const double k = 2 * kPi / kLambda;
const double kPerMetre = k * 1000;
constexpr double kEta = kFreeSpaceImpedanceOhm;
const Complex kJ(0, 1);

Complex Hankel(int n, double x) { return {boost::math::cyl_bessel_j(n, x, kDouble), -boost::math::cyl_neumann(n, x, kDouble)}; }

FullWaveResult Solved(std::variant<FullWaveResult, FullWaveProblem> solved) {
  if (const auto* problem = std::get_if<FullWaveProblem>(&solved)) {
    ADD_FAILURE() << "problem kind " << static_cast<int>(problem->kind) << ", input "
                  << static_cast<int>(problem->input) << ", index " << problem->index;
    return {};
  }
  return std::move(std::get<FullWaveResult>(solved));
}

FullWaveModel TeModel(std::vector<Polyline> conductors, std::vector<MagneticLineSource> magnetic,
                      std::vector<DipoleLineSource> dipoles, std::optional<PlaneWave> wave = std::nullopt) {
  return {std::move(conductors), {}, wave, kFrequency, FieldPolarization::kEAcross, std::move(magnetic),
          std::move(dipoles)};
}

// A trough of aperture D and F/D 0.35, its focus at (F, 0).
double Focus(double aperture_in_wavelengths) { return 0.35 * aperture_in_wavelengths * kLambda; }
Polyline TroughArc(double aperture_in_wavelengths) {
  return ParabolicArcForMesh(Focus(aperture_in_wavelengths), aperture_in_wavelengths * kLambda, kLambda,
                             kDefaultSegmentsPerWavelength);
}

Complex Path(double deg, Point2 at) {
  const double phi = deg * kPi / 180;
  return std::polar(1.0, k * (at.x * std::cos(phi) + at.y * std::sin(phi)));
}

TEST(FullWaveTe, ABareMagneticLineRadiatesEquallyEverywhereWhatItDelivers) {
  const Point2 at{120, -40};
  const Complex voltage(0.6, -0.8);
  const FullWaveModel bare = TeModel({}, {{at, voltage}}, {});
  const FullWaveResult result = Solved(SolveFullWave(bare, {}, 1, {}));
  for (const PatternPoint& p : result.pattern) ASSERT_NEAR(p.directivity_db, 0, 1e-9) << p.angle_deg;
  const double power = kPerMetre * std::norm(voltage) / (8 * kEta);
  EXPECT_NEAR(result.radiated_power_w_per_m / power, 1, 1e-12);
  EXPECT_NEAR(result.delivered_power_w_per_m / power, 1, 1e-12);
  for (const double deg : {-180.0, -91.0, 0.0, 33.3, 179.9}) {
    EXPECT_LT(std::abs(FarFieldAt(bare, result, deg) - voltage / kEta * Path(deg, at)), 1e-12 / kEta) << deg;
  }
  // η·H_z = −(k/4)·K·H0⁽²⁾(kR), V/m.
  for (const Point2 p : {Point2{0, 0}, Point2{at.x + 3, at.y}, Point2{-2 * kLambda, 5 * kLambda}}) {
    const Complex expected = -kPerMetre / 4 * voltage * Hankel(0, k * std::hypot(p.x - at.x, p.y - at.y));
    EXPECT_LT(std::abs(FieldAt(bare, result, p) - expected), 1e-10 * std::abs(expected)) << p.x << " " << p.y;
  }
}

TEST(FullWaveTe, ABareDipoleLineRadiatesTheShortDipolesPatternAndWhatItDelivers) {
  const Point2 at{-70, 25};
  const Complex moment(-0.3, 0.4);
  for (const double theta_deg : {90.0, 0.0, 30.0, -120.0}) {
    const FullWaveModel bare = TeModel({}, {}, {{at, theta_deg, moment}});
    const FullWaveResult result = Solved(SolveFullWave(bare, {}, 1, {}));
    for (const PatternPoint& p : result.pattern) {
      const double s = std::sin((p.angle_deg - theta_deg) * kPi / 180);
      if (s * s < 1e-3) continue;
      ASSERT_NEAR(p.directivity_db, 10 * std::log10(2 * s * s), 1e-9) << theta_deg << " " << p.angle_deg;
    }
    EXPECT_NEAR(result.peak_directivity_db, 10 * std::log10(2.0), 1e-9) << theta_deg;
    const double power = kPerMetre * kEta * std::norm(moment) / 16;
    EXPECT_NEAR(result.radiated_power_w_per_m / power, 1, 1e-12) << theta_deg;
    EXPECT_NEAR(result.delivered_power_w_per_m / power, 1, 1e-12) << theta_deg;
    const double theta = theta_deg * kPi / 180;
    for (const double deg : {-180.0, -91.0, 0.0, 33.3, 179.9}) {
      const Complex expected = moment * std::sin(theta - deg * kPi / 180) * Path(deg, at);
      EXPECT_LT(std::abs(FarFieldAt(bare, result, deg) - expected), 1e-12) << theta_deg << " " << deg;
    }
    // η·H_z = η·(jk/4)·P·H1⁽²⁾(kR)·(R̂ × d̂)_z, V/m.
    for (const Point2 p : {Point2{0, 0}, Point2{at.x + 3, at.y - 2}, Point2{-2 * kLambda, 5 * kLambda}}) {
      const double r = std::hypot(p.x - at.x, p.y - at.y);
      const double cross = ((p.x - at.x) * std::sin(theta) - (p.y - at.y) * std::cos(theta)) / r;
      const Complex expected = kEta * kJ * kPerMetre / 4.0 * moment * Hankel(1, k * r) * cross;
      EXPECT_LT(std::abs(FieldAt(bare, result, p) - expected), 1e-10 * std::abs(expected))
          << theta_deg << " " << p.x << " " << p.y;
    }
  }
}

TEST(FullWaveTe, RadiatedPowerEqualsDeliveredPowerOnLossFreeConductors) {
  struct Case {
    const char* name;
    FullWaveModel model;
    bool light;
  };
  const double f = Focus(5);
  const Case cases[] = {
      {"trough of 5 λ, magnetic line at the focus", TeModel({TroughArc(5)}, {{{f, 0}, 1.0}}, {}), true},
      {"trough of 5 λ, dipole line across the axis at the focus", TeModel({TroughArc(5)}, {}, {{{f, 0}, 90, 1.0}}),
       true},
      {"trough of 5 λ, dipole line along the axis at the focus", TeModel({TroughArc(5)}, {}, {{{f, 0}, 0, 1.0}}),
       false},
      {"trough of 5 λ, dipole line λ/4 before a strip of λ",
       TeModel({TroughArc(5), StripAcrossAxis({f + kLambda / 4, 0}, kLambda)}, {}, {{{f, 0}, 90, 1.0}}), true},
      {"trough of 20 λ, dipole line λ/4 before a strip of λ",
       TeModel({TroughArc(20), StripAcrossAxis({Focus(20) + kLambda / 4, 0}, kLambda)}, {}, {{{Focus(20), 0}, 90, 1.0}}),
       false},
      {"two strips, magnetic and dipole lines of mixed phase",
       TeModel({StripAcrossAxis({0, 0}, 2 * kLambda), StripAcrossAxis({kLambda, 100}, 0.7 * kLambda)},
               {{{kLambda / 4, 0}, 1.0}, {{3 * kLambda, -kLambda}, Complex(-0.5, 0.1)}},
               {{{-kLambda / 3, 50}, 30, Complex(0, 0.01)}}),
       true},
  };
  for (const Case& c : cases) {
    if (UnderEmulator() && !c.light) continue;
    const FullWaveResult result = Solved(SolveFullWave(c.model, {}, 2, {}));
    EXPECT_LT(std::abs(result.power_balance), 1e-6) << c.name;
    EXPECT_GT(result.radiated_power_w_per_m, 0) << c.name;
    std::printf("%s: balance %.2e\n", c.name, result.power_balance);
  }
}

TEST(FullWaveTe, APlaneWaveOnAStripLosesToTheCurrentsWhatTheyScatter) {
  // Extinction: P_del = ½·Re ∫ E^inc·J* dl, which is ½·Re(E0*·F(φ_i)) since
  // E^inc*·J = E0*·e^{jkû·ρ}·(û × J)_z (the optical theorem's form here);
  // P_rad the scattered power. Both at several angles of incidence.
  for (const double direction : {0.0, 30.0, 75.0, 180.0}) {
    const Complex amplitude = std::polar(2.0, 0.7);
    const FullWaveModel strip = TeModel({StripAcrossAxis({0, 0}, 3 * kLambda)}, {}, {}, PlaneWave{direction, amplitude});
    const FullWaveResult result = Solved(SolveFullWave(strip, {}, 2, {}));
    EXPECT_LT(std::abs(result.power_balance), 1e-6) << direction;
    const double forward = 0.5 * (std::conj(amplitude) * FarFieldAt(strip, result, direction)).real();
    EXPECT_NEAR(forward / result.delivered_power_w_per_m, 1, 1e-6) << direction;
    EXPECT_GT(result.radiated_power_w_per_m, 0) << direction;
    std::printf("plane wave towards %g° on a strip of 3 λ: balance %.2e, optical theorem %.2e\n", direction,
                result.power_balance, forward / result.delivered_power_w_per_m - 1);
  }
}

// Points A and B of the reciprocity checks, about a trough of 3 λ: A 0.29 λ
// before its vertex, B out beside its rim.
const Point2 kPointA{0.3 * kLambda, 0.2 * kLambda};
const Point2 kPointB{4 * kLambda, -1.5 * kLambda};

TEST(FullWaveTe, TheFieldAtBOfAMagneticLineAtAIsTheFieldAtAOfOneAtB) {
  const Polyline trough = TroughArc(3);
  const FullWaveModel at_a = TeModel({trough}, {{kPointA, 1.0}}, {});
  const FullWaveModel at_b = TeModel({trough}, {{kPointB, 1.0}}, {});
  const Complex field_at_b = FieldAt(at_a, Solved(SolveFullWave(at_a, {}, 2, {})), kPointB);
  const Complex field_at_a = FieldAt(at_b, Solved(SolveFullWave(at_b, {}, 2, {})), kPointA);
  EXPECT_LT(std::abs(field_at_a - field_at_b) / std::abs(field_at_a), 1e-10) << field_at_a << " " << field_at_b;
  std::printf("magnetic lines at A and B: %.2e apart\n", std::abs(field_at_a - field_at_b) / std::abs(field_at_a));
  // The trough matters here: the bare lines' field differs by far more.
  const Complex bare = -kPerMetre / 4 * Hankel(0, k * std::hypot(kPointA.x - kPointB.x, kPointA.y - kPointB.y));
  EXPECT_GT(std::abs(field_at_a - bare) / std::abs(bare), 0.1);
}

// A plane wave coming from φ = `from_deg` (travelling towards φ ± 180°)
// onto `conductors`, solved: η·H_z / E0 at any point.
class IncomingWave {
 public:
  IncomingWave(const std::vector<Polyline>& conductors, double from_deg)
      : model_(TeModel(conductors, {}, {}, PlaneWave{from_deg > 0 ? from_deg - 180 : from_deg + 180, kAmplitude})),
        result_(Solved(SolveFullWave(model_, {}, 2, {}))) {}
  Complex Field(Point2 p) const { return FieldAt(model_, result_, p) / kAmplitude; }

 private:
  static constexpr Complex kAmplitude{0.8, -0.6};
  FullWaveModel model_;
  FullWaveResult result_;
};

TEST(FullWaveTe, AMagneticLinesFarFieldIsThePlaneWavesFieldAtTheLine) {
  const std::vector<Polyline> conductors = {TroughArc(3)};
  const Complex voltage(0.2, 1.1);
  const FullWaveModel line = TeModel(conductors, {{kPointA, voltage}}, {});
  const FullWaveResult result = Solved(SolveFullWave(line, {}, 2, {}));
  for (const double deg : {0.0, 20.0, 100.0, 180.0, -150.0}) {
    if (UnderEmulator() && deg != 100.0) continue;  // a plane-wave solve each
    const Complex far = kEta * FarFieldAt(line, result, deg) / voltage;
    const Complex near = IncomingWave(conductors, deg).Field(kPointA);
    EXPECT_LT(std::abs(far - near), 1e-10 * std::abs(near)) << deg << ": " << far << " " << near;
    std::printf("from %g°: %.2e apart\n", deg, std::abs(far - near) / std::abs(near));
    // Off the beam the trough's part is of the order of the wave's own.
    if (deg == 100.0) {
      EXPECT_GT(std::abs(near - Path(deg, kPointA)), 0.1) << near;
    }
  }
}

TEST(FullWaveTe, ADipoleLinesFarFieldIsThePlaneWavesFieldDifferentiatedAtTheLine) {
  const std::vector<Polyline> conductors = {TroughArc(3)};
  const Complex moment(0.5, -0.2);
  const double thetas_deg[] = {90, 0, 40};
  std::vector<FullWaveModel> dipoles;
  std::vector<FullWaveResult> results;
  for (const double theta_deg : thetas_deg) {
    dipoles.push_back(TeModel(conductors, {}, {{kPointA, theta_deg, moment}}));
    results.push_back(Solved(SolveFullWave(dipoles.back(), {}, 2, {})));
  }
  // Central differences over ±h, h = λ/2000: their error (kh)²/6 ≈ 2e-6
  // of the derivative (3e-6 of P at most, measured), held to 2e-5.
  const double h = kLambda / 2000;
  for (const double deg : {0.0, 100.0, -150.0}) {
    if (UnderEmulator() && deg != 100.0) continue;  // a plane-wave solve each
    const IncomingWave wave(conductors, deg);
    const auto at = [&](double dx, double dy) { return wave.Field({kPointA.x + dx, kPointA.y + dy}); };
    const Complex d_dx = (at(h, 0) - at(-h, 0)) / (2 * h);
    const Complex d_dy = (at(0, h) - at(0, -h)) / (2 * h);
    for (std::size_t i = 0; i < dipoles.size(); ++i) {
      const double theta = thetas_deg[i] * kPi / 180;
      const Complex expected = kJ / k * moment * (std::cos(theta) * d_dy - std::sin(theta) * d_dx);
      const Complex far = FarFieldAt(dipoles[i], results[i], deg);
      EXPECT_LT(std::abs(far - expected), 2e-5 * std::abs(moment))
          << thetas_deg[i] << " " << deg << ": " << far << " " << expected;
      std::printf("dipole at %g°, from %g°: %.2e apart\n", thetas_deg[i], deg, std::abs(far - expected) / std::abs(moment));
    }
  }
}

TEST(FullWaveTe, AModelThatIsItsOwnMirrorImageGivesTheWholeSolvesCurrents) {
  const double f = Focus(3);
  const Polyline strip = StripAcrossAxis({f + kLambda / 4, 0}, kLambda);
  struct Case {
    const char* name;
    FullWaveModel model;
    bool mirrored;  // a mirror image of itself in the sense of fullwave_efie_te.h, step 4
    bool light;     // runs under the emulator too
  };
  const Case cases[] = {
      {"magnetic line at the focus", TeModel({TroughArc(3)}, {{{f, 0}, 1.0}}, {}), true, true},
      {"dipole line across the axis before a strip", TeModel({TroughArc(3), strip}, {}, {{{f, 0}, 90, 1.0}}), true, false},
      {"a mirror pair of magnetic lines", TeModel({TroughArc(3)}, {{{f, 30}, 1.0}, {{f, -30}, 1.0}}, {}), true, false},
      {"a mirror pair of dipole lines, 30° and 150°",
       TeModel({TroughArc(3)}, {}, {{{f, 30}, 30, 1.0}, {{f, -30}, 150, 1.0}}), true, true},
      // Its image points the other way: the currents are odd, not even.
      {"dipole line along the axis", TeModel({TroughArc(3), strip}, {}, {{{f, 0}, 0, 1.0}}), false, true},
      {"a pair of dipole lines, 30° and 30°", TeModel({TroughArc(3)}, {}, {{{f, 30}, 30, 1.0}, {{f, -30}, 30, 1.0}}),
       false, false},
      {"a pair of unequal magnetic lines", TeModel({TroughArc(3)}, {{{f, 30}, 1.0}, {{f, -30}, Complex(0, 1)}}, {}),
       false, false},
  };
  for (const Case& c : cases) {
    if (UnderEmulator() && !c.light) continue;
    FullWaveOptions whole_options;
    whole_options.use_mirror = false;
    const FullWaveResult halved = Solved(SolveFullWave(c.model, {}, 2, {}));
    const FullWaveResult whole = Solved(SolveFullWave(c.model, whole_options, 2, {}));
    ASSERT_EQ(halved.currents_a_per_m.size(), whole.currents_a_per_m.size()) << c.name;
    if (c.mirrored) {
      EXPECT_LT(halved.unknowns_solved, whole.unknowns_solved) << c.name;
    } else {
      EXPECT_EQ(halved.unknowns_solved, whole.unknowns_solved) << c.name;
    }
    double largest = 0;
    for (const Complex& current : whole.currents_a_per_m) largest = std::max(largest, std::abs(current));
    double difference = 0;
    for (std::size_t n = 0; n < whole.currents_a_per_m.size(); ++n) {
      difference = std::max(difference, std::abs(halved.currents_a_per_m[n] - whole.currents_a_per_m[n]));
    }
    EXPECT_LT(difference, 1e-6 * largest) << c.name;
    EXPECT_NEAR(halved.directivity_at_zero_db, whole.directivity_at_zero_db, 1e-6) << c.name;
  }
}

TEST(FullWaveTe, ASourceOfTheOtherPolarizationIsRefusedByName) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double f = Focus(2);
  const Polyline arc = TroughArc(2);
  const Polyline strip = StripAcrossAxis({f + kLambda / 4, 0}, kLambda);
  const FullWaveModel tm{{arc}, {{{f, 0}, 1.0}}, std::nullopt, kFrequency};
  auto with = [](FullWaveModel m, auto change) {
    change(m);
    return m;
  };
  const FullWaveModel te = TeModel({arc, strip}, {{{f, 0}, 1.0}}, {{{f, 10}, 90, 1.0}});
  using K = FullWaveProblemKind;
  using I = FullWaveInput;
  struct Case {
    const char* name;
    FullWaveModel model;
    FullWaveProblem expected;
  };
  const Case cases[] = {
      {"TMz with a magnetic line as well", with(tm, [](auto& m) { m.magnetic_sources = {{{100, 0}, 1.0}, {{200, 0}, 1.0}}; }),
       {K::kSourceOfOtherPolarization, I::kMagneticSource, 0}},
      {"TMz with a dipole line as well", with(tm, [](auto& m) { m.dipole_sources = {{{100, 0}, 90, 1.0}}; }),
       {K::kSourceOfOtherPolarization, I::kDipoleSource, 0}},
      {"TMz with only a magnetic line",
       with(tm,
            [](auto& m) {
              m.line_sources.clear();
              m.magnetic_sources = {{{100, 0}, 1.0}};
            }),
       {K::kSourceOfOtherPolarization, I::kMagneticSource, 0}},
      {"TEz with an electric line as well", with(te, [](auto& m) { m.line_sources = {{{100, 0}, 1.0}, {{200, 0}, 1.0}}; }),
       {K::kSourceOfOtherPolarization, I::kLineSource, 0}},
      {"TEz with only an electric line",
       with(te,
            [](auto& m) {
              m.magnetic_sources.clear();
              m.dipole_sources.clear();
              m.line_sources = {{{100, 0}, 1.0}};
            }),
       {K::kSourceOfOtherPolarization, I::kLineSource, 0}},
  };
  for (const Case& c : cases) {
    const auto solved = SolveFullWave(c.model, {}, 1, {});
    const auto* problem = std::get_if<FullWaveProblem>(&solved);
    ASSERT_NE(problem, nullptr) << c.name;
    EXPECT_EQ(problem->kind, c.expected.kind) << c.name;
    EXPECT_EQ(problem->input, c.expected.input) << c.name;
    EXPECT_EQ(problem->index, c.expected.index) << c.name;
  }

  // The TEz sources' own refusals name the source and its index.
  const Case own[] = {
      {"a NaN voltage on the second magnetic line",
       with(te, [&](auto& m) { m.magnetic_sources.push_back({{f, -10}, Complex(nan, 0)}); }),
       {K::kNotFinite, I::kMagneticSource, 1}},
      {"a NaN direction on the second dipole line",
       with(te, [&](auto& m) { m.dipole_sources.push_back({{f, -10}, nan, 1.0}); }),
       {K::kNotFinite, I::kDipoleSource, 1}},
      {"a magnetic line on the strip", with(te, [&](auto& m) { m.magnetic_sources.push_back({strip.vertices[0], 1.0}); }),
       {K::kSourceOnConductor, I::kMagneticSource, 1}},
      {"a dipole line on the strip", with(te, [&](auto& m) { m.dipole_sources[0].position = strip.vertices[1]; }),
       {K::kSourceOnConductor, I::kDipoleSource, 0}},
  };
  for (const Case& c : own) {
    const auto solved = SolveFullWave(c.model, {}, 1, {});
    const auto* problem = std::get_if<FullWaveProblem>(&solved);
    ASSERT_NE(problem, nullptr) << c.name;
    EXPECT_EQ(problem->kind, c.expected.kind) << c.name;
    EXPECT_EQ(problem->input, c.expected.input) << c.name;
    EXPECT_EQ(problem->index, c.expected.index) << c.name;
  }
}

}  // namespace
}  // namespace parcyl::design
