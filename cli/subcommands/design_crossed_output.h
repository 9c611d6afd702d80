// The crossed feed's section of `design` (--polarization crossed,
// project/crossed_feed.h): its text, the two beams' figures side by side
// and their comparison, and the JSON object "crossed" (its keys in
// json_keys.h): the across beam's figures (the along beam's are the
// top level's) and "beam_difference".
//
//   Gain                          24.7 dBi        23.9 dBi
//   Gain difference on the axis   +0.80 dB (E along against E across)
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "parcyl/project/crossed_feed.h"

namespace parcyl::cli {

// The lines after the geometry; `feed_line` says what the feed is.
std::string CrossedText(const project::DesignInputs& design, const project::CrossedEstimates& crossed,
                        const std::string& feed_line);

nlohmann::ordered_json CrossedJson(const project::CrossedEstimates& crossed);

}  // namespace parcyl::cli
