/*
 * Reads measured depth points from a named file or, for "-", from standard input, capped at
 * design::kMaxMeasuredBytes, and parses them with design::ReadDepthPoints. Each failure becomes
 * one message that starts with the source's name, so the caller only has to print it.
 */
#include "subcommands/points_file.h"

#include "parcyl/design/input_ranges.h"
#include "parcyl/design/measured_data.h"
#include "parcyl/files/read_file.h"
#include "subcommands/measured_data_text.h"

namespace parcyl::cli {

std::variant<std::vector<design::DepthPoint>, std::string> ReadPointsFile(const std::string& path,
                                                                          std::string_view subcommand) {
  const std::string source = path == "-" ? "standard input" : path;
  // The text goes as soon as its points are read.
  const auto read = path == "-" ? files::ReadStandardInput(design::kMaxMeasuredBytes)
                                : files::ReadWholeFile(path, design::kMaxMeasuredBytes);
  if (const auto* failure = std::get_if<files::ReadFailure>(&read)) {
    // Shifting right by 20 divides by 2^20, giving the cap in whole MiB rounded down: a cap of
    // 67108864 bytes prints as 64. The subcommand's name tells which command stopped reading.
    return failure->too_large ? source + " is larger than " + std::to_string(design::kMaxMeasuredBytes >> 20) +
                                    " MiB, the most " + std::string(subcommand) + " reads"
                              : "cannot read " + source + ": " + failure->reason;
  }
  auto parsed = design::ReadDepthPoints(std::get<std::string>(read));
  if (const auto* error = std::get_if<design::MeasuredDataError>(&parsed)) {
    return source + ": " + MeasuredDataText(*error);
  }
  return std::get<std::vector<design::DepthPoint>>(std::move(parsed));
}

}  // namespace parcyl::cli
