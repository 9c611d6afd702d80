// The figures of a run as numbers: what the labels show before the floor,
// and how far a run that ended early got.
#include <gtest/gtest.h>

#include <cmath>

#include "number/mark_fixture.h"
#include "parcyl/calc/calculation.h"
#include "support/recording_view.h"

namespace parcyl {
namespace {

using CalculationResultTest = testing::CommaMark;

CalculationResult RunOf(std::string_view d, std::string_view w, std::string_view f) {
  testing::RecordingView view;
  return RunCalculation({d, w, f}, view);
}

TEST_F(CalculationResultTest, CompletedRunHandsBackEveryFigure) {
  const CalculationResult r = RunOf("1000", "2000", "1296");
  EXPECT_EQ(r.outcome, RunOutcome::kCompleted);
  EXPECT_EQ(r.reached, RunStage::kTable);
  EXPECT_EQ(r.aperture, 1000);
  EXPECT_NEAR(r.focal_length, 4000.0 / 11, 1e-12);
  // From the stored F: D^2 / (16 F) = 11 D / 64 up to F's rounding.
  EXPECT_NEAR(r.depth, 171.875, 1e-12);
  EXPECT_EQ(r.width, 2000);
  EXPECT_EQ(r.area, 20000);
  EXPECT_EQ(r.frequency, 1296);
  EXPECT_NEAR(r.wavelength, 30000.0 / 1296, 1e-13);
  EXPECT_NEAR(r.directivity, 8.164 * 20000 / std::pow(30000.0 / 1296, 2), 1e-9);
  EXPECT_NEAR(r.decibels, 10 * std::log10(r.directivity), 1e-12);
  for (int i = 0; i < kProfilePoints; ++i) {
    EXPECT_NEAR(r.ordinates[i], std::sqrt(4 * r.focal_length * kProfileAbscissas[i]), 1e-9) << i;
  }
}

// Where a run stops, it says so, and the figures before that point are set.
TEST_F(CalculationResultTest, RunsThatEndEarlySayHowFarTheyGot) {
  const struct {
    const char *d, *w, *f;
    RunOutcome outcome;
    RunStage reached;
  } cases[] = {
      {"", "2000", "1296", RunOutcome::kPrompted, RunStage::kNothing},
      {"abc", "2000", "1296", RunOutcome::kConvertError, RunStage::kNothing},
      {"1000", "abc", "1296", RunOutcome::kConvertError, RunStage::kDepth},
      {"1000", "2000", "abc", RunOutcome::kConvertError, RunStage::kArea},
      {"1000", "2000", "0", RunOutcome::kMathError, RunStage::kFrequency},   // 30000 / 0
      {"1e306", "2000", "1296", RunOutcome::kMathError, RunStage::kValueLabels},  // a profile argument
      {"1000", "0", "1296", RunOutcome::kCompleted, RunStage::kTable},  // through a log10 box
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.d) + " " + c.w + " " + c.f);
    const CalculationResult r = RunOf(c.d, c.w, c.f);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.reached, c.reached);
  }
  const CalculationResult stopped = RunOf("1000", "abc", "1296");
  EXPECT_TRUE(stopped.Reached(RunStage::kDepth));
  EXPECT_FALSE(stopped.Reached(RunStage::kWidth));
  EXPECT_NEAR(stopped.focal_length, 4000.0 / 11, 1e-12);
}

}  // namespace
}  // namespace parcyl
