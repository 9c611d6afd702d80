// The crossed feed's sections of `design` (--polarization crossed,
// project/crossed_feed.h): physical optics' text, the two beams' figures
// side by side and their comparison; full wave's comparison of its two
// solves; and the JSON object "crossed" (its keys in json_keys.h): each
// model's across beam (the along beam's figures are the top level's and
// "full_wave"'s) and its comparison.
//
//   Gain                          24.9 dBi          23.4 dBi
//   Gain difference on the axis   +1.50 dB (E along against E across)
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include <optional>
#include <string_view>

#include "parcyl/design/beam_difference.h"
#include "parcyl/project/crossed_feed.h"
#include "subcommands/fullwave_run.h"

namespace parcyl::cli {

// The lines after the geometry; `feed_line` says what the feed is.
std::string CrossedText(const project::DesignInputs& design, const project::CrossedEstimates& crossed,
                        const std::string& feed_line);

// Full wave's comparison of its two solves, after their own sections.
std::string FullWaveCrossedText(const std::optional<design::BeamDifference>& difference);

// Full wave's across solve and its comparison with the along one.
struct FullWaveCrossed {
  const FullWaveRun* across = nullptr;
  std::optional<design::BeamDifference> difference;
};

// Each model's part: null for a model that did not run.
nlohmann::ordered_json CrossedJson(const project::CrossedEstimates* po, const FullWaveCrossed* full_wave);

}  // namespace parcyl::cli
