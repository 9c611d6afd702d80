// The feed taper and the efficiencies, against the tests' own integration.
#include "parcyl/design/illumination.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "parcyl/design/estimates.h"
#include "simpson.h"

namespace parcyl::design {
namespace {

using std::numbers::pi;
using test::Simpson;

// The aperture D in millimetres, shared by every case; each focal length is the F/D ratio times D.
constexpr double kAperture = 1000;  // mm

EstimateInputs Inputs(double focal_ratio, double taper_db) {
  return {kAperture, 2000, 1296, focal_ratio * kAperture, taper_db};
}

// The test's own reading of the model.
struct Model {
  double rim;       // ψ₀, rad
  double exponent;  // q
};

Model ModelOf(double focal_ratio, double taper_db) {
  // The rim half-angle seen from the focus is 2·atan(D/(4F)). For F/D 0.3 that is 2·atan(0.833) ≈
  // 79.6°.
  const double rim = 2 * std::atan(1 / (4 * focal_ratio));
  // T = −20·lg(cos^q ψ₀ · cos(ψ₀/2)), solved for q.
  const double exponent = (taper_db / -20 - std::log10(std::cos(rim / 2))) / std::log10(std::cos(rim));
  return {rim, exponent};
}

const double kTapers[] = {3, 6, 10, 15, 20};
// Every ratio keeps the rim below 90°, since F/D 0.25 already reaches it. 4/11 is the same F/D as
// the worked example in line_feed_test, which uses 4000/11 mm over a 1000 mm aperture.
const double kFocalRatios[] = {0.3, 4.0 / 11, 0.6};

TEST(Illumination, FeedExponentGivesBackTheEdgeTaper) {
  for (const double ratio : kFocalRatios) {
    for (const double taper : kTapers) {
      SCOPED_TRACE(testing::Message() << "F/D " << ratio << ", T " << taper);
      const auto solved = SolveFeedTaper(Inputs(ratio, taper));
      ASSERT_TRUE(std::holds_alternative<FeedTaper>(solved));
      const FeedTaper& feed = std::get<FeedTaper>(solved);
      // The same rim formula as ModelOf, written as (D/2)/(2F).
      const double rim = 2 * std::atan(kAperture / 2 / (2 * ratio * kAperture));
      EXPECT_NEAR(feed.rim_angle_deg, rim * 180 / pi, 1e-12);
      const double edge = std::pow(std::cos(rim), feed.feed_exponent) * std::cos(rim / 2);
      EXPECT_NEAR(-20 * std::log10(edge), taper, 1e-12);
      EXPECT_NEAR(feed.space_taper_db, -20 * std::log10(std::cos(rim / 2)), 1e-12);
      // The edge of the library's own A(y) is the same taper.
      const double a_edge = ApertureAmplitude(kAperture / 2, ratio * kAperture, feed.feed_exponent);
      // Dividing by A(0) cancels whatever normalisation ApertureAmplitude uses, so only the
      // edge-to-centre ratio is checked.
      EXPECT_NEAR(-20 * std::log10(a_edge / ApertureAmplitude(0, ratio * kAperture, feed.feed_exponent)), taper, 1e-12);
    }
  }
}

TEST(Illumination, EfficienciesMatchSimpsonIntegration) {
  constexpr int kIntervals = 20000;
  for (const double ratio : kFocalRatios) {
    for (const double taper : kTapers) {
      SCOPED_TRACE(testing::Message() << "F/D " << ratio << ", T " << taper);
      const Model m = ModelOf(ratio, taper);
      const double focal = ratio * kAperture;
      // The aperture amplitude at height y: the feed's cos^q ψ times the space taper cos(ψ/2),
      // with ψ = 2·atan(y/(2F)) being the ray angle at the focus.
      const auto a = [&](double y) {
        const double psi = 2 * std::atan(y / (2 * focal));
        return std::pow(std::cos(psi), m.exponent) * std::cos(psi / 2);
      };
      const double integral = Simpson(a, -kAperture / 2, kAperture / 2, kIntervals);
      const double power = Simpson([&](double y) { return a(y) * a(y); }, -kAperture / 2, kAperture / 2, kIntervals);
      // The taper efficiency is (∫a)²/(D·∫a²). By Cauchy–Schwarz it is at most 1, and it equals 1
      // only for uniform illumination.
      const double taper_efficiency = integral * integral / (kAperture * power);

      const auto g2 = [&](double psi) { return std::pow(std::cos(psi), 2 * m.exponent); };
      // The feed power caught between ±ψ₀ is the numerator of the spillover efficiency. The
      // denominator is everything the cos^q feed radiates into its front half.
      const double met = Simpson(g2, -m.rim, m.rim, kIntervals);
      // ∫ cos^{2q} ψ over |ψ| < 90° = 2∫₀^{π/2} sin^{2q} x dx; with x = t⁴ the
      // root-like start of sin^{2q} becomes smooth enough for Simpson.
      const double radiated = 2 * Simpson([&](double t) { return 4 * t * t * t * std::pow(std::sin(t * t * t * t), 2 * m.exponent); },
                                          0, std::pow(pi / 2, 0.25), kIntervals);
      const double spillover_efficiency = met / radiated;

      // SpilloverEfficiency takes the rim angle in degrees, hence the conversion.
      EXPECT_NEAR(SpilloverEfficiency(m.exponent, m.rim * 180 / pi), spillover_efficiency, 1e-9);
      const auto estimates = EstimateDesign(Inputs(ratio, taper));
      ASSERT_TRUE(std::holds_alternative<DesignEstimates>(estimates));
      const DesignEstimates& e = std::get<DesignEstimates>(estimates);
      EXPECT_NEAR(e.taper_efficiency, taper_efficiency, 1e-9);
      EXPECT_NEAR(e.spillover_efficiency, spillover_efficiency, 1e-9);
      // The aperture efficiency must be exactly the product of the two, so this checks that
      // EstimateDesign combines them.
      EXPECT_NEAR(e.aperture_efficiency, taper_efficiency * spillover_efficiency, 1e-9);
    }
  }
}

TEST(Illumination, TaperNoMoreThanTheSpaceTaperIsAProblem) {
  const double ratio = 4.0 / 11;
  const double rim = 2 * std::atan(1 / (4 * ratio));
  const double space = -20 * std::log10(std::cos(rim / 2));
  // These cases cover a taper equal to the space taper, just under it, and half of it. Each would
  // need q ≤ 0.
  for (const double taper : {space, space - 0.5, 0.5 * space}) {
    SCOPED_TRACE(taper);
    const auto solved = SolveFeedTaper(Inputs(ratio, taper));
    ASSERT_TRUE(std::holds_alternative<EstimateProblem>(solved));
    const EstimateProblem& problem = std::get<EstimateProblem>(solved);
    EXPECT_EQ(problem.kind, EstimateProblemKind::kTaperWithinSpaceTaper);
    ASSERT_TRUE(problem.space_taper_db && problem.rim_angle_deg);
    EXPECT_NEAR(*problem.space_taper_db, space, 1e-12);
    EXPECT_NEAR(*problem.rim_angle_deg, rim * 180 / pi, 1e-12);
  }
  // A taper only 1e-9 dB above the space taper is accepted, so the refusal boundary is inclusive
  // of equality only.
  EXPECT_TRUE(std::holds_alternative<FeedTaper>(SolveFeedTaper(Inputs(ratio, space + 1e-9))));
}

TEST(Illumination, RimAtOrBehindTheFeedIsAProblem) {
  // F/D = 0.25 puts the rim at exactly 90°; a shallower focus beyond it.
  for (const double ratio : {0.25, 0.2, 0.1}) {
    SCOPED_TRACE(ratio);
    const auto solved = SolveFeedTaper(Inputs(ratio, 10));
    ASSERT_TRUE(std::holds_alternative<EstimateProblem>(solved));
    const EstimateProblem& problem = std::get<EstimateProblem>(solved);
    EXPECT_EQ(problem.kind, EstimateProblemKind::kRimBehindFeed);
    ASSERT_TRUE(problem.rim_angle_deg);
    EXPECT_GE(*problem.rim_angle_deg, 90 - 1e-12);
  }
}

TEST(Illumination, EveryInputMustBeFinitePositive) {
  struct Case {
    ReflectorInput input;
    EstimateInputs inputs;
  };
  const EstimateInputs good = Inputs(0.4, 10);
  // The helper copies the good inputs and overwrites one member through a pointer-to-member, so
  // each case breaks exactly one input.
  auto with = [&good](auto member, double value) { EstimateInputs i = good; i.*member = value; return i; };
  const Case cases[] = {
      {ReflectorInput::kAperture, with(&EstimateInputs::aperture_mm, 0)},
      {ReflectorInput::kWidth, with(&EstimateInputs::width_mm, -2000)},
      {ReflectorInput::kFrequency, with(&EstimateInputs::frequency_mhz, std::nan(""))},
      {ReflectorInput::kFocalLength, with(&EstimateInputs::focal_length_mm, INFINITY)},
      {ReflectorInput::kEdgeTaper, with(&EstimateInputs::edge_taper_db, 0)},
  };
  for (const Case& c : cases) {
    // The enum is traced as an int so a failing case can be identified.
    SCOPED_TRACE(static_cast<int>(c.input));
    const auto result = SolveFeedTaper(c.inputs);
    ASSERT_TRUE(std::holds_alternative<EstimateProblem>(result));
    EXPECT_EQ(std::get<EstimateProblem>(result).kind, EstimateProblemKind::kInputNotPositive);
    EXPECT_EQ(std::get<EstimateProblem>(result).input, c.input);
    // Both EstimateDesign and ProfilePlaneAperture must refuse the same bad input, not just
    // SolveFeedTaper.
    EXPECT_TRUE(std::holds_alternative<EstimateProblem>(EstimateDesign(c.inputs)));
    EXPECT_TRUE(std::holds_alternative<EstimateProblem>(ProfilePlaneAperture(c.inputs)));
  }
}

}  // namespace
}  // namespace parcyl::design
