// Ruze's allowed errors in closed form, and the mesh rule.
#include "parcyl/design/tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace parcyl::design {
namespace {

TEST(Tolerance, AllowedErrorsAreRuzesClosedForm) {
  const double lambda = 300000.0 / 1296;
  const SurfaceTolerance tolerance = SurfaceToleranceFor(lambda);
  const double losses[] = {0.25, 0.5, 1, 3};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(losses[i]);
    EXPECT_EQ(tolerance.allowed[i].loss_db, losses[i]);
    EXPECT_NEAR(tolerance.allowed[i].rms_error_mm, lambda * std::sqrt(losses[i] / 685.8), 1e-12);
    EXPECT_NEAR(RuzeLossDb(tolerance.allowed[i].rms_error_mm, lambda), losses[i], 1e-12);
  }
  // λ/16 costs 10·lg(e)·(π/4)² = 2.679 dB.
  EXPECT_NEAR(RuzeLossDb(lambda / 16, lambda), 685.8 / 256, 1e-12);
  EXPECT_NEAR(kRuzeDecibels, 10 * std::log10(std::numbers::e) * 16 * std::numbers::pi * std::numbers::pi, 0.05);
  EXPECT_NEAR(tolerance.mesh_opening_mm, lambda / 10, 1e-12);
}

// The trough's weighted form: the loss scales with ⟨w⟩, so ε for a loss
// grows as 1/√⟨w⟩; ⟨w⟩ = 1 is the plain formula. For the weights of a
// uniform aperture at F/D 0.35 (u₀ = 0.714): atan(u₀)/u₀ = 0.8686.
TEST(Tolerance, TheWeightedFormScalesTheLossByTheMeanWeight) {
  const double lambda = 300000.0 / 1420;
  const double u0 = 1 / (4 * 0.35);
  const double weight = std::atan(u0) / u0;
  const WeightedTolerance plain = WeightedToleranceFor(lambda, 1);
  const WeightedTolerance trough = WeightedToleranceFor(lambda, weight);
  const SurfaceTolerance reference = SurfaceToleranceFor(lambda);
  EXPECT_EQ(trough.mean_weight, weight);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(plain.allowed[i].rms_error_mm, reference.allowed[i].rms_error_mm, 1e-12);
    EXPECT_NEAR(trough.allowed[i].rms_error_mm, reference.allowed[i].rms_error_mm / std::sqrt(weight), 1e-12);
    EXPECT_NEAR(WeightedRuzeLossDb(trough.allowed[i].rms_error_mm, lambda, weight), trough.allowed[i].loss_db, 1e-12);
  }
  EXPECT_NEAR(WeightedRuzeLossDb(lambda / 16, lambda, 0.5), 685.8 / 512, 1e-12);
}

}  // namespace
}  // namespace parcyl::design
