// Physical optics of the trough with E across the focal line (trough_po.h,
// steps T1–T10) against closed forms and independent integrals: the same
// figures on the axis as with E along it for one pattern, the pattern off
// the axis shaped by the obliquity of the observation direction, the
// strip's blockage, the spill of the dipoles' cos ψ; and the full-wave
// solutions (fullwave_solver.h, TEz) of the same troughs with the dipoles
// across bare and before their strip, and with the slot.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <optional>
#include <variant>
#include <vector>

#include "parcyl/design/estimates.h"
#include "parcyl/design/fullwave_mesh.h"
#include "parcyl/design/trough_fullwave.h"
#include "parcyl/design/trough_po.h"
#include "support/emulator.h"
#include "trough_po_support.h"

namespace parcyl::design {
namespace {

using Complex = std::complex<double>;
using test::Po;
using test::Quad;
using test::RimAngle;
using test::Trough;
constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180;
constexpr double kFrequency = 1420;  // MHz
const double kLambda = WavelengthMm(kFrequency);
const double k = 2 * kPi / kLambda;
constexpr FieldPolarization kAcross = FieldPolarization::kEAcross;

FeedPattern Solved(const LineFeed& feed) { return test::Solved(feed, kFrequency); }

double Db(double ratio) { return 10 * std::log10(ratio); }

// 1. A cos-q pattern on the focal line, given once with E along and once
//    across: at φ = 0 the TEz obliquity (ρ̂·n̂)·dl/dy is 1 and TMz's
//    cos θᵢ·dl/dy is 1, so both fields are the same aperture integral (of
//    opposite sign, the reflection's) and the pattern has no direct field
//    there: every figure of the aperture and the gain agree to rounding.
//    A pattern does not say which current makes it: no reaction across.
TEST(TroughPoAcross, OnTheAxisACosQPatternGivesTheSameFiguresInEitherPolarisation) {
  struct Case {
    double d, w, f_mhz, focal_ratio, exponent;
  };
  for (const Case c :
       {Case{1000, 2000, 1296, 4.0 / 11, 1.7}, Case{3000, 2000, 10000, 0.5, 4}, Case{600, 900, 2400, 0.3, 0.8}}) {
    SCOPED_TRACE(c.d);
    const auto along = std::get<FeedPattern>(SolveFeedPattern(CosQFeed{c.exponent}, c.f_mhz, 1, {}));
    const auto across = std::get<FeedPattern>(SolveFeedPattern(CosQFeed{c.exponent, kAcross}, c.f_mhz, 1, {}));
    const TroughPoInputs in = Trough(c.d, c.w, c.focal_ratio * c.d);
    const TroughPo tm = Po(in, along);
    const TroughPo te = Po(in, across);
    EXPECT_NEAR(te.directivity_at_zero_db, tm.directivity_at_zero_db, 1e-12);
    EXPECT_NEAR(te.gain_dbi, tm.gain_dbi, 1e-9);
    EXPECT_NEAR(te.peak_angle_deg, 0, 1e-6);
    EXPECT_NEAR(te.spillover_efficiency, tm.spillover_efficiency, 1e-15);
    EXPECT_NEAR(te.taper_efficiency, tm.taper_efficiency, 1e-12);
    EXPECT_NEAR(te.phase_efficiency, tm.phase_efficiency, 1e-12);
    EXPECT_NEAR(te.normal_tolerance.mean_weight, tm.normal_tolerance.mean_weight, 1e-12);
    EXPECT_NEAR(te.axial_tolerance.mean_weight, tm.axial_tolerance.mean_weight, 1e-12);
    EXPECT_EQ(te.feed_shadow_loss_db, 0);
    EXPECT_FALSE(te.feed_reaction_db);
  }
}

// 2. Off the axis the two differ by the obliquity alone. For a cos-q feed
//    on the focal line R = F + x and 1/√R = cos(ψ/2)/√F, so with
//    A(y) = cos^q ψ·cos(ψ/2) the levels against the peak are (|φ| < 90°,
//    where the pattern sends nothing forward)
//        TMz: |∫A·e^{jk(x(cos φ − 1) + y·sin φ)} dy|² / (∫A dy)²,
//        TEz: the same with (cos φ − y·sin φ/2F) under the integral,
//    integrated here by Gauss–Kronrod.
TEST(TroughPoAcross, OffTheAxisTheObliquityOfTheObservationDirectionShapesThePattern) {
  const double d = 20 * kLambda, w = 20 * kLambda, f = 0.4 * d, q = 1.5;
  const TroughPoInputs in = Trough(d, w, f);
  const auto amplitude = [&](double y) {
    const double psi = 2 * std::atan(y / (2 * f));
    return std::pow(std::cos(psi), q) * std::cos(psi / 2);
  };
  const double on_axis = Quad(amplitude, -d / 2, d / 2);
  const auto level = [&](double phi, bool across) {
    const double c = std::cos(phi), s = std::sin(phi);
    const auto term = [&](double y, bool imaginary) {
      const double oblique = across ? c - y * s / (2 * f) : 1;
      const double phase = k * (y * y / (4 * f) * (c - 1) + y * s);
      return oblique * amplitude(y) * (imaginary ? std::sin(phase) : std::cos(phase));
    };
    const Complex field(Quad([&](double y) { return term(y, false); }, -d / 2, d / 2),
                        Quad([&](double y) { return term(y, true); }, -d / 2, d / 2));
    return Db(std::norm(field) / (on_axis * on_axis));
  };
  const std::vector<double> angles{-60, -30, -12, -5, -2, 0, 1, 3, 8, 20, 45, 80};
  for (const FieldPolarization polarization : {FieldPolarization::kEAlong, kAcross}) {
    const bool across = polarization == kAcross;
    const FeedPattern feed = Solved(CosQFeed{q, polarization});
    const TroughPo po = Po(in, feed);
    const auto levels = std::get<std::vector<double>>(TroughPoLevelsDb(in, feed, po, angles));
    for (std::size_t i = 0; i < angles.size(); ++i) {
      SCOPED_TRACE(angles[i]);
      const double expected = level(angles[i] * kDegree, across);
      if (expected < -50) continue;  // near a null the level is ill-conditioned
      EXPECT_NEAR(levels[i], expected, 0.01) << (across ? "across" : "along");
    }
  }
  // The obliquity's weight far off the axis: cos φ at the vertex.
  EXPECT_GT(level(45 * kDegree, false) - level(45 * kDegree, true), 1.0);
}

// 3. A strip of width b across a uniform aperture, E across: the gain falls
//    by (1 − b/D)² (the blocked share is taken off the same aperture field
//    as in TMz), and the pattern is the aperture's with the TEz obliquity
//    less the strip's with Huygens' ½(1 + cos φ):
//        G(φ) = ∫(cos φ − y·sin φ/2F)·e^{−jkx(1 − cos φ)}·e^{jky sin φ} dy
//               − ½(1 + cos φ)·e^{jkF(cos φ − 1)}·2 sin(kb/2·sin φ)/(k sin φ).
TEST(TroughPoAcross, AStripAcrossAUniformApertureTakesOneMinusBOverDSquared) {
  const double d = 20 * kLambda, w = 30 * kLambda, f = 0.4 * d, b = 2 * kLambda;
  const FeedPattern feed = test::UniformApertureFeed(RimAngle(d, f), kFrequency, kAcross);
  TroughPoInputs in = Trough(d, w, f);
  const TroughPo open = Po(in, feed);
  EXPECT_NEAR(open.gain_dbi, Db(4 * kPi * d * w / (kLambda * kLambda)), 0.002);
  EXPECT_NEAR(open.taper_efficiency, 1, 1e-6);
  in.feed_shadow_mm = b;
  const TroughPo blocked = Po(in, feed);
  EXPECT_NEAR(blocked.gain_dbi - open.gain_dbi, 20 * std::log10(1 - b / d), 1e-4);
  EXPECT_NEAR(blocked.feed_shadow_loss_db, -20 * std::log10(1 - b / d), 1e-4);

  const auto field = [&](double phi) {
    const double c = std::cos(phi), s = std::sin(phi);
    const auto part = [&](double y, bool imaginary) {
      const double phase = k * (y * s - y * y / (4 * f) * (1 - c));
      return (c - y * s / (2 * f)) * (imaginary ? std::sin(phase) : std::cos(phase));
    };
    const Complex reflector(Quad([&](double y) { return part(y, false); }, -d / 2, d / 2),
                            Quad([&](double y) { return part(y, true); }, -d / 2, d / 2));
    const double strip = s == 0 ? b : 2 * std::sin(k * b / 2 * s) / (k * s);
    return reflector - (1 + c) / 2 * std::polar(1.0, k * f * (c - 1)) * strip;
  };
  int checked = 0;
  for (const PatternPoint& p : blocked.pattern) {
    if (std::abs(p.angle_deg) > 30) continue;
    const double expected = Db(std::norm(field(p.angle_deg * kDegree)) / (d * d));
    if (expected < -40) continue;
    EXPECT_NEAR(p.directivity_db - open.directivity_at_zero_db, expected, 0.01) << p.angle_deg;
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

// 4. The dipoles across radiate as cos ψ: the share of their power within
//    the rims ±ψ₀ is (2ψ₀ + sin 2ψ₀)/2π, where along the focal line (1 all
//    round) it is ψ₀/π.
TEST(TroughPoAcross, TheDipolesAcrossSpillTheClosedFormShare) {
  for (const double focal_ratio : {0.25, 0.35, 0.6}) {
    const double d = 1000, f = focal_ratio * d, rim = RimAngle(d, f);
    const TroughPo across = Po(Trough(d, 2000, f), Solved(DipoleRowFeed{kAcross}));
    const TroughPo along = Po(Trough(d, 2000, f), Solved(DipoleRowFeed{}));
    EXPECT_NEAR(across.spillover_efficiency, (2 * rim + std::sin(2 * rim)) / (2 * kPi), 1e-12) << focal_ratio;
    EXPECT_NEAR(along.spillover_efficiency, rim / kPi, 1e-12) << focal_ratio;
  }
}

struct Comparison {
  double gain_db;        // PO − full wave
  double width_deg;      // −3 dB width, PO − full wave
  double sidelobe_db;    // first sidelobe, PO − full wave
  double full_reaction_db;  // full wave's power against the feed's alone
  std::optional<double> reaction_db;  // PO's step T10
};

Comparison Compare(const TroughPo& po, const FullWaveResult& full, double feed_power_w_per_m) {
  EXPECT_TRUE(full.gain_dbi && full.half_power_width_deg && full.first_sidelobe_db);
  EXPECT_TRUE(po.half_power_width_deg && po.first_sidelobe_db);
  if (!full.gain_dbi || !full.half_power_width_deg || !full.first_sidelobe_db || !po.half_power_width_deg ||
      !po.first_sidelobe_db) {
    return {};
  }
  const Comparison c{po.gain_dbi - *full.gain_dbi, *po.half_power_width_deg - *full.half_power_width_deg,
                     *po.first_sidelobe_db - *full.first_sidelobe_db,
                     Db(full.radiated_power_w_per_m / feed_power_w_per_m), po.feed_reaction_db};
  std::printf("gain %+.3f dB, width %+.3f°, sidelobe %+.2f dB; reaction full wave %+.2f dB, PO %+.2f dB\n", c.gain_db,
              c.width_deg, c.sidelobe_db, c.full_reaction_db, c.reaction_db.value_or(0));
  return c;
}

// The trough of aperture d and focal length f with `feed`'s full-wave
// model (line_feed.h, FeedModel) before it, solved.
FullWaveResult SolveWithFeed(const LineFeed& feed, double d, double f) {
  FullWaveModel model = FeedModel(feed, f, kFrequency);
  model.conductors.insert(model.conductors.begin(), ParabolicArcForMesh(f, d, kLambda, kDefaultSegmentsPerWavelength));
  FullWaveOptions options;
  options.aperture_mm = d;
  options.width_mm = 2 * d;
  auto solved = SolveFullWave(model, options, 2, {});
  if (const auto* problem = std::get_if<FullWaveProblem>(&solved)) {
    ADD_FAILURE() << "full-wave problem " << static_cast<int>(problem->kind);
    return {};
  }
  return std::move(std::get<FullWaveResult>(solved));
}

// 5. The bare dipoles across (no conductors): PO's one bounce holds the
//    field (the direct field's interference with the beam is in the first
//    sidelobe, within 0.07 dB of full wave's at 20 λ over F/D 0.30 to
//    0.45, the −3 dB width within 0.014°), and the gain differs from full
//    wave's by full wave's own change of the feed's power, which step T10
//    gives within 0.04 dB: the standing wave between dipoles and vertex,
//    twice as strong as along (their cos ψ sends all their directivity of
//    2 to the vertex). At F/D 0.33 the gain is furthest below (−1.08 dB).
//    The dipole line of 1 A alone radiates (kη/16π)·∫cos²ψ dψ = kη/16.
TEST(TroughPoAcross, TheBareDipolesAcrossMeetFullWave) {
  const double d = 20 * kLambda;
  const LineFeed line = DipoleRowFeed{kAcross};
  const FeedPattern feed = Solved(line);
  const double alone = 2 * kPi / (kLambda / 1000) * kFreeSpaceImpedanceOhm / 16;
  for (const double focal_ratio : {0.30, 0.33}) {
    if (parcyl::test::UnderEmulator() && focal_ratio > 0.3) break;
    SCOPED_TRACE(focal_ratio);
    const double f = focal_ratio * d;
    const Comparison c = Compare(Po(Trough(d, 2 * d, f), feed), SolveWithFeed(line, d, f), alone);
    EXPECT_NEAR(c.sidelobe_db, 0, 0.1);
    EXPECT_NEAR(c.width_deg, 0, 0.02);
    EXPECT_NEAR(c.gain_db, 0, 1.1);
    EXPECT_NEAR(c.gain_db, c.full_reaction_db, 0.05);
    ASSERT_TRUE(c.reaction_db);
    EXPECT_NEAR(*c.reaction_db, c.full_reaction_db, 0.05);
  }
}

// 6. The slot (a magnetic line λ/50 before its wall of width λ on the
//    focal line): measured over F/D 0.30 to 0.45 at 20 λ, PO's gain −0.95
//    to +0.38 dB from full wave's, the −3 dB width within 0.23°, the first
//    sidelobe within 3.3 dB, the reaction within 0.84 dB. A magnetic line
//    reacts with the opposite sign to an electric current (step T10): at
//    F/D 0.30 full wave's feed gives 1.2 dB more power, PO 1.4 dB more,
//    which a sign taken from the dipoles would turn into 2.0 dB less. At
//    0.30 PO's gain is below full wave's, at 0.34 above.
TEST(TroughPoAcross, TheSlotFeedMeetsFullWaveAndReactsAsAMagneticLine) {
  if (parcyl::test::UnderEmulator()) GTEST_SKIP() << "20 λ solves under the emulator";
  const double d = 20 * kLambda;
  const LineFeed slot = DefaultSlotFeed(kLambda);
  const FeedPattern feed = Solved(slot);
  for (const double focal_ratio : {0.30, 0.34}) {
    SCOPED_TRACE(focal_ratio);
    const double f = focal_ratio * d;
    const Comparison c =
        Compare(Po(Trough(d, 2 * d, f), feed), SolveWithFeed(slot, d, f), feed.solved->radiated_power_w_per_m);
    EXPECT_GE(c.gain_db, -1.0);
    EXPECT_LE(c.gain_db, 0.43);
    EXPECT_NEAR(c.width_deg, 0, 0.25);
    EXPECT_NEAR(c.sidelobe_db, 0, 3.5);
    ASSERT_TRUE(c.reaction_db);
    EXPECT_NEAR(*c.reaction_db, c.full_reaction_db, 0.9);
    EXPECT_GT(*c.reaction_db * c.full_reaction_db, 0);
  }
}

// 7. The dipole-screen across (trough_fullwave.h, SolveTrough), measured
//    over F/D 0.30 to 0.45 in steps of 0.01 (trough_po.h, "How far to
//    trust it"): PO's gain −0.35 to +0.06 dB from full wave's at 20 λ,
//    −0.21 to +0.07 at 40 λ; the −3 dB width within 0.17° and 0.06°; the
//    first sidelobe −6.6 to +4.9 dB and −4.4 to +1.2 dB (the λ/2 strip is
//    a near-resonant scatterer across its width, and the sidelobes lie at
//    −14 to −29 dB); the reaction within 0.70 and 0.40 dB where given.
//    Here the F/D of the largest differences of the sidelobe, 0.35 and
//    0.42 at 20 λ, 0.41 at 40 λ.
TEST(TroughPoAcross, TheDipoleScreenAcrossMeetsFullWave) {
  if (parcyl::test::UnderEmulator()) GTEST_SKIP() << "20 and 40 λ solves under the emulator";
  const ScreenFeed screen{kLambda / 4, kLambda / 2, kAcross};
  const FeedPattern feed = Solved(screen);
  struct Case {
    double size, focal_ratio, gain_low, gain_high, width, sidelobe, reaction;
  };
  for (const Case c : {Case{20, 0.35, -0.40, 0.11, 0.20, 7.0, 0.75}, Case{20, 0.42, -0.40, 0.11, 0.20, 7.0, 0.75},
                       Case{40, 0.41, -0.25, 0.12, 0.07, 4.6, 0.45}}) {
    SCOPED_TRACE(testing::Message() << c.size << " λ, F/D " << c.focal_ratio);
    const double d = c.size * kLambda, f = c.focal_ratio * d;
    const auto full = SolveTrough({d, 2 * d, kFrequency, f, screen}, 2, {}, {});
    ASSERT_TRUE(std::holds_alternative<FullWaveResult>(full));
    const Comparison r = Compare(Po(Trough(d, 2 * d, f), feed), std::get<FullWaveResult>(full),
                                 feed.solved->radiated_power_w_per_m);
    EXPECT_GE(r.gain_db, c.gain_low);
    EXPECT_LE(r.gain_db, c.gain_high);
    EXPECT_NEAR(r.width_deg, 0, c.width);
    EXPECT_NEAR(r.sidelobe_db, 0, c.sidelobe);
    if (r.reaction_db) {
      EXPECT_NEAR(*r.reaction_db, r.full_reaction_db, c.reaction);
    }
  }
}

// 8. Every feed across, displaced and strutted, gives finite figures and a
//    pattern over the circle in increasing angles; a pattern (cos-q,
//    measured) has no reaction across.
TEST(TroughPoAcross, EveryFeedAcrossGivesFiniteFiguresAndAPatternRoundTheCircle) {
  ScreenFeed screen = DefaultScreenFeed(kLambda);
  screen.polarization = kAcross;
  CornerFeed corner = DefaultCornerFeed(kLambda);
  corner.polarization = kAcross;
  const LineFeed feeds[] = {CosQFeed{1, kAcross},
                            DipoleRowFeed{kAcross},
                            screen,
                            corner,
                            MeasuredFeed{{{-90, -12, 0}, {0, 0, 0}, {90, -12, 0}}, 0, kAcross},
                            DefaultSlotFeed(kLambda)};
  for (const LineFeed& feed : feeds) {
    SCOPED_TRACE(feed.index());
    const FeedPattern pattern = Solved(feed);
    TroughPoInputs in = Trough(1000, 2000, 400);
    in.axial_displacement_mm = 20;
    in.lateral_displacement_mm = -15;
    in.struts = {2, 3, 10, StrutAnchor::kRims};
    const TroughPo po = Po(in, pattern);
    EXPECT_TRUE(std::isfinite(po.gain_dbi));
    EXPECT_TRUE(std::isfinite(po.defocus_loss_db));
    EXPECT_GT(po.peak_angle_deg, 0);  // the feed below the axis squints the beam up
    if (std::holds_alternative<CosQFeed>(feed) || std::holds_alternative<MeasuredFeed>(feed)) {
      EXPECT_FALSE(po.feed_reaction_db);
    }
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
