// A crossed feed's two beams (project/crossed_feed.h): each is the
// design's feed in that polarisation whatever the design's own, the
// comparison's figures agree with physical optics' own on the axis and at
// the −3 dB points, the gain difference with full wave's, and a stop
// comes back as one.
#include "parcyl/project/crossed_feed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stop_token>
#include <string>
#include <variant>

#include "parcyl/design/trough_fullwave.h"
#include "project/trough_1420.h"
#include "support/emulator.h"

namespace parcyl::project {
namespace {

using design::FieldPolarization;

CrossedEstimates Crossed(const DesignInputs& inputs) {
  auto computed = EstimateCrossed(inputs);
  if (!std::holds_alternative<CrossedEstimates>(computed)) {
    ADD_FAILURE() << "refused: alternative " << std::get<FeedFiguresProblem>(computed).index();
    return {};
  }
  return std::get<CrossedEstimates>(std::move(computed));
}

double GainWith(DesignInputs inputs, FeedPolarization row) {
  inputs.feed.polarization = row;
  const auto computed = EstimateWithFeed(inputs);
  return std::holds_alternative<FeedEstimates>(computed) ? std::get<FeedEstimates>(computed).gain_dbi : 0;
}

// Only the dipole feeds can be crossed; any other reads "crossed" as its
// first row, E along, and a crossed feed's one-beam figures are that row's.
TEST(CrossedFeed, OnlyTheDipoleFeedsCanBeCrossed) {
  const struct {
    FeedModel model;
    bool crossed;
  } cases[] = {{FeedModel::kCosQ, false},  {FeedModel::kLine, true},      {FeedModel::kDipoleScreen, true},
               {FeedModel::kCorner, true}, {FeedModel::kMeasured, false}, {FeedModel::kSlot, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(CanBeCrossed(c.model), c.crossed) << NameOfFeedModel(c.model);
    FeedSettings feed;
    feed.model = c.model;
    feed.polarization = FeedPolarization::kCrossed;
    EXPECT_EQ(IsCrossed(feed), c.crossed) << NameOfFeedModel(c.model);
    feed.polarization = FeedPolarization::kAcross;
    EXPECT_FALSE(IsCrossed(feed)) << NameOfFeedModel(c.model);
  }
  DesignInputs crossed = test::Trough1420(FeedModel::kDipoleScreen);
  crossed.feed.polarization = FeedPolarization::kCrossed;
  EXPECT_EQ(design::Polarisation(std::get<FeedEstimates>(EstimateWithFeed(crossed)).feed.feed),
            FieldPolarization::kEAlong);
  DesignInputs cos_q = test::Trough1420(FeedModel::kCosQ);
  cos_q.feed.polarization = FeedPolarization::kCrossed;
  EXPECT_EQ(design::Polarisation(std::get<FeedEstimates>(EstimateWithFeed(cos_q)).feed.feed),
            FieldPolarization::kEAlong);
}

TEST(CrossedFeed, EachBeamIsTheFeedInItsPolarisationAndTheComparisonAgreesWithPhysicalOptics) {
  for (const FeedModel model : {FeedModel::kLine, FeedModel::kDipoleScreen, FeedModel::kCorner}) {
    DesignInputs inputs = test::Trough1420(model);
    inputs.feed.polarization = FeedPolarization::kAcross;  // set aside
    const CrossedEstimates crossed = Crossed(inputs);
    const std::string name(NameOfFeedModel(model));
    EXPECT_EQ(crossed.along.gain_dbi, GainWith(inputs, FeedPolarization::kAlong)) << name;
    EXPECT_EQ(crossed.across.gain_dbi, GainWith(inputs, FeedPolarization::kAcross)) << name;
    EXPECT_EQ(design::Polarisation(crossed.along.feed.feed), FieldPolarization::kEAlong) << name;
    EXPECT_EQ(design::Polarisation(crossed.across.feed.feed), FieldPolarization::kEAcross) << name;
    ASSERT_TRUE(crossed.difference.has_value()) << name;
    const design::BeamDifference& d = *crossed.difference;
    // On the axis, a sample: physical optics' own D₂(0) of each beam.
    EXPECT_NEAR(d.gain_difference_db,
                crossed.along.feed.po.directivity_at_zero_db - crossed.across.feed.po.directivity_at_zero_db, 1e-9)
        << name;
    // The −3 dB widths: physical optics' own, found on its grid (trough_po.h step 9).
    ASSERT_TRUE(d.half_power_width_a_deg && crossed.along.profile_plane.half_power_width_deg) << name;
    ASSERT_TRUE(d.half_power_width_b_deg && crossed.across.profile_plane.half_power_width_deg) << name;
    EXPECT_NEAR(*d.half_power_width_a_deg, *crossed.along.profile_plane.half_power_width_deg, 0.01) << name;
    EXPECT_NEAR(*d.half_power_width_b_deg, *crossed.across.profile_plane.half_power_width_deg, 0.01) << name;
    // Symmetric feeds on the axis: no squint, a centred sum beam.
    EXPECT_NEAR(d.peak_direction_a_deg, 0, 0.01) << name;
    EXPECT_NEAR(d.peak_direction_b_deg, 0, 0.01) << name;
    EXPECT_NEAR(d.sum_beam_low_deg, -d.sum_beam_high_deg, 1e-6) << name;
    // m(0) from the gain difference: (r − 1)/(r + 1), r = D_a(0)/D_b(0).
    const double r = std::pow(10.0, d.gain_difference_db / 10);
    EXPECT_NEAR(d.leakage_on_axis, (r - 1) / (r + 1), 1e-12) << name;
  }
}

// Full wave's gain difference for the same troughs (1420 MHz, W = 2D,
// F/D 0.35) and the default screen: physical optics leaves out the
// strip's and the rims' diffraction, which differ between the two
// polarisations. At D = 4.7 λ it gives +1.14 dB against full wave's
// +1.25, at 20 λ −0.30 against −0.63 (at 10 λ −0.41 against −0.90: the
// header's bound of 0.5 dB).
TEST(CrossedFeed, TheGainDifferenceAgreesWithFullWave) {
  if (parcyl::test::UnderEmulator()) GTEST_SKIP() << "full-wave solves; the native build runs them";
  const struct {
    double aperture_mm;
    double within_db;
  } cases[] = {{1000, 0.2}, {4225, 0.4}};
  for (const auto& c : cases) {
    const double focal = 0.35 * c.aperture_mm;
    DesignInputs inputs = DefaultDesignInputs(
        {c.aperture_mm, 2 * c.aperture_mm, 1420, focal, c.aperture_mm * c.aperture_mm / (16 * focal)});
    inputs.feed.model = FeedModel::kDipoleScreen;
    const CrossedEstimates crossed = Crossed(inputs);
    ASSERT_TRUE(crossed.difference.has_value()) << c.aperture_mm;
    const design::TroughFullWaveInputs along{c.aperture_mm, 2 * c.aperture_mm, 1420, focal,
                                             design::DefaultScreenFeed(test::kLambda1420)};
    design::TroughFullWaveInputs across = along;
    across.feed.polarization = FieldPolarization::kEAcross;
    const auto a = design::SolveTrough(along, 2, {}, {});
    const auto b = design::SolveTrough(across, 2, {}, {});
    ASSERT_TRUE(std::holds_alternative<design::FullWaveResult>(a));
    ASSERT_TRUE(std::holds_alternative<design::FullWaveResult>(b));
    const double full_wave = std::get<design::FullWaveResult>(a).directivity_at_zero_db -
                             std::get<design::FullWaveResult>(b).directivity_at_zero_db;
    EXPECT_NEAR(crossed.difference->gain_difference_db, full_wave, c.within_db)
        << "D " << c.aperture_mm << " mm: PO " << crossed.difference->gain_difference_db << " dB, full wave "
        << full_wave << " dB";
  }
}

TEST(CrossedFeed, AStopComesBackAsOne) {
  std::stop_source stop;
  stop.request_stop();
  const auto computed = EstimateCrossed(test::Trough1420(FeedModel::kDipoleScreen), stop.get_token());
  ASSERT_TRUE(std::holds_alternative<FeedFiguresProblem>(computed));
  const FeedFiguresProblem& problem = std::get<FeedFiguresProblem>(computed);
  const bool stopped = std::holds_alternative<FeedFiguresStopped>(problem) ||
                       (std::holds_alternative<design::EstimateProblem>(problem) &&
                        std::get<design::EstimateProblem>(problem).kind == design::EstimateProblemKind::kStopped);
  EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace parcyl::project
