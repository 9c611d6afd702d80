// How design writes one figure: a text line of a label padded to 30
// columns and its value, or a JSON number that is null when the figure
// does not exist (a pattern without a -3 dB point or a sidelobe).
//
//   AppendFigureLine(out, "Gain", "26.6 dBi")  // "Gain                          26.6 dBi\n"
//   FixedOrNone(std::nullopt, 1, " deg")       // "none"
//   SignedFixedText(0.125, 2)                  // "+0.13"
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace parcyl::cli {

void AppendFigureLine(std::string& out, std::string_view label, const std::string& value);

std::string FixedOrNone(const std::optional<double>& value, int decimals, std::string_view unit);

// A difference: '+' before a positive value, '-' before a negative one,
// and none before a value that rounds to zero.
std::string SignedFixedText(double value, int decimals);

nlohmann::ordered_json NumberOrNull(const std::optional<double>& value);

}  // namespace parcyl::cli
