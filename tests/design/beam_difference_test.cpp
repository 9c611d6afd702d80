// The comparison of a crossed feed's two beams (beam_difference.h) against
// closed forms, on beams given as functions and on solved bare sources.
#include "parcyl/design/beam_difference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <numbers>
#include <variant>
#include <vector>

#include "parcyl/design/illumination.h"
#include "parcyl/design/trough_fullwave.h"

namespace parcyl::design {
namespace {

constexpr double kPi = std::numbers::pi;

double Cos2(double deg) {
  const double c = std::cos(deg * kPi / 180);
  return c * c;
}

// The header's worked example, from the solver's own bare sources: a line
// source along (D = 1) and a dipole line across (D = 2·cos²φ).
TEST(BeamDifference, ABareLineAgainstABareDipoleAcrossGivesTheClosedForms) {
  const double f = 1000;
  const FullWaveModel along{{}, {{{0, 0}, 1.0}}, std::nullopt, f};
  FullWaveModel across{{}, {}, std::nullopt, f};
  across.polarization = FieldPolarization::kEAcross;
  across.dipole_sources = {{{0, 0}, 90, 1.0}};
  const auto solved_along = SolveFullWave(along, {}, 1, {});
  const auto solved_across = SolveFullWave(across, {}, 1, {});
  ASSERT_TRUE(std::holds_alternative<FullWaveResult>(solved_along));
  ASSERT_TRUE(std::holds_alternative<FullWaveResult>(solved_across));
  const auto& a = std::get<FullWaveResult>(solved_along);
  const auto& b = std::get<FullWaveResult>(solved_across);
  const DirectivityAt da = DirectivityOf(along, a);
  const DirectivityAt db = DirectivityOf(across, b);
  for (const double phi : {0.0, 25.0, 60.0, 140.0}) {
    EXPECT_NEAR(da(phi), 1, 1e-12) << phi;
    EXPECT_NEAR(db(phi), 2 * Cos2(phi), 1e-12) << phi;
  }
  const auto d = CompareBeams(da, db);
  ASSERT_TRUE(d.has_value());
  EXPECT_NEAR(d->gain_difference_db, -10 * std::log10(2.0), 1e-12);
  EXPECT_NEAR(d->leakage_on_axis, -1.0 / 3, 1e-12);
  EXPECT_NEAR(d->sum_beam_low_deg, -60, 1e-7);
  EXPECT_NEAR(d->sum_beam_high_deg, 60, 1e-7);
  const double s = std::sin(2 * kPi / 3);
  EXPECT_NEAR(d->integrated_leakage, -s / (4 * kPi / 3 + s), 1e-12);
  // |m| is largest on the axis, 1/3, and 0 at ±60°.
  EXPECT_NEAR(d->largest_leakage_in_beam, 1.0 / 3, 1e-10);
  // Calibrated on the axis: 1 against cos²φ.
  EXPECT_NEAR(d->calibrated_largest_leakage_in_beam, 0.6, 1e-7);
  EXPECT_NEAR(d->calibrated_integrated_leakage, (kPi / 3 - s / 2) / (kPi + s / 2), 1e-12);
  EXPECT_FALSE(d->half_power_width_a_deg.has_value());  // a flat beam has no −3 dB points
  ASSERT_TRUE(d->half_power_width_b_deg.has_value());
  EXPECT_NEAR(*d->half_power_width_b_deg, 90, 1e-7);  // cos² halves at ±45°
  EXPECT_NEAR(d->peak_direction_b_deg, 0, 1e-6);
}

// Two Gaussian beams, one squinted and wider: the differences are theirs.
TEST(BeamDifference, SquintAndWidthOfTwoGaussianBeams) {
  const double width_a = 4;
  const double width_b = 5;
  const auto gaussian = [](double centre, double width) {
    return [=](double x) { return std::exp(-4 * std::log(2.0) * (x - centre) * (x - centre) / (width * width)); };
  };
  const auto d = CompareBeams(gaussian(0, width_a), gaussian(0.3, width_b));
  ASSERT_TRUE(d.has_value());
  EXPECT_NEAR(d->peak_direction_a_deg, 0, 1e-6);
  EXPECT_NEAR(d->peak_direction_b_deg, 0.3, 1e-6);
  EXPECT_NEAR(*d->half_power_width_a_deg, width_a, 1e-7);
  EXPECT_NEAR(*d->half_power_width_b_deg, width_b, 1e-7);
  EXPECT_NEAR(d->gain_difference_db, -10 * std::log10(gaussian(0.3, width_b)(0)), 1e-12);
}

// The header's trough: crossed dipoles before the default strip.
TEST(BeamDifference, TheCrossedFeedOfThe1420MhzTrough) {
  const double lambda = WavelengthMm(1420);
  const TroughFullWaveInputs along{1000, 2000, 1420, 4000.0 / 11, DefaultScreenFeed(lambda)};
  TroughFullWaveInputs across = along;
  across.feed.polarization = FieldPolarization::kEAcross;
  const auto solved_along = SolveTrough(along, 2, {}, {});
  const auto solved_across = SolveTrough(across, 2, {}, {});
  ASSERT_TRUE(std::holds_alternative<FullWaveResult>(solved_along));
  ASSERT_TRUE(std::holds_alternative<FullWaveResult>(solved_across));
  const FullWaveModel model_along = TroughModel(along);
  const FullWaveModel model_across = TroughModel(across);
  const auto& a = std::get<FullWaveResult>(solved_along);
  const auto& b = std::get<FullWaveResult>(solved_across);
  const auto d = CompareBeams(DirectivityOf(model_along, a), DirectivityOf(model_across, b));
  ASSERT_TRUE(d.has_value());
  // The gain difference is the solves' own, 26.56 − 24.46 dBi.
  EXPECT_NEAR(d->gain_difference_db, *a.gain_dbi - *b.gain_dbi, 1e-9);
  EXPECT_NEAR(d->gain_difference_db, 2.10, 0.01);
  EXPECT_NEAR(*d->half_power_width_a_deg, *a.half_power_width_deg, 1e-6);
  EXPECT_NEAR(*d->half_power_width_b_deg, *b.half_power_width_deg, 1e-6);
  EXPECT_NEAR(d->leakage_on_axis, 0.237, 0.001);
  // Symmetric beams: the sum beam is centred, the calibrated leakage 0 on
  // the axis and growing off it, below the uncalibrated.
  EXPECT_NEAR(d->sum_beam_low_deg, -d->sum_beam_high_deg, 1e-6);
  EXPECT_GT(d->calibrated_largest_leakage_in_beam, 0);
  EXPECT_LT(d->calibrated_largest_leakage_in_beam, d->largest_leakage_in_beam);
}

// Two line-aperture beams (sin u / u)², u = π·(D/λ)·sin φ, 20 λ and 18 λ
// across, the second squinted by 0.2°: sampled every kBeamSampleStepDeg
// they compare as the functions do, within the header's bounds, and the
// interpolation reproduces each sample and holds the ends outside them.
TEST(BeamDifference, SampledBeamsCompareAsTheFunctionsDo) {
  const auto line = [](double size, double squint) {
    return [=](double deg) {
      const double u = kPi * size * std::sin((deg - squint) * kPi / 180);
      return u == 0 ? size : size * std::pow(std::sin(u) / u, 2);
    };
  };
  const auto sampled = [](const DirectivityAt& f) {
    std::vector<double> angles;
    std::vector<double> levels;
    for (int i = -9000; i <= 9000; ++i) {
      angles.push_back(i * kBeamSampleStepDeg);
      levels.push_back(10 * std::log10(std::max(f(angles.back()), 1e-30)));
    }
    return SampledDirectivity(angles, levels);
  };
  const DirectivityAt a = line(20, 0);
  const DirectivityAt b = line(18, 0.2);
  const auto exact = CompareBeams(a, b);
  const auto from_samples = CompareBeams(sampled(a), sampled(b));
  ASSERT_TRUE(exact.has_value());
  ASSERT_TRUE(from_samples.has_value());
  EXPECT_NEAR(from_samples->gain_difference_db, exact->gain_difference_db, 1e-9);  // 0 is a sample
  EXPECT_NEAR(from_samples->peak_direction_a_deg, exact->peak_direction_a_deg, kBeamSampleStepDeg / 2);
  EXPECT_NEAR(from_samples->peak_direction_b_deg, exact->peak_direction_b_deg, kBeamSampleStepDeg / 2);
  EXPECT_NEAR(*from_samples->half_power_width_a_deg, *exact->half_power_width_a_deg, 1e-4);
  EXPECT_NEAR(*from_samples->half_power_width_b_deg, *exact->half_power_width_b_deg, 1e-4);
  EXPECT_NEAR(from_samples->sum_beam_low_deg, exact->sum_beam_low_deg, 1e-4);
  EXPECT_NEAR(from_samples->sum_beam_high_deg, exact->sum_beam_high_deg, 1e-4);
  EXPECT_NEAR(from_samples->largest_leakage_in_beam, exact->largest_leakage_in_beam, 1e-4);
  EXPECT_NEAR(from_samples->integrated_leakage, exact->integrated_leakage, 1e-4);
  EXPECT_NEAR(from_samples->calibrated_integrated_leakage, exact->calibrated_integrated_leakage, 1e-4);
  // The squint shows: the beams differ off the axis.
  EXPECT_GT(exact->calibrated_largest_leakage_in_beam, 0.01);

  const DirectivityAt two_samples = SampledDirectivity({-1, 1}, {0, 10});
  EXPECT_DOUBLE_EQ(two_samples(-1), 1);
  EXPECT_DOUBLE_EQ(two_samples(0), std::pow(10.0, 0.5));  // 5 dB, halfway
  EXPECT_DOUBLE_EQ(two_samples(-30), 1);
  EXPECT_DOUBLE_EQ(two_samples(30), 10);
}

TEST(BeamDifference, NoMainBeamWithinNinetyDegreesGivesNothing) {
  const auto flat = [](double) { return 1.0; };
  EXPECT_FALSE(CompareBeams(flat, flat).has_value());
  const auto nothing = [](double) { return 0.0; };
  EXPECT_FALSE(CompareBeams(nothing, [](double x) { return Cos2(x); }).has_value());
}

}  // namespace
}  // namespace parcyl::design
