// The line feeds (line_feed.h) against closed forms: a line source before
// an infinite plane (its image pair: pattern, power 1 − J0(2ks), phase
// centre on the plane), a 90° corner (its image quartet), the bare line,
// the cos^q model of illumination.h, and a measured table's interpolation
// and phase reference; every refusal.
#include "parcyl/design/line_feed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/special_functions/bessel.hpp>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"

namespace parcyl::design {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;
constexpr double kFrequency = 1000;  // MHz
const double kLambda = WavelengthMm(kFrequency);  // 300 mm
const double k = 2 * kPi / kLambda;

FeedPattern Solved(const LineFeed& feed) {
  auto solved = SolveFeedPattern(feed, kFrequency, 2, {});
  if (const auto* problem = std::get_if<FeedProblem>(&solved)) {
    ADD_FAILURE() << "problem kind " << static_cast<int>(problem->kind) << " input " << static_cast<int>(problem->input);
    return {};
  }
  return std::move(std::get<FeedPattern>(solved));
}

double PhaseCentre(const FeedPattern& pattern, double sector_deg) {
  const auto centre = PhaseCentreMm(pattern, sector_deg);
  if (const auto* problem = std::get_if<FeedProblem>(&centre)) {
    ADD_FAILURE() << "problem kind " << static_cast<int>(problem->kind);
    return std::numeric_limits<double>::quiet_NaN();
  }
  return std::get<double>(centre);
}

// The largest || F(ψ) | − expected(ψ) | over |ψ| ≤ sector, every 0.5°.
template <typename Expected>
double LargestAmplitudeError(const FeedPattern& pattern, double sector_deg, Expected expected) {
  double largest = 0;
  for (double psi = -sector_deg; psi <= sector_deg; psi += 0.5) {
    largest = std::max(largest, std::abs(std::abs(PatternAt(pattern, psi)) - expected(psi)));
  }
  return largest;
}

// 1. A line source at s before an infinite plane: its image −I at 2s
//    behind it, |F| = 2|sin(ks·cos ψ)|, normalised by its largest value
//    over the circle (2 when ks ≥ π/2, else 2·sin(ks) on the axis). The
//    plane is a strip of width b; what a finite strip adds is its edges'
//    diffraction, lit by the pair's field along the strip, which the image
//    all but cancels there (grazing, the pair's field falls as s/ρ): it
//    falls as b grows. Held over the front half-plane up to 80° (beyond,
//    towards the plane, the closed form goes to 0 and the edges' field is
//    all there is).
struct ImageCase {
  const char* name;
  double spacing_in_wavelengths;
};

class ScreenAgainstImagePair : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ScreenAgainstImagePair, AWideningStripTendsToTheInfinitePlanesPattern) {
  const double s = GetParam().spacing_in_wavelengths * kLambda;
  const double largest = k * s >= kPi / 2 ? 1 : std::sin(k * s);
  const auto image_pair = [&](double psi) { return std::abs(std::sin(k * s * std::cos(psi * kPi / 180))) / largest; };
  double previous = std::numeric_limits<double>::infinity();
  for (const double b : {2.0, 10.0, 40.0}) {
    const FeedPattern pattern = Solved(ScreenFeed{s, b * kLambda});
    const double error = LargestAmplitudeError(pattern, 80, image_pair);
    std::printf("s %.2f λ, b %g λ: largest |F| error %.4f\n", GetParam().spacing_in_wavelengths, b, error);
    EXPECT_LT(error, previous) << b;
    previous = error;
  }
  // At 40 λ: within 2 % of the peak everywhere in front to 80°.
  EXPECT_LT(previous, 0.02);
}

// 1a. The same with the dipoles across the focal line (E across, TEz),
//    lying along y, parallel to the plane: a tangential dipole's image is
//    −P again, and each radiates as cos ψ in this, its E-plane:
//    |F| ∝ |cos ψ·sin(ks·cos ψ)|, normalised by its largest value. Its
//    field along the plane falls as cos ψ too, so the edges matter little.
TEST_P(ScreenAgainstImagePair, AWideningStripTendsToTheInfinitePlanesPatternWithTheDipolesAcross) {
  const double s = GetParam().spacing_in_wavelengths * kLambda;
  const auto pair = [&](double psi) {
    const double c = std::cos(psi * kPi / 180);
    return std::abs(c * std::sin(k * s * c));
  };
  double largest = 0;
  for (double psi = 0; psi <= 90; psi += 0.01) largest = std::max(largest, pair(psi));
  double previous = std::numeric_limits<double>::infinity();
  for (const double b : {2.0, 10.0, 40.0}) {
    const FeedPattern pattern = Solved(ScreenFeed{s, b * kLambda, FieldPolarization::kEAcross});
    const double error = LargestAmplitudeError(pattern, 80, [&](double psi) { return pair(psi) / largest; });
    std::printf("across: s %.2f λ, b %g λ: largest |F| error %.4f\n", GetParam().spacing_in_wavelengths, b, error);
    EXPECT_LT(error, previous) << b;
    previous = error;
  }
  EXPECT_LT(previous, 0.02);
}

