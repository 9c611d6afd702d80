// The trough and its dipole-screen feed in full wave: the model it builds,
// every refusal of its feed, the symmetry and power balance of its
// solution, the convergence check, the progress reports and the bound
// physical optics gives.
#include "parcyl/design/trough_fullwave.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "parcyl/design/estimates.h"
#include "parcyl/design/illumination.h"
#include "support/emulator.h"

namespace parcyl::design {
namespace {

constexpr double kFrequency = 1420;  // MHz, the hydrogen line
const double kLambda = WavelengthMm(kFrequency);
using parcyl::test::UnderEmulator;

TroughFullWaveInputs Trough(double aperture_in_wavelengths, double focal_ratio = 4.0 / 11) {
  const double d = aperture_in_wavelengths * kLambda;
  return {d, 2 * d, kFrequency, focal_ratio * d, DefaultScreenFeed(kLambda)};
}

FullWaveResult Solved(std::variant<FullWaveResult, FullWaveProblem> solved) {
  if (const auto* problem = std::get_if<FullWaveProblem>(&solved)) {
    ADD_FAILURE() << "problem kind " << static_cast<int>(problem->kind);
    return {};
  }
  return std::move(std::get<FullWaveResult>(solved));
}

TEST(TroughFullWave, TheModelIsTheParabolaTheStripBehindTheFocusAndOneSourceOnIt) {
  const TroughFullWaveInputs in = Trough(4.73);
  const FullWaveModel model = TroughModel(in);
  ASSERT_EQ(model.conductors.size(), 2u);
  for (const Point2& p : model.conductors[0].vertices) {
    EXPECT_NEAR(p.y * p.y, 4 * in.focal_length_mm * p.x, 1e-9 * in.aperture_mm * in.aperture_mm);
  }
  EXPECT_NEAR(model.conductors[0].vertices.front().y, -in.aperture_mm / 2, 1e-9);
  EXPECT_NEAR(model.conductors[0].vertices.back().y, in.aperture_mm / 2, 1e-9);
  const std::vector<Point2>& strip = model.conductors[1].vertices;
  ASSERT_EQ(strip.size(), 2u);
  for (const Point2& p : strip) EXPECT_DOUBLE_EQ(p.x, in.focal_length_mm + kLambda / 4);
  EXPECT_DOUBLE_EQ(std::abs(strip[1].y - strip[0].y), kLambda / 2);
  ASSERT_EQ(model.line_sources.size(), 1u);
  EXPECT_EQ(model.line_sources[0].position, (Point2{in.focal_length_mm, 0}));
}

TEST(TroughFullWave, EveryFeedOutsideItsRangeIsRefusedByName) {
  struct Case {
    const char* name;
    ScreenFeed feed;
    double focal_ratio;
    FullWaveProblemKind kind;
    FullWaveInput input;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double d = 5 * kLambda;
  const Case cases[] = {
      {"spacing below λ/20", {0.04 * kLambda, kLambda}, 0.36, FullWaveProblemKind::kOutOfRange, FullWaveInput::kScreenSpacing},
      {"spacing above λ", {1.01 * kLambda, kLambda}, 0.36, FullWaveProblemKind::kOutOfRange, FullWaveInput::kScreenSpacing},
      {"spacing NaN", {nan, kLambda}, 0.36, FullWaveProblemKind::kNotFinite, FullWaveInput::kScreenSpacing},
      {"width below λ/10", {kLambda / 4, 0.09 * kLambda}, 0.36, FullWaveProblemKind::kOutOfRange, FullWaveInput::kScreenWidth},
      {"width above D", {kLambda / 4, 1.01 * d}, 0.36, FullWaveProblemKind::kOutOfRange, FullWaveInput::kScreenWidth},
      // F/D 0.1: the parabola is 2.5 F deep at the rims; a strip 0.8 D
      // wide at F + λ/4 reaches into it.
      {"strip through a deep reflector", {kLambda / 4, 0.8 * d}, 0.1, FullWaveProblemKind::kFeedCrossesReflector,
       FullWaveInput::kScreenWidth},
  };
  for (const Case& c : cases) {
    TroughFullWaveInputs in = Trough(5, c.focal_ratio);
    in.feed = c.feed;
    const auto solved = SolveTrough(in, 1, {}, {});
    const auto* problem = std::get_if<FullWaveProblem>(&solved);
    ASSERT_NE(problem, nullptr) << c.name;
    EXPECT_EQ(problem->kind, c.kind) << c.name;
    EXPECT_EQ(problem->input, c.input) << c.name;
  }
  // The same deep reflector takes a strip that stays clear of it.
  TroughFullWaveInputs clear = Trough(5, 0.1);
  clear.feed = {kLambda / 4, 0.3 * d};
  EXPECT_TRUE(std::holds_alternative<FullWaveResult>(SolveTrough(clear, 1, {}, {})));
}

TEST(TroughFullWave, ATroughTooLargeForTheSolverIsRefusedBeforeItsArcIsBuilt) {
  // 10^5 λ would be 2·10^6 vertices before any check of the solver's.
  const auto solved = SolveTrough(Trough(1e5), 1, {}, {});
  const auto* problem = std::get_if<FullWaveProblem>(&solved);
  ASSERT_NE(problem, nullptr);
  EXPECT_EQ(problem->kind, FullWaveProblemKind::kOutOfRange);
  EXPECT_EQ(problem->input, FullWaveInput::kAperture);
}

TEST(TroughFullWave, TheSymmetricTroughGivesASymmetricPatternAndBalancesItsPower) {
  const FullWaveResult result = Solved(SolveTrough(Trough(4.73), 2, {}, {}));
  const std::vector<PatternPoint>& pattern = result.pattern;
  const std::size_t n = pattern.size();
  ASSERT_EQ(n % 2, 0u);
  // Angle φ at i, −φ at n − i (the grid starts at −180°).
  for (std::size_t i = 1; i < n / 2; ++i) {
    ASSERT_NEAR(pattern[i].angle_deg, -pattern[n - i].angle_deg, 1e-9);
    ASSERT_NEAR(pattern[i].directivity_db, pattern[n - i].directivity_db, 1e-6) << pattern[i].angle_deg;
  }
  EXPECT_NEAR(result.peak_angle_deg, 0, 1e-6);
  EXPECT_LT(std::abs(result.power_balance), 1e-6);
  // The gain is D₂(0) times the uniform line's 2W/λ.
  ASSERT_TRUE(result.gain_dbi && result.aperture_efficiency);
  EXPECT_NEAR(*result.gain_dbi, result.directivity_at_zero_db + 10 * std::log10(2 * 2 * 4.73), 1e-9);
}

TEST(TroughFullWave, PhysicalOpticsIsAnUpperBoundOfTheGainWithARealFeed) {
  // estimates.h: PO's gain leaves out blockage, diffraction and the feed's
  // back radiation, so it bounds the full-wave gain from above (here with
  // the default edge taper of 10 dB); and the field behind the reflector,
  // which PO does not have at all, is there in full wave.
  for (const double size : {4.73, 10.0, 20.0}) {
    if (UnderEmulator() && size > 5) continue;
    const TroughFullWaveInputs in = Trough(size);
    const FullWaveResult full = Solved(SolveTrough(in, 2, {}, {}));
    const auto po = EstimateDesign({in.aperture_mm, in.width_mm, kFrequency, in.focal_length_mm, 10});
    ASSERT_TRUE(std::holds_alternative<DesignEstimates>(po));
    ASSERT_TRUE(full.gain_dbi);
    EXPECT_LT(*full.gain_dbi, std::get<DesignEstimates>(po).gain_dbi) << size;
    EXPECT_GT(full.largest_behind_db, -40) << size;
  }
}

// The gain converges fast (a few ten-thousandths of a dB per doubling
// here); the pattern slower (the current at the rims' and strip's edges:
// 0.10, 0.033, 0.012 dB from 10, 20 and 40 segments per λ on this
// trough), as the help page says.
TEST(TroughFullWave, DoublingTheMeshChangesTheGainByThousandthsAndThePatternByHundredths) {
  const TroughFullWaveInputs in = Trough(4.73);
  const FullWaveResult coarse = Solved(SolveTrough(in, 2, {}, {}));
  const auto checked = CheckConvergence(in, coarse, 2, {});
  ASSERT_TRUE(std::holds_alternative<MeshConvergence>(checked));
  const MeshConvergence& c = std::get<MeshConvergence>(checked);
  EXPECT_EQ(c.segments_per_wavelength, 40);
  EXPECT_LT(std::abs(c.gain_change_db), 0.002);
  EXPECT_LT(c.largest_pattern_change_db, 0.05);
  EXPECT_GT(c.largest_pattern_change_db, 0);  // two meshes, two answers
  // A coarse mesh changes more when doubled.
  TroughFullWaveInputs rough = in;
  rough.segments_per_wavelength = 8;
  const auto rough_checked = CheckConvergence(rough, Solved(SolveTrough(rough, 2, {}, {})), 2, {});
  ASSERT_TRUE(std::holds_alternative<MeshConvergence>(rough_checked));
  EXPECT_GT(std::get<MeshConvergence>(rough_checked).largest_pattern_change_db, c.largest_pattern_change_db);
}

TEST(TroughFullWave, ProgressComesInStagesEachFromStartToEnd) {
  std::vector<std::pair<FullWaveStage, double>> reports;
  const FullWaveResult result = Solved(SolveTrough(Trough(4.73), 2, {}, [&](FullWaveStage stage, double done) {
    reports.emplace_back(stage, done);
  }));
  ASSERT_GE(reports.size(), 5u);
  for (std::size_t i = 1; i < reports.size(); ++i) {
    const auto [before, was] = reports[i - 1];
    const auto [stage, done] = reports[i];
    EXPECT_TRUE(stage > before || (stage == before && done >= was)) << i;
    EXPECT_GE(done, 0);
    EXPECT_LE(done, 1);
  }
  EXPECT_EQ(reports.front().first, FullWaveStage::kFill);
  // The fill ends at 1 even when the helper threads filled every row.
  EXPECT_NE(std::find(reports.begin(), reports.end(), std::make_pair(FullWaveStage::kFill, 1.0)), reports.end());
  EXPECT_EQ(reports.back(), std::make_pair(FullWaveStage::kFarField, 1.0));
  EXPECT_FALSE(result.pattern.empty());
}

TEST(TroughFullWave, AStopBeforeTheSolveIsAStop) {
  std::stop_source stop;
  stop.request_stop();
  const auto solved = SolveTrough(Trough(4.73), 1, stop.get_token(), {});
  ASSERT_TRUE(std::holds_alternative<FullWaveProblem>(solved));
  EXPECT_EQ(std::get<FullWaveProblem>(solved).kind, FullWaveProblemKind::kStopped);
}

}  // namespace
}  // namespace parcyl::design
