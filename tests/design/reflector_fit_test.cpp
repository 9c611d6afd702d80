// The fit of measured depths to a parabola.
#include "parcyl/design/reflector_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>


namespace parcyl::design {
namespace {

// Depths under a straightedge laid across the rims of a parabola of focal
// length `focal` with its vertex at u₀ (both rims at depth 0 when u₀ is the
// middle of [0, span]), plus a straightedge resting `tilt_mm` higher on the
// far rim than on the near one.
std::vector<DepthPoint> Parabola(double focal, double span, double vertex, int count, double tilt_mm = 0,
                                 double origin = 0) {
  const double depth = vertex * vertex / (4 * focal);  // the vertex below the near rim
  std::vector<DepthPoint> points;
  for (int i = 0; i < count; ++i) {
    const double u = span * i / (count - 1);
    const double d = depth - (u - vertex) * (u - vertex) / (4 * focal) + tilt_mm * u / span;
    points.push_back({origin + u, d});
  }
  return points;
}

TEST(ReflectorFit, ExactParabolaGivesBackItsFocalLength) {
  struct Case {
    double focal, span, vertex, origin;
  };
  // The last case measures from a mark 20 m along: the centring keeps c₂.
  const Case cases[] = {{400, 1000, 500, 0}, {363.636, 1000, 500, 0}, {2500, 3000, 1200, 0}, {400, 1000, 500, 20000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focal);
    const auto fitted = FitReflector(Parabola(c.focal, c.span, c.vertex, 9, 0, c.origin));
    ASSERT_TRUE(std::holds_alternative<ReflectorFit>(fitted));
    const ReflectorFit& fit = std::get<ReflectorFit>(fitted);
    EXPECT_NEAR(fit.focal_length_mm / c.focal, 1, 1e-9);
    EXPECT_NEAR(fit.vertex_position_mm, c.origin + c.vertex, 1e-7);
    EXPECT_NEAR(fit.vertex_depth_mm, c.vertex * c.vertex / (4 * c.focal), 1e-8);
    EXPECT_LT(fit.rms_deviation_mm, 1e-9);
  }
}

TEST(ReflectorFit, TiltedStraightedgeLeavesTheFocalLength) {
  for (const double tilt : {-30.0, 5.0, 80.0}) {
    SCOPED_TRACE(tilt);
    const auto fitted = FitReflector(Parabola(400, 1000, 500, 11, tilt));
    ASSERT_TRUE(std::holds_alternative<ReflectorFit>(fitted));
    EXPECT_NEAR(std::get<ReflectorFit>(fitted).focal_length_mm / 400, 1, 1e-9);
  }
}

// A deviation shaped as the discrete cubic t³ − 3.4t on t = −2..2 is
// orthogonal to 1, t and t², so the fit keeps the parabola and the
// residuals are the deviation itself; every figure then follows by hand.
TEST(ReflectorFit, ResidualsHalfPathErrorAndRuzeLoss) {
  const double focal = 400, vertex = 500, step = 200, amplitude = 0.5;
  std::vector<DepthPoint> points;
  std::vector<double> deviation;
  for (int t = -2; t <= 2; ++t) {
    const double u = vertex + step * t;
    deviation.push_back(amplitude * (t * t * t - 3.4 * t));
    points.push_back({u, 150 - (u - vertex) * (u - vertex) / (4 * focal) + deviation.back()});
  }
  const double frequency = 5760;
  const auto fitted = FitReflector(points, {frequency, 390.0});
  ASSERT_TRUE(std::holds_alternative<ReflectorFit>(fitted));
  const ReflectorFit& fit = std::get<ReflectorFit>(fitted);

  EXPECT_NEAR(fit.focal_length_mm, focal, 1e-9);
  ASSERT_EQ(fit.residuals_mm.size(), points.size());
  double squares = 0, half_path_squares = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(fit.residuals_mm[i], deviation[i], 1e-12);
    squares += deviation[i] * deviation[i];
    const double psi = 2 * std::atan((points[i].position_mm - vertex) / (2 * focal));
    const double half_path = deviation[i] * std::cos(psi / 2) * std::cos(psi / 2);
    half_path_squares += half_path * half_path;
  }
  EXPECT_NEAR(fit.rms_deviation_mm, std::sqrt(squares / 5), 1e-12);
  EXPECT_NEAR(fit.rms_deviation_mm, amplitude * std::sqrt(2.88), 1e-12);
  // ±1.2 mm at t = ∓1: the first of the two, as measured.
  EXPECT_NEAR(fit.largest_deviation_mm, 1.2, 1e-12);
  EXPECT_EQ(fit.largest_deviation_point, 1u);
  EXPECT_EQ(fit.largest_deviation_position_mm, points[1].position_mm);
  const double epsilon = std::sqrt(half_path_squares / 5);
  EXPECT_NEAR(fit.half_path_rms_mm, epsilon, 1e-12);
  ASSERT_TRUE(fit.ruze_loss_db && fit.focal_length_error_mm);
  const double lambda = 300000 / frequency;
  EXPECT_NEAR(*fit.ruze_loss_db, 685.8 * (epsilon / lambda) * (epsilon / lambda), 1e-12);
  EXPECT_NEAR(*fit.focal_length_error_mm, 10, 1e-9);
  EXPECT_EQ(fit.ruze_rule_holds, epsilon <= lambda / 10);

