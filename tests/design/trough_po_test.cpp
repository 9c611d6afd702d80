// Physical optics of the trough (trough_po.h) against closed forms and
// independent integrals: the aperture model of estimates.h for a cos-q
// feed on the focal line, 4πDW/λ² for a uniform aperture, the strip's
// blockage (1 − b/D)² and its pattern, Ruze's weights, the quadratic
// phase error of an axial defocus, the beam deviation of a lateral one,
// the best F/D by golden section over an independent integrand; and the
// full-wave solution of the same trough with the dipole-screen feed.
#include "parcyl/design/trough_po.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

#include "parcyl/design/estimates.h"
#include "parcyl/design/fullwave_mesh.h"
#include "parcyl/design/input_ranges.h"
#include "parcyl/design/illumination.h"
#include "parcyl/design/trough_fullwave.h"
#include "support/emulator.h"
#include "trough_po_support.h"

namespace parcyl::design {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;
constexpr double kFrequency = 1420;  // MHz
const double kLambda = WavelengthMm(kFrequency);
const double k = 2 * kPi / kLambda;

using test::Po;
using test::Quad;
using test::RimAngle;
using test::Trough;

FeedPattern Solved(const LineFeed& feed) { return test::Solved(feed, kFrequency); }

FeedPattern UniformApertureFeed(double rim_rad) { return test::UniformApertureFeed(rim_rad, kFrequency); }

// 1. A cos-q feed on the focal line: the PO currents' field at φ = 0 is
//    exactly the aperture integral of estimates.h (trough_po.h, step 2:
//    cos θᵢ·dl = dy), so the gain, the taper and the spillover agree to
//    the quadrature; the beam to a few thousandths of a degree.
TEST(TroughPo, ACosQFeedOnTheFocalLineGivesTheApertureModelsFigures) {
  struct Case {
    double d, w, f_mhz, focal_ratio, taper_db;
  };
  for (const Case c : {Case{1000, 2000, 1296, 4.0 / 11, 10}, Case{3000, 2000, 10000, 0.5, 14}, Case{600, 900, 2400, 0.3, 8}}) {
    const auto e = std::get<DesignEstimates>(EstimateDesign({c.d, c.w, c.f_mhz, c.focal_ratio * c.d, c.taper_db}));
    const auto feed = std::get<FeedPattern>(SolveFeedPattern(CosQFeed{e.feed.feed_exponent}, c.f_mhz, 1, {}));
    const TroughPo po = Po(Trough(c.d, c.w, c.focal_ratio * c.d), feed);
    EXPECT_NEAR(po.gain_dbi, e.gain_dbi, 1e-6) << c.d;
    EXPECT_NEAR(po.taper_efficiency, e.taper_efficiency, 1e-9) << c.d;
    EXPECT_NEAR(po.spillover_efficiency, e.spillover_efficiency, 1e-9) << c.d;
    EXPECT_NEAR(po.phase_efficiency, 1, 1e-9) << c.d;
    EXPECT_NEAR(po.peak_angle_deg, 0, 1e-6) << c.d;
    ASSERT_TRUE(po.half_power_width_deg && e.profile_plane.half_power_width_deg);
    EXPECT_NEAR(*po.half_power_width_deg, *e.profile_plane.half_power_width_deg, 0.01) << c.d;
    EXPECT_EQ(po.feed_shadow_loss_db, 0);
  }
}

// 2. A uniform aperture with nothing spilt: η = 1, G = 4πDW/λ² (the
//    2-D directivity 2πD/λ times the uniform line's 2W/λ); Ruze's weights
//    of a uniform aperture in closed form (tolerance.h).
TEST(TroughPo, AUniformApertureHasTheGainFourPiDWOverLambdaSquaredAndRuzesClosedFormWeights) {
  const double d = 20 * kLambda, w = 30 * kLambda, f = 0.4 * d;
  const FeedPattern feed = UniformApertureFeed(RimAngle(d, f));
  const TroughPo po = Po(Trough(d, w, f), feed);
  EXPECT_NEAR(po.gain_dbi, 10 * std::log10(4 * kPi * d * w / (kLambda * kLambda)), 0.002);
  EXPECT_NEAR(po.aperture_efficiency, 1, 5e-4);
  EXPECT_NEAR(po.taper_efficiency, 1, 1e-6);
  EXPECT_NEAR(po.spillover_efficiency, 1, 1e-9);
  const double u0 = d / (4 * f);
  EXPECT_NEAR(po.normal_tolerance.mean_weight, std::atan(u0) / u0, 1e-6);
  EXPECT_NEAR(po.axial_tolerance.mean_weight, (u0 / (1 + u0 * u0) + std::atan(u0)) / (2 * u0), 1e-6);
  // ε for 1 dB: λ·√(1 / (685.8·⟨w⟩)).
  EXPECT_NEAR(po.normal_tolerance.allowed[2].rms_error_mm, kLambda * std::sqrt(1 / (685.8 * std::atan(u0) / u0)), 1e-4);
  EXPECT_EQ(po.axial_tolerance.allowed[3].loss_db, 3);
}

// 3. A strip of width b across a uniform aperture: the gain falls by
//    (1 − b/D)², and the pattern is the aperture's less the strip's,
//        G(φ) = ∫ e^{−jkx(1 − cos φ)}·e^{jky sin φ} dy
//               − ½(1 + cos φ)·e^{jkF(cos φ − 1)}·2 sin(kb/2·sin φ)/(k sin φ),
//    integrated here by Gauss–Kronrod (the aperture's y-form of the PO
//    integral, worked out by hand): the sidelobes rise.
TEST(TroughPo, AStripAcrossAUniformApertureTakesOneMinusBOverDSquaredAndItsPatternOff) {
  const double d = 20 * kLambda, w = 30 * kLambda, f = 0.4 * d, b = 2 * kLambda;
  const FeedPattern feed = UniformApertureFeed(RimAngle(d, f));
  TroughPoInputs in = Trough(d, w, f);
  const TroughPo open = Po(in, feed);
  in.feed_shadow_mm = b;
  const TroughPo blocked = Po(in, feed);
  EXPECT_NEAR(blocked.gain_dbi - open.gain_dbi, 20 * std::log10(1 - b / d), 1e-4);
  EXPECT_NEAR(blocked.feed_shadow_loss_db, -20 * std::log10(1 - b / d), 1e-4);
  ASSERT_TRUE(open.first_sidelobe_db && blocked.first_sidelobe_db);
  EXPECT_GT(*blocked.first_sidelobe_db, *open.first_sidelobe_db + 0.5);

  const auto field = [&](double phi) {
    const double c = std::cos(phi), s = std::sin(phi);
    const auto re = [&](double y) { return std::cos(k * (y * s - y * y / (4 * f) * (1 - c))); };
    const auto im = [&](double y) { return std::sin(k * (y * s - y * y / (4 * f) * (1 - c))); };
    const Complex reflector(Quad(re, -d / 2, d / 2), Quad(im, -d / 2, d / 2));
    const double strip = s == 0 ? b : 2 * std::sin(k * b / 2 * s) / (k * s);
    return reflector - (1 + c) / 2 * std::polar(1.0, k * f * (c - 1)) * strip;
  };
  int checked = 0;
  for (const PatternPoint& p : blocked.pattern) {
    if (std::abs(p.angle_deg) > 30) continue;
    const double expected = 10 * std::log10(std::norm(field(p.angle_deg * kPi / 180)) / (d * d));
    const double got = p.directivity_db - open.directivity_at_zero_db;
    if (expected < -40) continue;  // near a null the level is ill-conditioned
    EXPECT_NEAR(got, expected, 0.01) << p.angle_deg;
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

// 4. Struts: a = stations·n·w·(D/2 − h)/(D·W) from the rims, the gain
//    down by (1 − a)²; from the vertex they hide behind the feed's shadow.
TEST(TroughPo, StrutsTakeOneMinusTheirBlockedFractionSquared) {
  const double d = 1000, w = 2000, f = 350;
  const FeedPattern feed = Solved(DefaultScreenFeed(kLambda));
  const TroughPo bare = Po(Trough(d, w, f), feed);
  TroughPoInputs in = Trough(d, w, f);
  in.struts = {2, 5, 20, StrutAnchor::kRims};
  const TroughPo strutted = Po(in, feed);
  const double h = kLambda / 4;  // the default strip, λ/2 wide
  const double a = 5 * 2 * 20 * (d / 2 - h) / (d * w);
  EXPECT_NEAR(strutted.strut_blocked_fraction, a, 1e-12);
  EXPECT_NEAR(strutted.strut_loss_db, -20 * std::log10(1 - a), 1e-12);
  EXPECT_NEAR(bare.gain_dbi - strutted.gain_dbi, -20 * std::log10(1 - a), 1e-9);
  in.struts = {1, 5, 20, StrutAnchor::kVertex};
  EXPECT_EQ(Po(in, feed).strut_blocked_fraction, 0);  // 20 mm < 2h = 105.6 mm
}

// 5. Axial defocus δ: the path from the feed grows by δ·cos ψ, a phase
//    error whose loss is, to second order, k²δ²·Var_A(cos ψ) (the
//    variance weighted by the aperture amplitude A). The mean of ±δ
//    cancels the first-order change of the spillover and the space taper;
//    what remains is the phase's.
TEST(TroughPo, ASmallAxialDefocusLosesTheQuadraticPhaseErrorsShare) {
  const double d = 20 * kLambda, w = 20 * kLambda, f = 0.4 * d, q = 1.5;
  const FeedPattern feed = Solved(CosQFeed{q});
  const auto amplitude = [&](double y) {
    const double psi = 2 * std::atan(y / (2 * f));
    return std::pow(std::cos(psi), q) * std::cos(psi / 2);
  };
  const auto cosine = [&](double y) { return std::cos(2 * std::atan(y / (2 * f))); };
  const double norm = Quad(amplitude, 0, d / 2);
  const double mean = Quad([&](double y) { return amplitude(y) * cosine(y); }, 0, d / 2) / norm;
  const double square = Quad([&](double y) { return amplitude(y) * cosine(y) * cosine(y); }, 0, d / 2) / norm;
  for (const double delta : {0.05 * kLambda, 0.1 * kLambda}) {
    const double expected = k * k * delta * delta * (square - mean * mean);
    double kept = 0;
    for (const double sign : {1.0, -1.0}) {
      TroughPoInputs in = Trough(d, w, f);
      in.axial_displacement_mm = sign * delta;
      const TroughPo po = Po(in, feed);
      EXPECT_NEAR(po.peak_angle_deg, 0, 1e-6);
      kept += std::pow(10, -po.defocus_loss_db / 10) / 2;
    }
    std::printf("δ = %.2f λ: loss %.5f, quadratic phase error %.5f\n", delta / kLambda, 1 - kept, expected);
    EXPECT_NEAR(1 - kept, expected, 0.05 * expected) << delta;
  }
}

// 5b. A wide screen puts the feed's phase centre c behind its dipoles
//     (line_feed.h, PhaseCentreMm over the rim angle, a fit of the
//     pattern's phase alone): the trough's gain is then best with the
//     feed moved towards the vertex by c, which PO finds through its
//     currents.
TEST(TroughPo, TheBestAxialPlaceOfTheFeedPutsItsPhaseCentreOnTheFocalLine) {
  const double d = 60 * kLambda, f = 0.5 * d;
  const FeedPattern feed = Solved(ScreenFeed{kLambda / 4, 4 * kLambda});
  const double centre = std::get<double>(PhaseCentreMm(feed, RimAngle(d, f) * 180 / kPi));
  const auto loss = [&](double dx) {
    TroughPoInputs in = Trough(d, d, f);
    in.axial_displacement_mm = dx;
    return Po(in, feed).defocus_loss_db;
  };
  const double best = loss(-centre);
  EXPECT_LT(best, -0.1);  // a gain against the dipoles on the focal line
  EXPECT_LT(best, loss(-centre - 0.05 * kLambda));
  EXPECT_LT(best, loss(-centre + 0.05 * kLambda));
}

// 6. Lateral defocus dy: the path shrinks by dy·sin ψ, whose odd part
//    steers the beam; to first order the peak moves to
//        θ = −dy·∫A·y·sin ψ dy / ∫A·y² dy,
//    for a uniform aperture −(dy/F)·3(u₀ − atan u₀)/u₀³ (u₀ = D/4F), the
//    trough's beam deviation factor (0.78 at F/D 0.35, against 0.78 by
//    the usual rule for a dish, (1 + 0.36u₀²)/(1 + u₀²)).
TEST(TroughPo, ALateralDefocusSquintsTheBeamByTheBeamDeviationFactor) {
  const double d = 20 * kLambda, w = 20 * kLambda, f = 0.35 * d, dy = 0.1 * kLambda;
  const double u0 = d / (4 * f);
  const FeedPattern uniform = UniformApertureFeed(RimAngle(d, f));
  TroughPoInputs in = Trough(d, w, f);
  in.lateral_displacement_mm = dy;
  const TroughPo po = Po(in, uniform);
  const double factor = 3 * (u0 - std::atan(u0)) / (u0 * u0 * u0);
  EXPECT_NEAR(po.peak_angle_deg * kPi / 180, -factor * dy / f, 0.02 * factor * dy / f);
  EXPECT_GT(po.defocus_loss_db, 0);
  // A tapered feed: the integral form.
  const double q = 1.5;
  const FeedPattern tapered = Solved(CosQFeed{q});
  const auto amplitude = [&](double y) {
    const double psi = 2 * std::atan(y / (2 * f));
    return std::pow(std::cos(psi), q) * std::cos(psi / 2);
  };
  const double numerator = Quad([&](double y) { return amplitude(y) * y * std::sin(2 * std::atan(y / (2 * f))); }, 0, d / 2);
  const double denominator = Quad([&](double y) { return amplitude(y) * y * y; }, 0, d / 2);
  const double expected = -dy * numerator / denominator;
  EXPECT_NEAR(Po(in, tapered).peak_angle_deg * kPi / 180, expected, 0.02 * std::abs(expected));
}

// 7. The gain against F/D for a cos-q feed: refused where the rim reaches
//    90° (F/D ≤ 0.25), elsewhere the aperture model's gain
//        G ∝ (∫A dy)² / (F·∫cos^{2q}ψ dψ),
//    integrated here by Gauss–Kronrod, and its best F/D by golden section
//    over that integrand.
TEST(TroughPo, TheBestFocalRatioOfACosQFeedIsTheApertureModelsBest) {
  const double d = 10 * kLambda, w = 20 * kLambda, q = 2;
  const FeedPattern feed = Solved(CosQFeed{q});
  const auto curve = std::get<FocalRatioCurve>(GainAgainstFocalRatio(Trough(d, w, 0), feed));
  ASSERT_EQ(curve.points.size(), 81u);
  const double radiated = Quad([&](double psi) { return std::pow(std::cos(psi), 2 * q); }, -kPi / 2, kPi / 2);
  const auto gain_dbi = [&](double focal_ratio) {
    const double f = focal_ratio * d;
    const double field = 2 * Quad([&](double y) {
      const double psi = 2 * std::atan(y / (2 * f));
      return std::pow(std::cos(psi), q) * std::cos(psi / 2);
    }, 0, d / 2);
    // D₂(0) = k·(∫A)²/(F·∫g²), G = D₂·2W/λ.
    return 10 * std::log10(k * field * field / (f * radiated) * 2 * w / kLambda);
  };
  for (const FocalRatioPoint& p : curve.points) {
    if (p.focal_ratio <= 0.25 + 1e-12) {
      const auto* problem = std::get_if<TroughPoProblem>(&p.gain_dbi);
      ASSERT_NE(problem, nullptr) << p.focal_ratio;
      EXPECT_EQ(problem->kind, TroughPoProblemKind::kRimBehindFeed);
      EXPECT_EQ(problem->input, TroughPoInput::kFocalLength);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<double>(p.gain_dbi)) << p.focal_ratio;
    EXPECT_NEAR(std::get<double>(p.gain_dbi), gain_dbi(p.focal_ratio), 1e-6) << p.focal_ratio;
  }
  double low = 0.26, high = 1.0;
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  while (high - low > 1e-6) {
    const double a = high - ratio * (high - low), b = low + ratio * (high - low);
    (gain_dbi(a) > gain_dbi(b) ? high : low) = gain_dbi(a) > gain_dbi(b) ? b : a;
  }
  ASSERT_TRUE(curve.best_focal_ratio && curve.best_gain_dbi);
  std::printf("best F/D %.2f (golden section %.4f)\n", *curve.best_focal_ratio, low);
  EXPECT_NEAR(*curve.best_focal_ratio, low, 0.0051);
}

// 8. The key check: PO against the method of moments (trough_fullwave.h)
//    for the dipole-screen feed at D = 20 λ, F/D 0.35: the gain within
//    0.5 dB, the first sidelobe within 3 dB. And the reflector's reaction
//    on the feed (the vertex reflection) against the change of the power
//    the full-wave feed radiates, within 0.3 dB.
TEST(TroughPo, AtTwentyWavelengthsPhysicalOpticsMeetsFullWave) {
  // Under qemu the solve takes seconds; the bare line feed's case below
  // keeps one full-wave comparison running there.
  if (parcyl::test::UnderEmulator()) GTEST_SKIP() << "a 20 λ solve under the emulator";
  const double d = 20 * kLambda, f = 0.35 * d;
  const ScreenFeed screen = DefaultScreenFeed(kLambda);
  const auto full = std::get<FullWaveResult>(SolveTrough({d, 2 * d, kFrequency, f, screen}, 2, {}, {}));
  const FeedPattern feed = Solved(screen);
  const TroughPo po = Po(Trough(d, 2 * d, f), feed);
  ASSERT_TRUE(full.gain_dbi && full.first_sidelobe_db && po.first_sidelobe_db);
  std::printf("full wave %.3f dBi, sidelobe %.2f dB; PO %.3f dBi, sidelobe %.2f dB\n", *full.gain_dbi,
              *full.first_sidelobe_db, po.gain_dbi, *po.first_sidelobe_db);
  EXPECT_NEAR(po.gain_dbi, *full.gain_dbi, 0.5);
  EXPECT_NEAR(*po.first_sidelobe_db, *full.first_sidelobe_db, 3);
  const double full_reaction = 10 * std::log10(full.radiated_power_w_per_m / feed.solved->radiated_power_w_per_m);
  ASSERT_TRUE(po.feed_reaction_db);
  EXPECT_NEAR(*po.feed_reaction_db, full_reaction, 0.3);
}

// 8b. The bare line feed radiates as much backwards, into the beam's
//     direction, as at the reflector: its direct field interferes with the
//     beam, and the sidelobes hold it. Against the method of moments of the
//     same parabola and source (fullwave_solver.h) at 20 λ: the first
//     sidelobe within 0.1 dB (measured 0.01), the gain within 0.5 dB at
//     F/D 0.30 and 0.32, where the interference turns it by half a dB.
TEST(TroughPo, TheBareLineFeedsDirectFieldMeetsFullWave) {
  const double d = 20 * kLambda;
  const FeedPattern feed = Solved(DipoleRowFeed{});
  for (const double focal_ratio : {0.30, 0.32}) {
    if (parcyl::test::UnderEmulator() && focal_ratio > 0.3) break;
    const double f = focal_ratio * d;
    FullWaveModel model{{ParabolicArcForMesh(f, d, kLambda, kDefaultSegmentsPerWavelength)}, {{{f, 0}, 1.0}},
                        std::nullopt, kFrequency};
    FullWaveOptions options;
    options.aperture_mm = d;
    options.width_mm = 2 * d;
    const auto full = std::get<FullWaveResult>(SolveFullWave(model, options, 2, {}));
    const TroughPo po = Po(Trough(d, 2 * d, f), feed);
    ASSERT_TRUE(full.gain_dbi && full.first_sidelobe_db && po.first_sidelobe_db);
    EXPECT_NEAR(po.gain_dbi, *full.gain_dbi, 0.5) << focal_ratio;
    EXPECT_NEAR(*po.first_sidelobe_db, *full.first_sidelobe_db, 0.1) << focal_ratio;
  }
}

// 9. Every refusal names its input.
TEST(TroughPo, EveryInputOutOfItsRangeIsRefusedByName) {
  const FeedPattern screen = Solved(DefaultScreenFeed(kLambda));
  const FeedPattern cos_q = Solved(CosQFeed{1});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    TroughPoInputs in;
    const FeedPattern* feed;
    TroughPoProblemKind kind;
    TroughPoInput input;
  };
  const double d = 1000, w = 2000, f = 350;
  auto with = [&](auto change) {
    TroughPoInputs in = Trough(d, w, f);
    change(in);
    return in;
  };
  const Case cases[] = {
      {"D NaN", with([&](auto& i) { i.aperture_mm = nan; }), &screen, TroughPoProblemKind::kNotFinite, TroughPoInput::kAperture},
      {"D below λ", with([&](auto& i) { i.aperture_mm = 0.9 * kLambda; i.focal_length_mm = 0.35 * 0.9 * kLambda; }), &screen,
       TroughPoProblemKind::kOutOfRange, TroughPoInput::kAperture},
      {"W below λ/2", with([&](auto& i) { i.width_mm = 0.4 * kLambda; }), &screen, TroughPoProblemKind::kOutOfRange, TroughPoInput::kWidth},
      {"F/D below 0.1", with([&](auto& i) { i.focal_length_mm = 0.09 * d; }), &screen, TroughPoProblemKind::kOutOfRange,
       TroughPoInput::kFocalLength},
      {"dx beyond F/2", with([&](auto& i) { i.axial_displacement_mm = 0.6 * f; }), &screen, TroughPoProblemKind::kOutOfRange,
       TroughPoInput::kAxialDisplacement},
      {"dy beyond D/4", with([&](auto& i) { i.lateral_displacement_mm = -0.3 * d; }), &screen, TroughPoProblemKind::kOutOfRange,
       TroughPoInput::kLateralDisplacement},
      {"dy infinite", with([&](auto& i) { i.lateral_displacement_mm = std::numeric_limits<double>::infinity(); }), &screen,
       TroughPoProblemKind::kNotFinite, TroughPoInput::kLateralDisplacement},
      {"shadow wider than D", with([&](auto& i) { i.feed_shadow_mm = 1.1 * d; }), &screen, TroughPoProblemKind::kOutOfRange,
       TroughPoInput::kFeedShadow},
      {"9 struts a station", with([&](auto& i) { i.struts = {9, 1, 10}; }), &screen, TroughPoProblemKind::kOutOfRange,
       TroughPoInput::kStrutsPerStation},
      {"10,001 stations", with([&](auto& i) { i.struts = {1, 10'001, 1}; }), &screen, TroughPoProblemKind::kOutOfRange,
       TroughPoInput::kStrutStations},
      {"-1 stations", with([&](auto& i) { i.struts = {1, -1, 1}; }), &screen, TroughPoProblemKind::kOutOfRange,
       TroughPoInput::kStrutStations},
      {"strut wider than D/10", with([&](auto& i) { i.struts = {2, 1, 0.11 * d}; }), &screen, TroughPoProblemKind::kOutOfRange,
       TroughPoInput::kStrutWidth},
      {"struts hiding over half", with([&](auto& i) { i.struts = {8, 100, 0.1 * d}; }), &screen, TroughPoProblemKind::kOutOfRange,
       TroughPoInput::kStrutWidth},
      {"cos-q at F/D 0.25", with([&](auto& i) { i.focal_length_mm = 0.25 * d; }), &cos_q, TroughPoProblemKind::kRimBehindFeed,
       TroughPoInput::kFocalLength},
      {"feed against the vertex", with([&](auto& i) { i.aperture_mm = 2 * kLambda; i.focal_length_mm = 0.2 * 2 * kLambda; }), &screen,
       TroughPoProblemKind::kFeedNearReflector, TroughPoInput::kFocalLength},
  };
  for (const Case& c : cases) {
    const auto solved = SolveTroughPo(c.in, *c.feed);
    const auto* problem = std::get_if<TroughPoProblem>(&solved);
    ASSERT_NE(problem, nullptr) << c.name;
    EXPECT_EQ(problem->kind, c.kind) << c.name;
    EXPECT_EQ(problem->input, c.input) << c.name;
  }
}

// 10. Every feed, displaced and strutted, gives finite figures and a
//     pattern over the circle in increasing angles.
TEST(TroughPo, EveryFeedGivesFiniteFiguresAndAPatternRoundTheCircle) {
  const LineFeed feeds[] = {CosQFeed{1}, DipoleRowFeed{}, DefaultScreenFeed(kLambda), DefaultCornerFeed(kLambda),
                            MeasuredFeed{{{-90, -12, 0}, {0, 0, 0}, {90, -12, 0}}, 0}};
  for (const LineFeed& feed : feeds) {
    const FeedPattern pattern = Solved(feed);
    TroughPoInputs in = Trough(1000, 2000, 400);
    in.axial_displacement_mm = 20;
    in.lateral_displacement_mm = -15;
    in.struts = {2, 3, 10, StrutAnchor::kRims};
    const TroughPo po = Po(in, pattern);
    EXPECT_TRUE(std::isfinite(po.gain_dbi));
    // A displaced feed may gain (its phase centre off the focal line, or
    // less spill): the loss is only finite, of either sign.
    EXPECT_TRUE(std::isfinite(po.defocus_loss_db));
    ASSERT_GE(po.pattern.size(), 360u);
    EXPECT_GE(po.pattern.front().angle_deg, -180);
    EXPECT_LT(po.pattern.back().angle_deg, 180);
    for (std::size_t i = 1; i < po.pattern.size(); ++i) {
      ASSERT_GT(po.pattern[i].angle_deg, po.pattern[i - 1].angle_deg);
      ASSERT_TRUE(std::isfinite(po.pattern[i].directivity_db));
    }
    const auto curve = GainAgainstFocalRatio(in, pattern);
    ASSERT_TRUE(std::holds_alternative<FocalRatioCurve>(curve));
    EXPECT_TRUE(std::get<FocalRatioCurve>(curve).best_focal_ratio);
  }
}

}  // namespace
}  // namespace parcyl::design

namespace parcyl::design {
namespace {

// The levels at the caller's angles: for a cos-q feed on the focal line,
// the aperture model's pattern (pattern.h, an independent integral of the
// same aperture field) within the main lobe, near it in the sidelobes, 0 dB
// at the peak, and the solve's own pattern points where they coincide.
TEST(TroughPoLevels, ACosQFeedsLevelsAreTheApertureModelsNearTheBeam) {
  const double d = 1000, w = 2000, f = 350, taper = 10;
  const EstimateInputs inputs{d, w, kFrequency, f, taper};
  const auto e = std::get<DesignEstimates>(EstimateDesign(inputs));
  const auto aperture = std::get<LineAperture>(ProfilePlaneAperture(inputs));
  const auto feed = std::get<FeedPattern>(SolveFeedPattern(CosQFeed{e.feed.feed_exponent}, kFrequency, 1, {}));
  const TroughPoInputs in = Trough(d, w, f);
  const TroughPo po = Po(in, feed);
  const std::vector<double> angles{-20, -12, -6, -3, 0, 2.5, 5, 10, 15};
  const auto levels = TroughPoLevelsDb(in, feed, po, angles);
  ASSERT_TRUE(std::holds_alternative<std::vector<double>>(levels));
  const auto& db = std::get<std::vector<double>>(levels);
  ASSERT_EQ(db.size(), angles.size());
  for (std::size_t i = 0; i < angles.size(); ++i) {
    SCOPED_TRACE(angles[i]);
    // In the main lobe the two integrals differ by the curved surface's
    // obliquity, hundredths of a dB; in the sidelobes (−21 to −29 dB
    // here) PO also holds the feed's own direct field, which the aperture
    // model leaves out: some dB.
    EXPECT_NEAR(db[i], PowerDb(aperture, angles[i]), std::abs(angles[i]) <= 6 ? 0.05 : 3);
  }
  EXPECT_NEAR(db[4], 0, 1e-9);
  const auto at_points = TroughPoLevelsDb(in, feed, po, std::vector<double>{po.pattern[7].angle_deg, po.pattern[200].angle_deg});
  ASSERT_TRUE(std::holds_alternative<std::vector<double>>(at_points));
  EXPECT_NEAR(std::get<std::vector<double>>(at_points)[0], po.pattern[7].directivity_db - po.peak_directivity_db, 1e-9);
  EXPECT_NEAR(std::get<std::vector<double>>(at_points)[1], po.pattern[200].directivity_db - po.peak_directivity_db, 1e-9);
}

TEST(TroughPoLevels, AnInputOutOfRangeIsRefusedAsBySolveTroughPo) {
  const auto feed = Solved(DefaultScreenFeed(kLambda));
  const TroughPo po = Po(Trough(1000, 2000, 350), feed);
  TroughPoInputs far = Trough(1000, 2000, 350);
  far.lateral_displacement_mm = 400;
  const auto refused = TroughPoLevelsDb(far, feed, po, std::vector<double>{0});
  ASSERT_TRUE(std::holds_alternative<TroughPoProblem>(refused));
  EXPECT_EQ(std::get<TroughPoProblem>(refused).input, TroughPoInput::kLateralDisplacement);
}

}  // namespace
}  // namespace parcyl::design
