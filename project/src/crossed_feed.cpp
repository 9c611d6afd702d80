/*
 * Estimates a crossed feed by running the single-feed estimate twice: once with the polarisation
 * along the focal line and once across it. It then samples each row's physical-optics directivity
 * over ±90° and compares the two beams. EstimateWith takes the inputs by value, so overriding the
 * polarisation leaves the caller's design as it was. A problem from either estimate or either
 * sampling is returned at once. A stop noticed between the two stages returns FeedFiguresStopped.
 */
#include "parcyl/project/crossed_feed.h"

#include <cmath>
#include <utility>
#include <vector>

#include "parcyl/design/trough_po.h"

namespace parcyl::project {
namespace {

// Half the sampled span on each side of the axis, in degrees.
constexpr double kSampledSpanDeg = 90;

std::variant<FeedEstimates, FeedFiguresProblem> EstimateWith(DesignInputs inputs, FeedPolarization row,
                                                             std::stop_token stop) {
  inputs.feed.polarization = row;
  return EstimateWithFeed(inputs, stop);
}

// Step 2: physical optics' D₂ every kBeamSampleStepDeg over ±90°.
std::variant<design::DirectivityAt, FeedFiguresProblem> SampledBeam(const DesignInputs& inputs,
                                                                    const FeedEstimates& beam) {
  // The angles run from −steps·step to +steps·step, 2·steps+1 of them with 0° among them; lround
  // keeps a step that does not divide 90 exactly from losing a count to truncation.
  const int steps = static_cast<int>(std::lround(kSampledSpanDeg / design::kBeamSampleStepDeg));
  std::vector<double> angles;
  angles.reserve(2 * steps + 1);
  for (int i = -steps; i <= steps; ++i) angles.push_back(i * design::kBeamSampleStepDeg);
  // The polarisation is the pattern's own (line_feed.h).
  auto levels = design::TroughPoLevelsDb(PoInputsOf(inputs), beam.feed.pattern, beam.feed.po, angles);
  if (const auto* problem = std::get_if<design::TroughPoProblem>(&levels)) return *problem;
  std::vector<double> directivity = std::get<std::vector<double>>(std::move(levels));
  // Adding the peak directivity to every level gives directivities on one common scale, so the two
  // rows can be compared directly.
  for (double& level : directivity) level += beam.feed.po.peak_directivity_db;
  return design::SampledDirectivity(std::move(angles), std::move(directivity));
}

}  // namespace

// Only these three models give true; any other model cannot be crossed.
bool CanBeCrossed(FeedModel model) {
  return model == FeedModel::kLine || model == FeedModel::kDipoleScreen || model == FeedModel::kCorner;
}

// A crossed setting on a model that cannot be crossed counts as not crossed.
bool IsCrossed(const FeedSettings& feed) {
  return feed.polarization == FeedPolarization::kCrossed && CanBeCrossed(feed.model);
}

std::variant<CrossedEstimates, FeedFiguresProblem> EstimateCrossed(const DesignInputs& inputs, std::stop_token stop) {
  // 1.
  auto along = EstimateWith(inputs, FeedPolarization::kAlong, stop);
  if (auto* problem = std::get_if<FeedFiguresProblem>(&along)) return std::move(*problem);
  auto across = EstimateWith(inputs, FeedPolarization::kAcross, stop);
  if (auto* problem = std::get_if<FeedFiguresProblem>(&across)) return std::move(*problem);
  // The difference stays empty until both beams are sampled.
  CrossedEstimates out{std::get<FeedEstimates>(std::move(along)), std::get<FeedEstimates>(std::move(across)), {}};
  // Checked only after both estimates, which each take the stop themselves.
  if (stop.stop_requested()) return FeedFiguresStopped{};
  // 2.
  auto beam_along = SampledBeam(inputs, out.along);
  if (auto* problem = std::get_if<FeedFiguresProblem>(&beam_along)) return std::move(*problem);
  auto beam_across = SampledBeam(inputs, out.across);
  if (auto* problem = std::get_if<FeedFiguresProblem>(&beam_across)) return std::move(*problem);
  out.difference = design::CompareBeams(std::get<design::DirectivityAt>(beam_along),
                                        std::get<design::DirectivityAt>(beam_across));
  return out;
}

}  // namespace parcyl::project
