// The estimates with the design's feed (project/feed_estimates.h): cos-q
// keeps the aperture model's figures, the other feeds take physical
// optics', the struts cost their closed form, the width plane is the
// uniform line's, and a refusal or a stop comes back as a problem.
#include "parcyl/project/feed_estimates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "parcyl/design/estimates.h"
#include "project/trough_1420.h"

namespace parcyl::project {
namespace {

constexpr double kLambda = test::kLambda1420;


FeedEstimates Estimates(const DesignInputs& inputs) {
  auto computed = EstimateWithFeed(inputs);
  if (!std::holds_alternative<FeedEstimates>(computed)) {
    ADD_FAILURE() << "refused: alternative " << std::get<FeedFiguresProblem>(computed).index();
    return {};
  }
  return std::get<FeedEstimates>(std::move(computed));
}

TEST(FeedEstimates, CosQKeepsTheApertureModelsFiguresAndPhysicalOpticsAgrees) {
  const FeedEstimates e = Estimates(test::Trough1420(FeedModel::kCosQ));
  const auto aperture = design::EstimateDesign({1000, 2000, 1420, 350, 10});
  ASSERT_TRUE(std::holds_alternative<design::DesignEstimates>(aperture));
  const auto& a = std::get<design::DesignEstimates>(aperture);
  EXPECT_EQ(e.gain_dbi, a.gain_dbi);
  EXPECT_EQ(e.taper_efficiency, a.taper_efficiency);
  EXPECT_EQ(e.spillover_efficiency, a.spillover_efficiency);
  EXPECT_EQ(e.aperture_efficiency, a.aperture_efficiency);
  EXPECT_EQ(e.profile_plane.half_power_width_deg, a.profile_plane.half_power_width_deg);
  ASSERT_TRUE(e.taper.has_value());
  EXPECT_EQ(e.taper->feed_exponent, a.feed.feed_exponent);
  EXPECT_EQ(e.blockage_loss_db, 0);
  // The two methods integrate the same aperture field.
  EXPECT_NEAR(e.feed.po.gain_dbi, a.gain_dbi, 1e-4);
}

// n struts of width w from the rims block a = stations·n·w·(D/2)/(D·W)
// (no conductors: nothing of the feed's shadow to leave out), and the
// gain falls by −20·lg(1 − a), whatever the feed.
TEST(FeedEstimates, StrutsCostTheirBlockedFractionWithEveryFeed) {
  for (const FeedModel model : {FeedModel::kCosQ, FeedModel::kLine, FeedModel::kDipoleScreen}) {
    SCOPED_TRACE(static_cast<int>(model));
    DesignInputs inputs = test::Trough1420(model);
    const FeedEstimates bare = Estimates(inputs);
    inputs.feed.struts = {2, 4, 25, StrutBase::kRims};
    const FeedEstimates strutted = Estimates(inputs);
    const double half_shadow = model == FeedModel::kDipoleScreen ? kLambda / 4 : 0;
    const double a = 4 * 2 * 25 * (500 - half_shadow) / (1000.0 * 2000);
    EXPECT_NEAR(bare.gain_dbi - strutted.gain_dbi, -20 * std::log10(1 - a), 1e-9);
    EXPECT_NEAR(strutted.blockage_loss_db - bare.blockage_loss_db, -20 * std::log10(1 - a), 1e-9);
    EXPECT_NEAR(strutted.aperture_efficiency / bare.aperture_efficiency, (1 - a) * (1 - a), 1e-12);
  }
}

// A real feed: physical optics' figures, and the efficiency is the gain
// against the aperture's 4πDW/λ².
TEST(FeedEstimates, TheScreenFeedTakesPhysicalOpticsWithItsShadow) {
  const FeedEstimates e = Estimates(test::Trough1420(FeedModel::kDipoleScreen));
  EXPECT_FALSE(e.taper.has_value());
  EXPECT_EQ(e.gain_dbi, e.feed.po.gain_dbi);
  EXPECT_GT(e.blockage_loss_db, 0.1);
  EXPECT_LT(e.blockage_loss_db, 2.0);
  const double uniform = 4 * std::numbers::pi * 1000 * 2000 / (kLambda * kLambda);
  EXPECT_NEAR(e.aperture_efficiency, std::pow(10, e.gain_dbi / 10) / uniform, 1e-9);
  EXPECT_GT(e.phase_efficiency, 0.9);
  EXPECT_LE(e.phase_efficiency, 1 + 1e-12);
  ASSERT_TRUE(e.feed.curve.best_focal_ratio.has_value());
  EXPECT_TRUE(e.feed.construction.has_value());
}

// Every feed is uniform along the focal line: the width plane is the
// uniform line of W, 0.8859·λ/W rad wide, its first sidelobe −13.26 dB.
TEST(FeedEstimates, TheWidthPlaneIsTheUniformLineForEveryFeed) {
  for (const FeedModel model : {FeedModel::kCosQ, FeedModel::kLine, FeedModel::kDipoleScreen, FeedModel::kCorner}) {
    SCOPED_TRACE(static_cast<int>(model));
    const FeedEstimates e = Estimates(test::Trough1420(model));
    ASSERT_TRUE(e.width_plane.half_power_width_deg.has_value());
    EXPECT_NEAR(*e.width_plane.half_power_width_deg, 0.8859 * kLambda / 2000 * 180 / std::numbers::pi, 0.01);
    ASSERT_TRUE(e.width_plane.first_sidelobe_db.has_value());
    EXPECT_NEAR(*e.width_plane.first_sidelobe_db, -13.26, 0.01);
    EXPECT_NEAR(e.mesh_opening_mm, kLambda / 10, 1e-9);
  }
}

// A deviation along the axis weighs cos⁴(ψ/2), normal to the surface
// cos²(ψ/2): the axial tolerance is the looser, both looser than the
// plain formula's (⟨w⟩ = 1), and the rim's weight bounds them.
TEST(FeedEstimates, RuzeGivesBothDirectionsWithinTheirBounds) {
  for (const FeedModel model : {FeedModel::kCosQ, FeedModel::kDipoleScreen}) {
    const FeedEstimates e = Estimates(test::Trough1420(model));
    const double u0 = 1000 / (4 * 350.0);
    const double rim_normal = 1 / (1 + u0 * u0);
    EXPECT_LT(e.normal_tolerance.mean_weight, 1);
    EXPECT_GT(e.normal_tolerance.mean_weight, rim_normal);
    EXPECT_LT(e.axial_tolerance.mean_weight, e.normal_tolerance.mean_weight);
    EXPECT_GT(e.axial_tolerance.mean_weight, rim_normal * rim_normal);
    for (std::size_t i = 0; i < e.normal_tolerance.allowed.size(); ++i) {
      EXPECT_GT(e.axial_tolerance.allowed[i].rms_error_mm, e.normal_tolerance.allowed[i].rms_error_mm);
    }
  }
}

TEST(FeedEstimates, ARefusalOrAStopComesBackAsAProblem) {
  DesignInputs steep = test::Trough1420(FeedModel::kCosQ);
  steep.focal = {FocalMode::kFocalRatio, 0.2};
  const auto refused = EstimateWithFeed(steep);
  ASSERT_TRUE(std::holds_alternative<FeedFiguresProblem>(refused));
  EXPECT_TRUE(std::holds_alternative<design::EstimateProblem>(std::get<FeedFiguresProblem>(refused)));

  std::stop_source source;
  source.request_stop();
  const auto stopped = EstimateWithFeed(test::Trough1420(FeedModel::kDipoleScreen), source.get_token());
  ASSERT_TRUE(std::holds_alternative<FeedFiguresProblem>(stopped));
  EXPECT_TRUE(std::holds_alternative<FeedFiguresStopped>(std::get<FeedFiguresProblem>(stopped)));
}

}  // namespace
}  // namespace parcyl::project