  const ReflectorFit plain = std::get<ReflectorFit>(FitReflector(points));
  EXPECT_FALSE(plain.ruze_loss_db);
  EXPECT_FALSE(plain.focal_length_error_mm);
}

// Ruze's rule holds to ε = λ/10: a rough surface at 10 GHz (λ = 30 mm)
// with ε of about 6 mm is flagged, the same surface at 144 MHz is not.
TEST(ReflectorFit, RuzeLossBeyondTheRuleIsFlagged) {
  std::vector<DepthPoint> points = Parabola(400, 1000, 500, 9);
  for (std::size_t i = 0; i < points.size(); ++i) points[i].depth_mm += (i % 2 == 0 ? 8.0 : -8.0);
  const auto rough = std::get<ReflectorFit>(FitReflector(points, {10000.0, {}}));
  ASSERT_TRUE(rough.ruze_loss_db);
  EXPECT_GT(rough.half_path_rms_mm, 3.0);
  EXPECT_FALSE(rough.ruze_rule_holds);
  const auto low = std::get<ReflectorFit>(FitReflector(points, {144.0, {}}));
  EXPECT_TRUE(low.ruze_rule_holds);
}

TEST(ReflectorFit, NoiseOfKnownSigmaGivesItsRms) {
  constexpr double kSigma = 0.7;  // mm
  std::mt19937 random(20261212);
  std::normal_distribution<double> noise(0, kSigma);
  std::vector<DepthPoint> points = Parabola(600, 2000, 1000, 4001);
  for (DepthPoint& p : points) p.depth_mm += noise(random);
  const auto fitted = FitReflector(points);
  ASSERT_TRUE(std::holds_alternative<ReflectorFit>(fitted));
  const ReflectorFit& fit = std::get<ReflectorFit>(fitted);
  // The RMS of 4001 draws scatters by σ/√(2n) ≈ 1.1 %; allow four times that.
  EXPECT_NEAR(fit.rms_deviation_mm / kSigma, 1, 0.045);
  // Noise averages out of F: 4001 points pin it to well under a per cent.
  EXPECT_NEAR(fit.focal_length_mm / 600, 1, 0.01);
}

TEST(ReflectorFit, BadPointsGiveTheirError) {
  struct Case {
    const char* name;
    std::vector<DepthPoint> points;
    FitErrorKind kind;
    std::size_t row;
  };
  const Case cases[] = {
      {"three points", {{0, 0}, {500, 100}, {1000, 0}}, FitErrorKind::kTooFewPoints, 0},
      {"no points", {}, FitErrorKind::kTooFewPoints, 0},
      {"one position", {{300, 10}, {300, 12}, {300, 11}, {300, 13}}, FitErrorKind::kAllAtOnePosition, 0},
      {"two positions", {{0, 0}, {0, 1}, {1000, 0}, {1000, 1}}, FitErrorKind::kTwoPositionsOnly, 0},
      {"convex", {{0, 100}, {250, 25}, {500, 0}, {750, 25}, {1000, 100}}, FitErrorKind::kNotConcave, 0},
      {"straight", {{0, 0}, {250, 1}, {500, 2}, {750, 3}, {1000, 4}}, FitErrorKind::kNotConcave, 0},
      {"infinite depth", {{0, 0}, {250, 1}, {500, INFINITY}, {750, 3}}, FitErrorKind::kNonFiniteValue, 3},
      {"NaN position", {{std::nan(""), 0}, {250, 1}, {500, 2}, {750, 3}}, FitErrorKind::kNonFiniteValue, 1},
      // Five distinct positions, far apart: out of range, never "two positions".
      {"huge positions", {{1e300, 0}, {2e300, 1}, {3e300, 2}, {4e300, 1}, {5e300, 0}}, FitErrorKind::kOutOfRange, 1},
      {"huge depth", {{0, 0}, {250, 1}, {500, -1e300}, {750, 1}}, FitErrorKind::kOutOfRange, 3},
      // Three positions within 2e-9 mm of each other at one end: no curvature to read.
      {"clustered positions", {{0, 0}, {1e-9, 0}, {2e-9, 0}, {1000, 1}}, FitErrorKind::kPositionsTooClose, 0},
      // 1e-300 mm apart: F = s²/(4·c) is below every double.
      {"positions 1e-300 apart", {{1e-300, 0}, {2e-300, 1}, {3e-300, 1}, {4e-300, 0}}, FitErrorKind::kNotComputable, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto fitted = FitReflector(c.points);
    ASSERT_TRUE(std::holds_alternative<FitError>(fitted));
    EXPECT_EQ(std::get<FitError>(fitted).kind, c.kind);
    EXPECT_EQ(std::get<FitError>(fitted).row, c.row);
  }
}

}  // namespace
}  // namespace parcyl::design