// 2. The power, apart from the pattern: the pair radiates, per metre and
//    per |I|², (kη/8)·(2 − 2·J0(2ks)) shared with the image, so the source
//    alone delivers (kη/8)·(1 − J0(2ks)) over the plane's front half: the
//    free source's power times 1 − J0(2ks) (Boost's J0). Taken twice: the
//    solve's delivered power (the field at the source) and the integral of
//    the pattern, here by the trapezoid rule on 2880 steps of FarFieldAt
//    (exact for this band-limited periodic |F|²).
TEST_P(ScreenAgainstImagePair, TheRadiatedPowerIsOneMinusJ0Of2ksOfTheFreeSources) {
  const double s = GetParam().spacing_in_wavelengths * kLambda;
  const double expected = 1 - boost::math::cyl_bessel_j(0, 2 * k * s);
  const FeedPattern pattern = Solved(ScreenFeed{s, 40 * kLambda});
  ASSERT_TRUE(pattern.model && pattern.solved);
  const double free_source = k * 1000 * kFreeSpaceImpedanceOhm / 8;  // W/m for 1 A
  const int steps = 2880;
  double integral = 0;
  for (int i = 0; i < steps; ++i) {
    integral += std::norm(FarFieldAt(*pattern.model, *pattern.solved, -180 + 360.0 * i / steps));
  }
  integral *= 2 * kPi / steps;
  const double radiated = k * 1000 * kFreeSpaceImpedanceOhm / (16 * kPi) * integral;
  std::printf("s %.2f λ: P/P_free %.5f (pattern) %.5f (delivered), 1 − J0(2ks) %.5f\n",
              GetParam().spacing_in_wavelengths, radiated / free_source,
              pattern.solved->delivered_power_w_per_m / free_source, expected);
  EXPECT_NEAR(radiated / free_source / expected, 1, 1e-3);
  EXPECT_NEAR(pattern.solved->delivered_power_w_per_m / free_source / expected, 1, 1e-3);
}

