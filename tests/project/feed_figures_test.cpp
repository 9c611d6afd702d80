// Every figure of a design's feed (project/feed_figures.h): the settings'
// feed, struts and reflector reach physical optics and the construction,
// each refusal comes back as its own problem, and a stop ends it.
#include "parcyl/project/feed_figures.h"
#include "project/trough_1420.h"

#include <gtest/gtest.h>

#include <cmath>

namespace parcyl::project {
namespace {


FeedFigures Figures(const DesignInputs& inputs) {
  auto computed = ComputeFeedFigures(inputs);
  if (!std::holds_alternative<FeedFigures>(computed)) {
    ADD_FAILURE() << "refused: alternative " << std::get<FeedFiguresProblem>(computed).index();
    return {};
  }
  return std::get<FeedFigures>(std::move(computed));
}

TEST(FeedFigures, TheScreenIsBuiltWithItsPhaseCentreOnTheChosenFocalLine) {
  const FeedFigures f = Figures(test::Trough1420(FeedModel::kDipoleScreen));
  ASSERT_TRUE(f.construction.has_value());
  ASSERT_TRUE(f.phase_centre_mm.has_value());
  EXPECT_NEAR(f.construction->phase_centre_above_vertex_mm, 350, 1e-9);
  EXPECT_NEAR(f.construction->dipoles_above_vertex_mm, 350 - *f.phase_centre_mm, 1e-9);
  EXPECT_EQ(f.construction->dipole_count, 18u);
  EXPECT_TRUE(std::isfinite(f.po.gain_dbi));
  EXPECT_EQ(f.curve.points.size(), 81u);
  ASSERT_TRUE(f.curve.best_focal_ratio.has_value());
  // The chosen F/D is on the curve with the gain of the design itself.
  int found = 0;
  for (const design::FocalRatioPoint& point : f.curve.points) {
    if (std::abs(point.focal_ratio - 0.35) < 1e-9) {
      ++found;
      EXPECT_NEAR(std::get<double>(point.gain_dbi), f.po.gain_dbi, 0.05);
    }
  }
  EXPECT_EQ(found, 1);
}

// n struts of width w at each station from the rims block n·w·(D/2 − h) of
// D·W per station (trough_po.h, step 6), h half the strip: the gain falls
// by −20·lg(1 − a).
TEST(FeedFigures, TheSettingsStrutsBlockTheirShareOfTheAperture) {
  DesignInputs inputs = test::Trough1420(FeedModel::kDipoleScreen);
  const FeedFigures bare = Figures(inputs);
  inputs.feed.struts = {2, 3, 20, StrutBase::kRims};
  const FeedFigures strutted = Figures(inputs);
  const double half_strip = 300000.0 / 1420 / 4;
  const double a = 3 * 2 * 20 * (500 - half_strip) / (1000.0 * 2000);
  EXPECT_NEAR(strutted.po.strut_blocked_fraction, a, 1e-12);
  EXPECT_NEAR(bare.po.gain_dbi - strutted.po.gain_dbi, -20 * std::log10(1 - a), 1e-9);
}

TEST(FeedFigures, PatternsHaveNothingToBuildAndRefusalsComeBackAsThemselves) {
  EXPECT_FALSE(Figures(test::Trough1420(FeedModel::kCosQ)).construction.has_value());
  const FeedFigures line = Figures(test::Trough1420(FeedModel::kLine));
  ASSERT_TRUE(line.phase_centre_mm.has_value());
  EXPECT_NEAR(*line.phase_centre_mm, 0, 1e-6);  // a line source is its own centre

  DesignInputs deep = test::Trough1420(FeedModel::kCosQ);
  deep.focal.value = 0.2;  // the rim behind a cos-q feed
  const auto refused = ComputeFeedFigures(deep);
  ASSERT_TRUE(std::holds_alternative<FeedFiguresProblem>(refused));
  EXPECT_EQ(std::get<design::EstimateProblem>(std::get<FeedFiguresProblem>(refused)).kind,
            design::EstimateProblemKind::kRimBehindFeed);

  DesignInputs far = test::Trough1420(FeedModel::kDipoleScreen);
  far.feed.screen_spacing_mm = 500;
  const auto too_far = ComputeFeedFigures(far);
  ASSERT_TRUE(std::holds_alternative<FeedFiguresProblem>(too_far));
  EXPECT_EQ(std::get<design::FeedProblem>(std::get<FeedFiguresProblem>(too_far)).input,
            design::FeedInput::kScreenSpacing);

  std::stop_source stop;
  stop.request_stop();
  const auto stopped = ComputeFeedFigures(test::Trough1420(FeedModel::kDipoleScreen), stop.get_token());
  ASSERT_TRUE(std::holds_alternative<FeedFiguresProblem>(stopped));
  EXPECT_TRUE(std::holds_alternative<FeedFiguresStopped>(std::get<FeedFiguresProblem>(stopped)));
}

}  // namespace
}  // namespace parcyl::project

namespace parcyl::project {
namespace {

// The feed left where the design puts it on a built reflector of another
// F: nothing lost when the two F agree; a loss that grows with the gap,
// alike on either side for a small one (the quadratic phase error's
// leading term is even in the gap); against an independent figure: the
// same gap given to physical optics as a displacement of the feed on the
// built reflector (trough_po.h, step 7) directly; refused past F/2.
TEST(FeedDefocus, TheFeedWhereTheDesignPutsItLosesWhatItsGapCosts) {
  const DesignInputs design = test::Trough1420(FeedModel::kDipoleScreen);  // F = 350 mm, λ = 211.3 mm
  const auto loss_at = [&](double built) {
    const auto loss = DefocusLossDb(design, built);
    if (!std::holds_alternative<double>(loss)) {
      ADD_FAILURE() << "refused at " << built;
      return 0.0;
    }
    return std::get<double>(loss);
  };
  EXPECT_NEAR(loss_at(350), 0, 1e-9);
  const double small_above = loss_at(360), small_below = loss_at(340);
  const double larger = loss_at(390);
  EXPECT_GT(small_above, 0);
  EXPECT_GT(small_below, 0);
  EXPECT_NEAR(small_above, small_below, 0.5 * std::max(small_above, small_below));
  EXPECT_GT(larger, 2 * small_above);
  EXPECT_LT(larger, 3);

  // The same built trough, solved directly with the feed 20 mm up.
  const auto pattern = design::SolveFeedPattern(design::DefaultScreenFeed(300000.0 / 1420), 1420, 1, {});
  ASSERT_TRUE(std::holds_alternative<design::FeedPattern>(pattern));
  design::TroughPoInputs built = PoInputsOf(design);
  built.focal_length_mm = 330;
  built.axial_displacement_mm = 20;
  const auto direct = design::SolveTroughPo(built, std::get<design::FeedPattern>(pattern));
  ASSERT_TRUE(std::holds_alternative<design::TroughPo>(direct));
  EXPECT_NEAR(loss_at(330), std::get<design::TroughPo>(direct).defocus_loss_db, 1e-9);

  const auto far = DefocusLossDb(design, 150);  // the feed 200 mm up, beyond F_built/2
  ASSERT_TRUE(std::holds_alternative<FeedFiguresProblem>(far));
  ASSERT_TRUE(std::holds_alternative<design::TroughPoProblem>(std::get<FeedFiguresProblem>(far)));
  EXPECT_EQ(std::get<design::TroughPoProblem>(std::get<FeedFiguresProblem>(far)).input,
            design::TroughPoInput::kAxialDisplacement);
}

}  // namespace
}  // namespace parcyl::project
