// The text of parcyl-calc --help, written from the one table of result
// descriptions and the trace format of output_views.h.
#pragma once

#include <string>

namespace parcyl::cli {

std::string HelpText();

// "  Label5    F    focal length 4D/11, mm" lines, one per description.
std::string ResultLines();

}  // namespace parcyl::cli