// 3. The phase centre: about the plane the pair's far field is
//    −2jI·sin(ks·cos ψ), of one phase wherever ks·|cos ψ| < π (s < λ/2),
//    so the phase centre of the infinite plane is the plane, x = s, over
//    any sector. The wide strip tends to it.
TEST_P(ScreenAgainstImagePair, TheWideStripsPhaseCentreTendsToThePlane) {
  const double s = GetParam().spacing_in_wavelengths * kLambda;
  double previous = std::numeric_limits<double>::infinity();
  for (const double b : {2.0, 10.0, 40.0}) {
    const FeedPattern pattern = Solved(ScreenFeed{s, b * kLambda});
    const double error = std::abs(PhaseCentre(pattern, 60) - s) / kLambda;
    std::printf("s %.2f λ, b %g λ: phase centre off the plane by %.5f λ\n", GetParam().spacing_in_wavelengths, b, error);
    EXPECT_LT(error, previous) << b;
    previous = error;
  }
  EXPECT_LT(previous, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Spacings, ScreenAgainstImagePair,
                         ::testing::Values(ImageCase{"Tenth", 0.1}, ImageCase{"Quarter", 0.25},
                                           ImageCase{"FourTenths", 0.4}),
                         [](const ::testing::TestParamInfo<ImageCase>& param_info) { return std::string(param_info.param.name); });

// 4. A 90° corner of long plates, the dipoles s before its apex: the
//    source and its three images about the apex, +I at (−s, 0), −I at
//    (0, ±s), +I at (s, 0), give F = 2I·(cos(ks·cos ψ) − cos(ks·sin ψ)),
//    real: within the corner's opening, |ψ| < 45°. Held to 35°, off the
//    plates; what the finite plates add is their far edges' diffraction,
//    which falls as L grows (3, 10, 30 λ). With the quartet's real F the
//    phase centre is the apex, x = s.
TEST(LineFeed, ALongNinetyDegreeCornerIsItsImageQuartet) {
  const double s = kLambda / 2;
  const auto quartet = [&](double psi) {
    const double c = std::cos(psi * kPi / 180);
    const double n = std::sin(psi * kPi / 180);
    return std::abs(std::cos(k * s * c) - std::cos(k * s * n));
  };
  double peak = 0;
  for (double psi = -45; psi <= 45; psi += 0.01) peak = std::max(peak, quartet(psi));
  double previous_error = std::numeric_limits<double>::infinity();
  double previous_centre = std::numeric_limits<double>::infinity();
  for (const double side : {3.0, 10.0, 30.0}) {
    const FeedPattern pattern = Solved(CornerFeed{90, side * kLambda, s});
    const double error = LargestAmplitudeError(pattern, 35, [&](double psi) { return quartet(psi) / peak; });
    const double centre = std::abs(PhaseCentre(pattern, 30) - s) / kLambda;
    std::printf("corner L %g λ: largest |F| error %.4f, phase centre off the apex by %.5f λ\n", side, error, centre);
    EXPECT_LT(error, previous_error) << side;
    EXPECT_LT(centre, previous_centre) << side;
    previous_error = error;
    previous_centre = centre;
  }
  EXPECT_LT(previous_error, 0.01);
  EXPECT_LT(previous_centre, 0.002);
}

// 5. The slot: a magnetic line t = λ/50 before its wall. A magnetic
//    current along a conductor has its image +K, so before an infinite
//    plane |F| ∝ |cos(kt·cos ψ)|: the whole front half lit evenly (within
//    cos(kt) = 0.992), nothing behind. A finite wall's edges are lit at
//    grazing with the full field, so they ripple the pattern by about
//    1/√(kb) each: the ripple falls as the wall widens, held over ±60°,
//    both patterns taken relative to their level on the axis (the solved
//    one is normalised to its peak, which a ripple may set).
TEST(LineFeed, AWideningSlotWallTendsToTheHalfSpace) {
  const double t = kLambda / 50;
  const auto half_space = [&](double psi) { return std::abs(std::cos(k * t * std::cos(psi * kPi / 180))); };
  double previous = std::numeric_limits<double>::infinity();
  for (const double b : {2.0, 10.0, 40.0}) {
    const FeedPattern pattern = Solved(SlotFeed{b * kLambda});
    const double axis = std::abs(PatternAt(pattern, 0)) / half_space(0);
    const double error = LargestAmplitudeError(pattern, 60, [&](double psi) { return axis * half_space(psi); }) / axis;
    std::printf("slot: b %g λ: largest |F| error %.4f, behind %.1f dB\n", b, error,
                20 * std::log10(std::abs(PatternAt(pattern, 180))));
    EXPECT_LT(error, previous) << b;
    // From 10 λ to 40 λ the ripple falls as 1/√b: to about a half.
    if (b == 40) {
      EXPECT_GT(error / previous, 0.4);
      EXPECT_LT(error / previous, 0.7);
    }
    previous = error;
  }
  EXPECT_LT(previous, 0.15);  // 0.103 measured
}

// The bare dipole line across the focal line: cos ψ, no solve.
TEST(LineFeed, TheBareLineAcrossIsItsEPlanesCosine) {
  const FeedPattern pattern = Solved(DipoleRowFeed{FieldPolarization::kEAcross});
  for (double psi = -180; psi <= 180; psi += 15) {
    EXPECT_NEAR(std::abs(PatternAt(pattern, psi) - std::cos(psi * kPi / 180)), 0, 1e-15) << psi;
  }
  EXPECT_FALSE(pattern.solved.has_value());
}

TEST(LineFeed, TheBareLineIsUniformWithNoConductors) {
  const FeedPattern pattern = Solved(DipoleRowFeed{});
  for (double psi = -180; psi <= 180; psi += 15) EXPECT_EQ(PatternAt(pattern, psi), Complex(1, 0)) << psi;
  EXPECT_TRUE(FeedConductors(DipoleRowFeed{}, 500).empty());
  const FullWaveModel model = FeedModel(DipoleRowFeed{}, 500, 1296);
  ASSERT_EQ(model.line_sources.size(), 1u);
  EXPECT_EQ(model.line_sources[0].position, (Point2{500, 0}));
  EXPECT_EQ(model.line_sources[0].current_a, Complex(1, 0));
  EXPECT_TRUE(model.conductors.empty());
  EXPECT_EQ(model.polarization, FieldPolarization::kEAlong);
  EXPECT_EQ(Polarisation(DipoleRowFeed{}), FieldPolarization::kEAlong);
  EXPECT_DOUBLE_EQ(PhaseCentre(pattern, 60), 0);
}

// cos-q for the taper of illumination.h's worked example: the pattern is
// cos^q ψ in front, 0 behind, and with the space taper its edge gives back
// the taper asked for: −20·lg(g(ψ₀)·cos(ψ₀/2)) = T.
TEST(LineFeed, CosQIsTheEstimatesFeedForTheSameTaper) {
  const auto taper = SolveFeedTaper({1000, 2000, 1296, 4000.0 / 11, 10});
  ASSERT_TRUE(std::holds_alternative<FeedTaper>(taper));
  const double q = std::get<FeedTaper>(taper).feed_exponent;
  const double rim = std::get<FeedTaper>(taper).rim_angle_deg;
  const FeedPattern pattern = Solved(CosQFeed{q});
  for (double psi = -89; psi <= 89; psi += 1) {
    EXPECT_NEAR(std::abs(PatternAt(pattern, psi) - std::pow(std::cos(psi * kPi / 180), q)), 0, 1e-15) << psi;
  }
  for (const double psi : {90.0, 120.0, 180.0, -90.0, -135.0}) EXPECT_EQ(PatternAt(pattern, psi), Complex(0, 0)) << psi;
  EXPECT_NEAR(-20 * std::log10(std::abs(PatternAt(pattern, rim)) * std::cos(rim / 2 * kPi / 180)), 10, 1e-12);
  EXPECT_TRUE(FeedConductors(CosQFeed{q}, 500).empty());
  const FullWaveModel model = FeedModel(CosQFeed{q}, 500, 1296);
  EXPECT_TRUE(model.line_sources.empty() && model.magnetic_sources.empty() && model.dipole_sources.empty());
  EXPECT_DOUBLE_EQ(PhaseCentre(pattern, 60), 0);
}

TEST(LineFeed, TheConductorsStandWhereTheHeaderPutsThemAboutTheFocalLine) {
  const double f = 700;
  const std::vector<Polyline> strip = FeedConductors(ScreenFeed{60, 150}, f);
  ASSERT_EQ(strip.size(), 1u);
  ASSERT_EQ(strip[0].vertices.size(), 2u);
  EXPECT_EQ(strip[0].vertices[0], (Point2{760, -75}));
  EXPECT_EQ(strip[0].vertices[1], (Point2{760, 75}));

  // A 60° corner of 400 mm sides, apex 100 mm behind the dipoles: the
  // plates' ends at 400·cos 30° = 346.41 mm before the apex, ±200 mm off.
  const std::vector<Polyline> corner = FeedConductors(CornerFeed{60, 400, 100}, f);
  ASSERT_EQ(corner.size(), 1u);
  const std::vector<Point2>& v = corner[0].vertices;
  ASSERT_EQ(v.size(), 3u);
  EXPECT_FALSE(corner[0].closed);
  EXPECT_EQ(v[1], (Point2{800, 0}));
  EXPECT_NEAR(v[0].x, 800 - 200 * std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(v[0].y, -200, 1e-12);
  EXPECT_NEAR(v[2].x, 800 - 200 * std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(v[2].y, 200, 1e-12);
  const FullWaveModel model = FeedModel(CornerFeed{60, 400, 100}, f, 1296);
  ASSERT_EQ(model.line_sources.size(), 1u);
  EXPECT_EQ(model.line_sources[0].position, (Point2{f, 0}));
  ASSERT_EQ(model.conductors.size(), 1u);
  EXPECT_EQ(model.conductors[0].vertices, v);

  // Across the focal line: the same conductors, one dipole line along y.
  const FullWaveModel across = FeedModel(CornerFeed{60, 400, 100, FieldPolarization::kEAcross}, f, 1296);
  EXPECT_EQ(across.polarization, FieldPolarization::kEAcross);
  EXPECT_TRUE(across.line_sources.empty());
  ASSERT_EQ(across.dipole_sources.size(), 1u);
  EXPECT_EQ(across.dipole_sources[0].position, (Point2{f, 0}));
  EXPECT_EQ(across.dipole_sources[0].direction_deg, 90);
  ASSERT_EQ(across.conductors.size(), 1u);
  EXPECT_EQ(across.conductors[0].vertices, v);

  // The slot: its wall on the focal line, its magnetic line λ/50 in front.
  const double lambda = WavelengthMm(1296);
  const FullWaveModel slot = FeedModel(SlotFeed{300}, f, 1296);
  EXPECT_EQ(Polarisation(SlotFeed{300}), FieldPolarization::kEAcross);
  ASSERT_EQ(slot.conductors.size(), 1u);
  EXPECT_EQ(slot.conductors[0].vertices, (std::vector<Point2>{{f, -150}, {f, 150}}));
  ASSERT_EQ(slot.magnetic_sources.size(), 1u);
  EXPECT_NEAR(slot.magnetic_sources[0].position.x, f - lambda / 50, 1e-12);
  EXPECT_EQ(slot.magnetic_sources[0].position.y, 0);
}

// The measured table: linear in dB and in phase (the shorter way round)
// between rows, nothing outside, divided by its loudest row.
TEST(LineFeed, AMeasuredTableIsInterpolatedLinearlyInDbAndInPhase) {
  const MeasuredFeed table{{{-90, -20, 0}, {-10, -6, 170}, {0, 0, -170}, {10, -6, 170}, {90, -20, 0}}, 0};
  const FeedPattern pattern = Solved(table);
  struct Case {
    const char* name;
    double psi;
    double level_db;
    double phase_deg;
  };
  const Case cases[] = {
      {"on a row", 0, 0, -170},
      {"half way, across ±180°", 5, -3, -180},
      {"a quarter way", -7.5, -4.5, 175},
      {"far between rows", 50, -13, 85},
      {"the last row", 90, -20, 0},
  };
  for (const Case& c : cases) {
    const Complex f = PatternAt(pattern, c.psi);
    EXPECT_NEAR(20 * std::log10(std::abs(f)), c.level_db, 1e-12) << c.name;
    EXPECT_NEAR(std::remainder(std::arg(f) * 180 / kPi - c.phase_deg, 360.0), 0, 1e-9) << c.name;
  }
  for (const double psi : {-90.5, 91.0, 180.0, -180.0}) EXPECT_EQ(PatternAt(pattern, psi), Complex(0, 0)) << psi;
  // A table that holds −180° serves 180° too, and angles wrap.
  const FeedPattern round = Solved(MeasuredFeed{{{-180, -30, 0}, {0, -10, 0}, {179, -30, 0}}, 0});
  EXPECT_NEAR(20 * std::log10(std::abs(PatternAt(round, 180))), -20, 1e-12);
  EXPECT_NEAR(20 * std::log10(std::abs(PatternAt(round, 540))), -20, 1e-12);
  EXPECT_NEAR(std::abs(PatternAt(round, 0)), 1, 1e-15);
  EXPECT_EQ(PatternAt(round, std::numeric_limits<double>::quiet_NaN()), Complex(0, 0));
}

// The phase reference: a table with no phase is of one phase about the
// point the user gives; a table whose phase is that of a point d along the
// axis, −k·d·cos ψ about the focal line, gives d back.
TEST(LineFeed, AMeasuredTablesPhaseCentreIsTheDisplacementItsPhaseHolds) {
  struct Case {
    const char* name;
    double displacement_in_wavelengths;
    bool in_the_phase;  // else as the reference of a table without phase
  };
  const Case cases[] = {
      {"no phase, about the focal line", 0, false},
      {"no phase, about 0.3 λ behind", 0.3, false},
      {"no phase, about 1.5 λ before", -1.5, false},
      {"phase of a point 0.3 λ behind", 0.3, true},
      {"phase of a point 2 λ before, wrapped", -2, true},
  };
  for (const Case& c : cases) {
    const double d = c.displacement_in_wavelengths * kLambda;
    MeasuredFeed table;
    for (double psi = -120; psi <= 120; psi += 1) {
      const double level = -12 * (psi / 60) * (psi / 60);  // a Gaussian beam, −12 dB at 60°
      const double phase = c.in_the_phase ? std::remainder(-k * d * std::cos(psi * kPi / 180) * 180 / kPi, 360.0) : 0;
      table.rows.push_back({psi, level, phase});
    }
    table.phase_reference_mm = c.in_the_phase ? 0 : d;
    const FeedPattern pattern = Solved(table);
    for (const double sector : {20.0, 60.0, 90.0}) {
      EXPECT_NEAR(PhaseCentre(pattern, sector) / kLambda, c.displacement_in_wavelengths, 1e-4) << c.name << " " << sector;
    }
  }
}

TEST(LineFeed, EveryFeedOutsideItsRangeIsRefusedByName) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const MeasuredFeed good{{{-30, -10, 0}, {0, 0, 0}, {30, -10, 0}}, 0};
  const auto table_with = [&](auto change) {
    MeasuredFeed t = good;
    change(t);
    return t;
  };
  using K = FeedProblemKind;
  using I = FeedInput;
  struct Case {
    const char* name;
    LineFeed feed;
    double frequency_mhz;
    K kind;
    I input;
    std::size_t index;
  };
  const double l = kLambda;
  const Case cases[] = {
      {"frequency 0", DipoleRowFeed{}, 0, K::kOutOfRange, I::kFrequency, 0},
      {"frequency NaN", DipoleRowFeed{}, nan, K::kNotFinite, I::kFrequency, 0},
      {"q below 0", CosQFeed{-0.1}, kFrequency, K::kOutOfRange, I::kExponent, 0},
      {"q above 1e8", CosQFeed{2e8}, kFrequency, K::kOutOfRange, I::kExponent, 0},
      {"q infinite", CosQFeed{inf}, kFrequency, K::kNotFinite, I::kExponent, 0},
      {"screen spacing below λ/20", ScreenFeed{0.04 * l, l}, kFrequency, K::kOutOfRange, I::kScreenSpacing, 0},
      {"screen spacing above λ", ScreenFeed{1.01 * l, l}, kFrequency, K::kOutOfRange, I::kScreenSpacing, 0},
      {"screen spacing NaN", ScreenFeed{nan, l}, kFrequency, K::kNotFinite, I::kScreenSpacing, 0},
      {"screen width below λ/10", ScreenFeed{l / 4, 0.09 * l}, kFrequency, K::kOutOfRange, I::kScreenWidth, 0},
      {"screen width above 100 λ", ScreenFeed{l / 4, 101 * l}, kFrequency, K::kOutOfRange, I::kScreenWidth, 0},
      {"corner angle below 30°", CornerFeed{29, l, l / 2}, kFrequency, K::kOutOfRange, I::kCornerAngle, 0},
      {"corner angle above 180°", CornerFeed{181, l, l / 2}, kFrequency, K::kOutOfRange, I::kCornerAngle, 0},
      {"corner side below λ/10", CornerFeed{90, 0.09 * l, l / 2}, kFrequency, K::kOutOfRange, I::kCornerSide, 0},
      {"corner side above 100 λ", CornerFeed{90, 101 * l, l / 2}, kFrequency, K::kOutOfRange, I::kCornerSide, 0},
      {"corner spacing below λ/10", CornerFeed{90, l, 0.09 * l}, kFrequency, K::kOutOfRange, I::kCornerSpacing, 0},
      {"corner spacing above λ", CornerFeed{90, 2 * l, 1.01 * l}, kFrequency, K::kOutOfRange, I::kCornerSpacing, 0},
      {"corner spacing NaN", CornerFeed{90, l, nan}, kFrequency, K::kNotFinite, I::kCornerSpacing, 0},
      {"one row", table_with([](auto& t) { t.rows.resize(1); }), kFrequency, K::kTooFewRows, I::kRows, 0},
      {"no row", MeasuredFeed{}, kFrequency, K::kTooFewRows, I::kRows, 0},
      {"too many rows", table_with([](auto& t) { t.rows.resize(kMaxMeasuredFeedRows + 1); }), kFrequency,
       K::kOutOfRange, I::kRows, 0},
      {"angles repeated", table_with([](auto& t) { t.rows[2].angle_deg = 0; }), kFrequency, K::kAnglesNotIncreasing,
       I::kAngle, 2},
      {"angles decreasing", table_with([](auto& t) { t.rows[1].angle_deg = -40; }), kFrequency,
       K::kAnglesNotIncreasing, I::kAngle, 1},
      {"an angle NaN", table_with([&](auto& t) { t.rows[1].angle_deg = nan; }), kFrequency, K::kNotFinite, I::kAngle, 1},
      {"an angle above 180°", table_with([](auto& t) { t.rows[2].angle_deg = 180.5; }), kFrequency, K::kOutOfRange,
       I::kAngle, 2},
      {"an angle below −180°", table_with([](auto& t) { t.rows[0].angle_deg = -181; }), kFrequency, K::kOutOfRange,
       I::kAngle, 0},
      {"a level infinite", table_with([&](auto& t) { t.rows[0].level_db = -inf; }), kFrequency, K::kNotFinite,
       I::kLevel, 0},
      {"a level below −300 dB", table_with([](auto& t) { t.rows[2].level_db = -301; }), kFrequency, K::kOutOfRange,
       I::kLevel, 2},
      {"a phase NaN", table_with([&](auto& t) { t.rows[1].phase_deg = nan; }), kFrequency, K::kNotFinite, I::kPhase, 1},
      {"a phase beyond 1e5°", table_with([](auto& t) { t.rows[1].phase_deg = 2e5; }), kFrequency, K::kOutOfRange,
       I::kPhase, 1},
      {"the reference 101 λ out", table_with([&](auto& t) { t.phase_reference_mm = -101 * l; }), kFrequency,
       K::kOutOfRange, I::kPhaseReference, 0},
      {"the reference infinite", table_with([&](auto& t) { t.phase_reference_mm = inf; }), kFrequency, K::kNotFinite,
       I::kPhaseReference, 0},
  };
  for (const Case& c : cases) {
    const auto checked = CheckLineFeed(c.feed, c.frequency_mhz);
    ASSERT_TRUE(checked) << c.name;
    EXPECT_EQ(checked->kind, c.kind) << c.name;
    EXPECT_EQ(checked->input, c.input) << c.name;
    EXPECT_EQ(checked->index, c.index) << c.name;
    const auto solved = SolveFeedPattern(c.feed, c.frequency_mhz, 1, {});
    ASSERT_TRUE(std::holds_alternative<FeedProblem>(solved)) << c.name;
    EXPECT_EQ(std::get<FeedProblem>(solved).kind, c.kind) << c.name;
    EXPECT_EQ(std::get<FeedProblem>(solved).input, c.input) << c.name;
  }
  // Every default and every end inside is accepted.
  for (const LineFeed& feed : {LineFeed{DefaultScreenFeed(l)}, LineFeed{DefaultCornerFeed(l)}, LineFeed{good},
                               LineFeed{CosQFeed{0}}, LineFeed{CosQFeed{kMaxFeedExponent}},
                               LineFeed{CornerFeed{30, 0.1 * l, 0.1 * l}}, LineFeed{CornerFeed{180, 100 * l, l}},
                               LineFeed{ScreenFeed{0.05 * l, 100 * l}}}) {
    EXPECT_FALSE(CheckLineFeed(feed, kFrequency)) << feed.index();
  }

  // The phase centre's sector, and a sector the table leaves dark.
  const FeedPattern pattern = Solved(good);
  for (const double sector : {4.9, 90.1, nan}) {
    const auto centre = PhaseCentreMm(pattern, sector);
    ASSERT_TRUE(std::holds_alternative<FeedProblem>(centre)) << sector;
    EXPECT_EQ(std::get<FeedProblem>(centre).input, I::kSector) << sector;
  }
  const FeedPattern dark = Solved(MeasuredFeed{{{100, 0, 0}, {120, -3, 0}}, 0});
  const auto centre = PhaseCentreMm(dark, 60);
  ASSERT_TRUE(std::holds_alternative<FeedProblem>(centre));
  EXPECT_EQ(std::get<FeedProblem>(centre).kind, K::kNoPowerInSector);

  // A failed solve names the solver's problem.
  std::stop_source stopped;
  stopped.request_stop();
  const auto interrupted = SolveFeedPattern(DefaultScreenFeed(l), kFrequency, 1, stopped.get_token());
  ASSERT_TRUE(std::holds_alternative<FeedProblem>(interrupted));
  EXPECT_EQ(std::get<FeedProblem>(interrupted).kind, K::kSolveFailed);
  ASSERT_TRUE(std::get<FeedProblem>(interrupted).solve);
  EXPECT_EQ(std::get<FeedProblem>(interrupted).solve->kind, FullWaveProblemKind::kStopped);
}

}  // namespace
}  // namespace parcyl::design
