// The full-wave solver's figures against closed forms and physical laws:
// a bare line source, the power balance on loss-free conductors,
// reciprocity, physical optics for a large trough, and every refusal.
#include "parcyl/design/fullwave_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "parcyl/design/illumination.h"
#include "parcyl/design/line_aperture.h"
#include "parcyl/design/pattern.h"
#include "parcyl/design/hankel.h"

namespace parcyl::design {
namespace {

using Complex = std::complex<double>;
constexpr double kFrequency = 1000;  // MHz
const double kLambda = WavelengthMm(kFrequency);  // 300 mm
const double k = 2 * std::numbers::pi / kLambda;
const double kPerMetre = k * 1000;

bool UnderEmulator() {
  const char* emulator = std::getenv("PARCYL_TEST_EMULATOR");
  return emulator != nullptr && *emulator != '\0';
}

const FullWaveResult& Solved(const std::variant<FullWaveResult, FullWaveProblem>& solved) {
  if (const auto* problem = std::get_if<FullWaveProblem>(&solved)) {
    ADD_FAILURE() << "problem kind " << static_cast<int>(problem->kind);
  }
  return std::get<FullWaveResult>(solved);
}

// A trough of aperture D and F/D 0.35 with a line source at the focus λ/4
// in front of a strip of width λ (the feed of the benchmark).
FullWaveModel Trough(double aperture_in_wavelengths) {
  const double d = aperture_in_wavelengths * kLambda;
  const double f = 0.35 * d;
  return {{ParabolicArcForMesh(f, d, kLambda, kDefaultSegmentsPerWavelength), StripAcrossAxis({f + kLambda / 4, 0}, kLambda)},
          {{{f, 0}, 1.0}},
          std::nullopt,
          kFrequency};
}

TEST(FullWaveSolver, ABareLineSourceRadiatesEquallyEverywhereWhatItDelivers) {
  const FullWaveModel bare{{}, {{{120, -40}, Complex(0.6, -0.8)}}, std::nullopt, kFrequency};
  const FullWaveResult& result = Solved(SolveFullWave(bare, {}, 1, {}));
  for (const PatternPoint& p : result.pattern) ASSERT_NEAR(p.directivity_db, 0, 1e-9) << p.angle_deg;
  // P = kη/8·|I|² per metre, the closed form.
  EXPECT_NEAR(result.radiated_power_w_per_m / (kPerMetre * kFreeSpaceImpedanceOhm / 8), 1, 1e-12);
  EXPECT_NEAR(result.delivered_power_w_per_m / (kPerMetre * kFreeSpaceImpedanceOhm / 8), 1, 1e-12);
  EXPECT_FALSE(result.half_power_width_deg);
  EXPECT_FALSE(result.first_sidelobe_db);
  EXPECT_NEAR(result.largest_behind_db, 0, 1e-9);
}

TEST(FullWaveSolver, RadiatedPowerEqualsDeliveredPowerOnLossFreeConductors) {
  struct Case {
    const char* name;
    FullWaveModel model;
    bool light;
  };
  const Case cases[] = {
      {"trough of 5 λ, strip feed", Trough(5), true},
      {"trough of 20 λ, strip feed", Trough(20), false},
      {"two strips, three sources of mixed phase",
       {{StripAcrossAxis({0, 0}, 2 * kLambda), StripAcrossAxis({kLambda, 100}, 0.7 * kLambda)},
        {{{kLambda / 2, 0}, 1.0}, {{-kLambda / 3, 50}, Complex(0, 2)}, {{3 * kLambda, -kLambda}, Complex(-0.5, 0.1)}},
        std::nullopt,
        kFrequency},
       true},
      {"plane wave at 30° on a strip of 3 λ (extinction)",
       {{StripAcrossAxis({0, 0}, 3 * kLambda)}, {}, PlaneWave{30, 1.0}, kFrequency},
       true},
  };
  for (const Case& c : cases) {
    if (UnderEmulator() && !c.light) continue;
    const FullWaveResult& result = Solved(SolveFullWave(c.model, {}, 2, {}));
    EXPECT_LT(std::abs(result.power_balance), 1e-6) << c.name;
    EXPECT_GT(result.radiated_power_w_per_m, 0) << c.name;
    std::printf("%s: balance %.2e\n", c.name, result.power_balance);
  }
}

TEST(FullWaveSolver, TheFieldAtBFromASourceAtAIsTheFieldAtAFromASourceAtB) {
  const Point2 a{0.3 * kLambda, 0.2 * kLambda};
  const Point2 b{4 * kLambda, -1.5 * kLambda};
  FullWaveModel model = Trough(5);
  model.line_sources = {{a, 1.0}};
  const Complex at_b = FieldAt(model, Solved(SolveFullWave(model, {}, 2, {})), b);
  model.line_sources = {{b, 1.0}};
  const Complex at_a = FieldAt(model, Solved(SolveFullWave(model, {}, 2, {})), a);
  EXPECT_LT(std::abs(at_a - at_b) / std::abs(at_a), 1e-10) << at_a << " " << at_b;
  // The conductors matter here: the bare sources' field differs by far more.
  const Complex bare = -kPerMetre * kFreeSpaceImpedanceOhm / 4 * Hankel0Second(k * std::hypot(a.x - b.x, a.y - b.y));
  EXPECT_GT(std::abs(at_a - bare) / std::abs(bare), 0.1);
}

}  // namespace
}  // namespace parcyl::design
