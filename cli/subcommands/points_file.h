// Measured depths from a file, or from standard input for "-", read whole
// by the reader of measured data (design/measured_data.h): the one way fit
// and project take them. The message names the source and the line:
//
//   ReadPointsFile("dish.csv", "fit")
//     -> the points, or "dish.csv: line 3: ..." (measured_data_text.h)
//   ReadPointsFile("/dev/zero", "fit")
//     -> "/dev/zero is larger than 64 MiB, the most fit reads"
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "parcyl/design/reflector_fit.h"

namespace parcyl::cli {

std::variant<std::vector<design::DepthPoint>, std::string> ReadPointsFile(const std::string& path,
                                                                          std::string_view subcommand);

}  // namespace parcyl::cli
