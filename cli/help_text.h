// The text of parcyl-calc --help, written from the one table of result
// descriptions, the trace format of output_views.h and the subcommands'
// options (subcommand_options.h) and JSON keys (json_keys.h).
#pragma once

#include <string>

#include "subcommands/json_keys.h"
#include "subcommands/subcommand_options.h"

namespace parcyl::cli {

std::string HelpText();

// "  Label5    F    focal length 4D/11, mm" lines, one per description.
std::string ResultLines();

// "    --edge-taper DB\n        the edge taper of the cos^q feed ... (default 10)\n",
// the description filled to 76 characters.
std::string OptionHelpLine(const OptionEntry& option);

// "  hpbw_profile_deg            deg; null when ...\n"
std::string JsonKeyHelpLine(const JsonKey& key);

}  // namespace parcyl::cli
