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

}  // namespace
}  // namespace parcyl::design
