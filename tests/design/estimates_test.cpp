// The gain of the whole estimate, in a case worked by hand.
#include "parcyl/design/estimates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace parcyl::design {
namespace {

using std::numbers::pi;

// A feed barely above the space taper is almost omnidirectional in front
// (q → 0), so A(y) = cos(ψ/2) = 1/√(1 + t²), t = y/2F, and with x = D/4F:
//   ∫A dy = 4F·asinh x,  ∫A² dy = 4F·atan x     → η_t = 4F·asinh²x / (D·atan x);
//   η_s = ψ₀ / 90° = 4·atan(x) / π;
//   G = 4π·D·W·η_t·η_s / λ².
TEST(Estimates, GainOfANearlyOmnidirectionalFeedByHand) {
  const double d = 1000, w = 2000, f = 1296, focal = 1000;
  const double x = d / (4 * focal);
  const double space_taper = -20 * std::log10(std::cos(std::atan(x)));
  const auto estimates = EstimateDesign({d, w, f, focal, space_taper + 1e-7});
  ASSERT_TRUE(std::holds_alternative<DesignEstimates>(estimates));
  const DesignEstimates& e = std::get<DesignEstimates>(estimates);

  const double lambda = 300000 / f;
  const double taper_efficiency = 4 * focal * std::asinh(x) * std::asinh(x) / (d * std::atan(x));
  const double spillover_efficiency = 4 * std::atan(x) / pi;
  const double gain = 4 * pi * d * w * taper_efficiency * spillover_efficiency / (lambda * lambda);
  EXPECT_NEAR(e.wavelength_mm, lambda, 1e-12);
  EXPECT_NEAR(e.feed.feed_exponent, 0, 1e-7);
  EXPECT_NEAR(e.taper_efficiency, taper_efficiency, 1e-7);
  EXPECT_NEAR(e.spillover_efficiency, spillover_efficiency, 1e-6);
  EXPECT_NEAR(e.gain / gain, 1, 1e-6);
  EXPECT_NEAR(e.gain_dbi, 10 * std::log10(gain), 1e-5);
}

// The whole estimate for the calculation's own example, against reference
// values from an independent 30-digit integration (mpmath's tanh-sinh
// quadrature and root finder) of the same model.
TEST(Estimates, WorkedExampleAgainstAnIndependentIntegration) {
  const auto estimates = EstimateDesign({1000, 2000, 1296, 4000.0 / 11, 10});
  ASSERT_TRUE(std::holds_alternative<DesignEstimates>(estimates));
  const DesignEstimates& e = std::get<DesignEstimates>(estimates);
  EXPECT_NEAR(e.feed.rim_angle_deg, 69.0170459753368, 1e-10);
  EXPECT_NEAR(e.feed.space_taper_db, 1.68101384893943, 1e-10);
  EXPECT_NEAR(e.feed.feed_exponent, 0.932605912118217, 1e-10);
  EXPECT_NEAR(e.taper_efficiency, 0.918048255433333, 1e-10);
  EXPECT_NEAR(e.spillover_efficiency, 0.976258138621833, 1e-10);
  EXPECT_NEAR(e.gain, 420.375629227297, 1e-7);
  ASSERT_TRUE(e.profile_plane.half_power_width_deg && e.profile_plane.first_sidelobe_db);
  EXPECT_NEAR(*e.profile_plane.half_power_width_deg, 13.8701768842124, 1e-9);
  EXPECT_NEAR(*e.profile_plane.first_sidelobe_db, -21.7549535775335, 1e-8);
  ASSERT_TRUE(e.width_plane.half_power_width_deg);
  EXPECT_NEAR(*e.width_plane.half_power_width_deg, 5.87733651546467, 1e-9);
}

TEST(Estimates, ProblemsComeThroughUnchanged) {
  const auto behind = EstimateDesign({1000, 2000, 1296, 200, 10});
  ASSERT_TRUE(std::holds_alternative<EstimateProblem>(behind));
  EXPECT_EQ(std::get<EstimateProblem>(behind).kind, EstimateProblemKind::kRimBehindFeed);
  const auto within = ProfilePlaneAperture({1000, 2000, 1296, 4000.0 / 11, 1});
  ASSERT_TRUE(std::holds_alternative<EstimateProblem>(within));
  EXPECT_EQ(std::get<EstimateProblem>(within).kind, EstimateProblemKind::kTaperWithinSpaceTaper);
}

// Sizes whose patterns would take too long to search are refused, naming
// the input; just below the limit the estimate is given.
TEST(Estimates, SizesBeyondTheLimitAreAProblem) {
  const double lambda = 30;  // 10000 MHz
  struct Case {
    double aperture, width;
    std::optional<ReflectorInput> refused;
  };
  const Case cases[] = {
      {1e9, 2000, ReflectorInput::kAperture},
      {10001 * lambda, 2000, ReflectorInput::kAperture},
      {3000, 1e12, ReflectorInput::kWidth},
      {3000, 9999 * lambda, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aperture + c.width);
    const EstimateInputs inputs{c.aperture, c.width, 10000, 0.4 * c.aperture, 10};
    const auto estimates = EstimateDesign(inputs);
    if (!c.refused) {
      EXPECT_TRUE(std::holds_alternative<DesignEstimates>(estimates));
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<EstimateProblem>(estimates));
    EXPECT_EQ(std::get<EstimateProblem>(estimates).kind, EstimateProblemKind::kTooManyWavelengths);
    EXPECT_EQ(std::get<EstimateProblem>(estimates).input, c.refused);
    if (c.refused == ReflectorInput::kAperture) {
      EXPECT_TRUE(std::holds_alternative<EstimateProblem>(ProfilePlaneAperture(inputs)));
    }
  }
}

// The profile-plane aperture of the estimate is the cylinder's own A(y):
// its pattern at broadside is 0 dB and its taper efficiency is the one
// EstimateDesign reports.
TEST(Estimates, ProfilePlaneApertureIsTheEstimatesAperture) {
  const EstimateInputs inputs{3000, 2000, 10000, 12000.0 / 11, 12};
  const auto aperture = ProfilePlaneAperture(inputs);
  const auto estimates = EstimateDesign(inputs);
  ASSERT_TRUE(std::holds_alternative<LineAperture>(aperture));
  ASSERT_TRUE(std::holds_alternative<DesignEstimates>(estimates));
  const LineAperture& a = std::get<LineAperture>(aperture);
  EXPECT_EQ(PowerDb(a, 0), 0);
  EXPECT_EQ(a.TaperEfficiency(), std::get<DesignEstimates>(estimates).taper_efficiency);
  const PlaneBeam beam = BeamOf(a);
  EXPECT_EQ(beam.half_power_width_deg, std::get<DesignEstimates>(estimates).profile_plane.half_power_width_deg);
}

}  // namespace
}  // namespace parcyl::design
