// A request to stop ends the search of a pattern within its stated delay,
// kStopCheckInterval evaluations of the field, and the estimates then give
// kStopped instead of figures.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stop_token>

#include "../../design/src/beam_search.h"
#include "parcyl/design/estimates.h"

namespace parcyl::design {
namespace {

TEST(Stop, TheSearchEndsWithinItsCheckIntervalOfTheRequest) {
  // A line of 10,000 wavelengths: some 80,000 grid points to evaluate.
  for (const std::size_t request_at : {std::size_t{1}, std::size_t{1000}, std::size_t{40'000}}) {
    SCOPED_TRACE(request_at);
    std::stop_source stop;
    std::size_t calls = 0;
    const auto field = [&](double s) {
      if (++calls == request_at) stop.request_stop();
      const double x = std::numbers::pi * 10'000 * s;
      return x == 0 ? 1.0 : std::sin(x) / x;
    };
    const PlaneBeam beam = detail::SearchBeam(field, 10'000, stop.get_token());
    EXPECT_LE(calls, request_at + detail::kStopCheckInterval);
    EXPECT_FALSE(beam.half_power_width_deg.has_value());
    EXPECT_FALSE(beam.first_sidelobe_db.has_value());
  }
}

TEST(Stop, StoppedEstimatesAreNoFigures) {
  std::stop_source stop;
  stop.request_stop();
  const auto estimates = EstimateDesign({1000, 2000, 1296, 4000.0 / 11, 10}, stop.get_token());
  ASSERT_TRUE(std::holds_alternative<EstimateProblem>(estimates));
  EXPECT_EQ(std::get<EstimateProblem>(estimates).kind, EstimateProblemKind::kStopped);
  // Without a request the same call gives its figures.
  EXPECT_TRUE(std::holds_alternative<DesignEstimates>(EstimateDesign({1000, 2000, 1296, 4000.0 / 11, 10})));
}

}  // namespace
}  // namespace parcyl::design
