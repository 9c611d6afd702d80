// The full-wave section of `design`: its text after the estimates, and the
// JSON object "full_wave" (its keys documented in json_keys.h). With
// physical optics beside it (--solver both) the text also gives full wave
// less PO for the gain, the -3 dB width and the first sidelobe of the
// profile plane, and says which to trust.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "parcyl/design/trough_fullwave.h"
#include "parcyl/project/feed_estimates.h"
#include "subcommands/fullwave_run.h"

namespace parcyl::cli {

// `po` is null without physical optics.
std::string FullWaveText(const FullWaveRun& run, const design::TroughFullWaveInputs& inputs,
                         const project::FeedEstimates* po);

nlohmann::ordered_json FullWaveJson(const FullWaveRun& run, const design::TroughFullWaveInputs& inputs);

// The solve's beam: "gain_dbi" to "peak_angle_deg" of "full_wave", and of
// a crossed feed's "full_wave_across" (design_crossed_output.h).
void AddFullWaveBeamJson(nlohmann::ordered_json& j, const design::FullWaveResult& r);

}  // namespace parcyl::cli
