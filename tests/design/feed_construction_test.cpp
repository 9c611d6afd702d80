// The feed's construction (feed_construction.h): the dipole's reactance
// against Si(2π) and against the induced-EMF integral taken by Simpson's
// rule with the exact distances; the row's count and spacing against hand
// counts; the heights for each feed, and with a phase centre fitted by the
// full-wave solver on a wide strip (whose centre is the plane); every
// refusal.
#include "parcyl/design/feed_construction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"
#include "simpson.h"

namespace parcyl::design {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFrequency = 1420;
const double kLambda = WavelengthMm(kFrequency);  // 211.268 mm

// Si(2π), Abramowitz and Stegun table 5.1.
constexpr double kSi2Pi = 1.41815157613262;

// X_m of the induced-EMF method without its thin-wire step: the field of
// the sinusoidal current on the surface ρ = a (Schelkunoff's closed form
// of the near field of a sinusoidal current), with the exact distances to
// the ends and the centre, integrated against the current by Simpson's
// rule. Lengths in wavelengths.
double ExactDistanceReactance(double l, double a) {
  using Complex = std::complex<double>;
  const double k = 2 * kPi, h = l / 2;
  const auto e_z = [&](double z) {
    const double r1 = std::hypot(a, z - h), r2 = std::hypot(a, z + h), r0 = std::hypot(a, z);
    const auto wave = [k](double r) { return std::exp(Complex(0, -k * r)) / r; };
    return Complex(0, -30) * (wave(r1) + wave(r2) - 2 * std::cos(k * h) * wave(r0));
  };
  const auto integrand = [&](double z) { return -(std::sin(k * (h - z)) * e_z(z)).imag(); };
  // Symmetric in z; the 1/r0 peak at z = 0 is a wide: split there.
  const double near = std::min(h, 50 * a);
  return 2 * (test::Simpson(integrand, 0, near, 4000) + test::Simpson(integrand, near, h, 4000));
}

TEST(DipoleReactance, AHalfWaveDipoleIsInductiveBySi2PiTimesThirtyOhms) {
  for (const double a : {1e-6, 1e-4, 0.005}) {
    EXPECT_NEAR(DipoleReactanceOhm(0.5, a), 30 * kSi2Pi, 1e-9) << a;
  }
}

TEST(DipoleReactance, FollowsTheExactDistanceIntegralForThinConductors) {
  struct Case {
    double length, radius, tolerance_ohm;
  };
  // The thin-wire step's difference grows with a: 0.2 Ω at a = 0.0005 λ,
  // some 2 Ω at 0.005 λ.
  for (const Case& c : {Case{0.45, 0.0005, 0.3}, Case{0.48, 0.0005, 0.3}, Case{0.5, 0.0005, 0.3},
                        Case{0.47, 0.005, 2.5}, Case{0.3, 0.0005, 0.5}}) {
    SCOPED_TRACE(c.length);
    EXPECT_NEAR(DipoleReactanceOhm(c.length, c.radius), ExactDistanceReactance(c.length, c.radius), c.tolerance_ohm);
  }
}

TEST(DipoleReactance, TheResonantLengthIsTheExactIntegralsZeroWithinTheStatedShortfall) {
  struct Case {
    double diameter, shortfall;  // the header's shortfall against the exact integral, as a share
  };
  for (const Case& c : {Case{0.001, 0.0005}, Case{0.01, 0.004}, Case{0.02, 0.01}}) {
    SCOPED_TRACE(c.diameter);
    const double l = ResonantDipoleLengthInWavelengths(c.diameter);
    EXPECT_NEAR(DipoleReactanceOhm(l, c.diameter / 2), 0, 1e-9);
    // The exact integral's own zero, by bisection of its sign.
    double low = 0.4, high = 0.5;
    for (int i = 0; i < 30; ++i) {
      const double middle = (low + high) / 2;
      (ExactDistanceReactance(middle, c.diameter / 2) > 0 ? high : low) = middle;
    }
    EXPECT_LE(l, high);
    EXPECT_GE(l, low * (1 - c.shortfall));
    // The builder's rule: 0.47 to 0.48 λ for the usual wires.
    EXPECT_GT(l, 0.45);
    EXPECT_LT(l, 0.485);
  }
}

TEST(DipoleReactance, ThickerConductorsResonateShorter) {
  double previous = 0.5;
  for (const double d : {kMinDipoleDiameterInWavelengths, 0.001, 0.003, 0.01, kMaxDipoleDiameterInWavelengths}) {
    const double l = ResonantDipoleLengthInWavelengths(d);
    EXPECT_LT(l, previous) << d;
    previous = l;
  }
}

// D = 1000, F = 350 (F/D 0.35), H = D²/16F.
ReflectorInputs Trough(double width_mm, double aperture_mm = 1000, double focal_mm = 350) {
  return {aperture_mm, width_mm, kFrequency, focal_mm, aperture_mm * aperture_mm / (16 * focal_mm)};
}

FeedConstruction Built(const FeedBuildInputs& inputs) {
  auto built = BuildFeed(inputs);
  if (const auto* problem = std::get_if<FeedBuildProblem>(&built)) {
    ADD_FAILURE() << "problem kind " << static_cast<int>(problem->kind) << " input "
                  << static_cast<int>(problem->input);
    return {};
  }
  return std::get<FeedConstruction>(built);
}

// Hand counts with the default diameter λ/100 and gap λ/20: the dipole
// 0.46653 λ = 98.56 mm (the Python check of the closed form), the least
// spacing 98.56 + 10.56 = 109.13 mm.
TEST(FeedRow, CountsAndSpacingsByHand) {
  const double length = 0.466527 * kLambda;
  const double least = length + 0.05 * kLambda;
  ASSERT_NEAR(least, 109.127, 0.01);
  struct Case {
    double width;
    std::size_t count;
    double spacing;
  };
  for (const Case& c : {Case{2000, 18, 2000.0 / 18}, Case{1000, 9, 1000.0 / 9}, Case{109.2, 1, 109.2},
                        Case{218.3, 2, 109.15}, Case{327.3, 2, 163.65}, Case{100, 1, 100}}) {
    SCOPED_TRACE(c.width);
    const FeedConstruction b = Built({Trough(c.width), DefaultScreenFeed(kLambda), 0});
    EXPECT_NEAR(b.dipole_length_mm, length, 0.01);
    EXPECT_EQ(b.dipole_count, c.count);
    EXPECT_NEAR(b.spacing_mm, c.spacing, 1e-9);
    EXPECT_NEAR(b.first_centre_mm, c.spacing / 2, 1e-9);
    EXPECT_NEAR(b.end_gap_mm, c.spacing - length, 0.01);
    EXPECT_NEAR(b.conductor_length_mm, c.width, 1e-9);
  }
}

// Across the widths and the ends of the diameter and the gap: the cells
// fill W, no two dipoles closer than length + gap, no grating lobe.
TEST(FeedRow, EverySpacingOfTwoOrMoreDipolesLiesBetweenTheLeastAndTheWavelength) {
  for (const double d : {kMinDipoleDiameterInWavelengths, kMaxDipoleDiameterInWavelengths}) {
    for (const double g : {kMinDipoleEndGapInWavelengths, kMaxDipoleEndGapInWavelengths}) {
      for (double w = 110; w < 3000; w *= 1.0137) {
        const FeedConstruction b = Built({Trough(w), DefaultScreenFeed(kLambda), 0, d * kLambda, g * kLambda});
        ASSERT_GE(b.dipole_count, 1u);
        EXPECT_NEAR(b.spacing_mm * static_cast<double>(b.dipole_count), w, 1e-9 * w);
        if (b.dipole_count >= 2) {
          EXPECT_GE(b.end_gap_mm, g * kLambda - 1e-9) << w;
          EXPECT_LT(b.spacing_mm, 0.98 * kLambda) << w;
          // The most that fit: one more would be closer than the least spacing.
          EXPECT_LT(w / static_cast<double>(b.dipole_count + 1), b.dipole_length_mm + g * kLambda) << w;
        }
      }
    }
  }
}

TEST(FeedHeights, ThePhaseCentreGoesOnTheFocalLine) {
  const double x = 0.1 * kLambda;
  const ScreenFeed screen = DefaultScreenFeed(kLambda);
  const FeedConstruction s = Built({Trough(2000), screen, x});
  EXPECT_DOUBLE_EQ(s.phase_centre_above_vertex_mm, 350);
  EXPECT_DOUBLE_EQ(s.dipoles_above_vertex_mm, 350 - x);
  EXPECT_DOUBLE_EQ(s.conductor_above_vertex_mm, 350 - x + kLambda / 4);
  EXPECT_DOUBLE_EQ(s.plate_edges_above_vertex_mm, 350 - x + kLambda / 4);
  EXPECT_DOUBLE_EQ(s.plate_edges_half_width_mm, kLambda / 4);

  const CornerFeed corner{90, kLambda, kLambda / 2};
  const FeedConstruction c = Built({Trough(2000), corner, -5});
  EXPECT_DOUBLE_EQ(c.dipoles_above_vertex_mm, 355);
  EXPECT_DOUBLE_EQ(c.conductor_above_vertex_mm, 355 + kLambda / 2);
  EXPECT_NEAR(c.plate_edges_above_vertex_mm, 355 + kLambda / 2 - kLambda / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(c.plate_edges_half_width_mm, kLambda / std::sqrt(2.0), 1e-9);

  const FeedConstruction line = Built({Trough(2000), DipoleRowFeed{}, 0});
  EXPECT_DOUBLE_EQ(line.dipoles_above_vertex_mm, 350);
  EXPECT_DOUBLE_EQ(line.conductor_length_mm, 0);
  EXPECT_DOUBLE_EQ(line.plate_edges_half_width_mm, 0);
}

// PhaseCentreMm's sign, end to end: a strip 20 λ wide is all but the
// infinite plane, whose pair of source and image has its phase centre on
// the plane (line_feed.h). Built with that x, the strip stands on the
// focal line and the dipoles s in front of it.
TEST(FeedHeights, AWideStripsFittedPhaseCentrePutsTheStripOnTheFocalLine) {
  const ReflectorInputs r = Trough(2000, 5000, 1750);
  const double rim_deg = 2 * std::atan(r.aperture_mm / (4 * r.focal_length_mm)) * 180 / kPi;
  const ScreenFeed screen{kLambda / 4, 20 * kLambda};
  auto solved = SolveFeedPattern(screen, kFrequency, 2, {});
  ASSERT_TRUE(std::holds_alternative<FeedPattern>(solved));
  const auto x = PhaseCentreMm(std::get<FeedPattern>(solved), rim_deg);
  ASSERT_TRUE(std::holds_alternative<double>(x));
  const FeedConstruction b = Built({r, screen, std::get<double>(x)});
  EXPECT_NEAR(b.conductor_above_vertex_mm, 1750, 0.02 * kLambda);
  EXPECT_NEAR(b.dipoles_above_vertex_mm, 1750 - kLambda / 4, 0.02 * kLambda);
}

TEST(FeedBuild, EveryRefusalNamesItsInput) {
  using K = FeedBuildProblemKind;
  using I = FeedBuildInput;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const ScreenFeed screen = DefaultScreenFeed(kLambda);
  struct Case {
    const char* name;
    FeedBuildInputs inputs;
    K kind;
    I input;
    double limit;
  };
  const Case cases[] = {
      {"cos-q", {Trough(2000), CosQFeed{1}, 0}, K::kNoConstruction, I::kFeed, 0},
      {"measured", {Trough(2000), MeasuredFeed{{{-90, 0, 0}, {90, 0, 0}}, 0}, 0}, K::kNoConstruction, I::kFeed, 0},
      {"bad strip", {Trough(2000), ScreenFeed{0, kLambda}, 0}, K::kFeed, I::kFeed, 0},
      {"strip wider than D", {Trough(2000), ScreenFeed{kLambda / 4, 1001}, 0}, K::kOutOfRange, I::kScreenWidth, 1000},
      {"diameter NaN", {Trough(2000), screen, 0, kNaN}, K::kNotFinite, I::kDiameter, 0},
      {"diameter thin", {Trough(2000), screen, 0, 0.01}, K::kOutOfRange, I::kDiameter, 1e-4 * kLambda},
      {"diameter thick", {Trough(2000), screen, 0, 5}, K::kOutOfRange, I::kDiameter, 0.02 * kLambda},
      {"gap small", {Trough(2000), screen, 0, {}, 1}, K::kOutOfRange, I::kEndGap, 0.01 * kLambda},
      {"gap large", {Trough(2000), screen, 0, {}, 40}, K::kOutOfRange, I::kEndGap, 0.15 * kLambda},
      {"gap infinite", {Trough(2000), screen, 0, {}, std::numeric_limits<double>::infinity()}, K::kNotFinite,
       I::kEndGap, 0},
      {"phase centre", {Trough(2000), screen, 1.01 * kLambda}, K::kOutOfRange, I::kPhaseCentre, kLambda},
      {"phase centre NaN", {Trough(2000), screen, kNaN}, K::kNotFinite, I::kPhaseCentre, 0},
      {"W below a dipole", {Trough(90), screen, 0}, K::kWidthBelowDipole, I::kWidth, 0.466527 * kLambda},
      // F = 10: the dipoles 200 mm in front of the focal line are behind the vertex.
      {"dipoles behind the vertex", {Trough(2000, 1000, 10), DipoleRowFeed{}, 200}, K::kFeedOutsideDish,
       I::kPhaseCentre, 0},
      // F = 100: the strip's edges 500 mm off the axis at 152.8 mm lie below the profile (625 mm there).
      {"strip through the dish", {Trough(2000, 1000, 100), ScreenFeed{kLambda / 4, 1000}, 0}, K::kFeedOutsideDish,
       I::kFeed, 625},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto built = BuildFeed(c.inputs);
    ASSERT_TRUE(std::holds_alternative<FeedBuildProblem>(built));
    const FeedBuildProblem& p = std::get<FeedBuildProblem>(built);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.input, c.input);
    EXPECT_NEAR(p.limit, c.limit, 0.01);
  }

  const auto bad_reflector = BuildFeed({Trough(2000, 0), screen, 0});
  ASSERT_TRUE(std::holds_alternative<FeedBuildProblem>(bad_reflector));
  const FeedBuildProblem& p = std::get<FeedBuildProblem>(bad_reflector);
  EXPECT_EQ(p.kind, K::kReflector);
  ASSERT_TRUE(p.reflector.has_value());
  EXPECT_EQ(p.reflector->input, GeometryInput::Aperture);
}

}  // namespace
}  // namespace parcyl::design
