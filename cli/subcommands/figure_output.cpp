/*
 * Formats single figures for text and JSON output on top of FixedText, with "none" or null
 * standing for a figure that is absent.
 */
#include "subcommands/figure_output.h"

#include "subcommands/number_text.h"

namespace parcyl::cli {

void AppendFigureLine(std::string& out, std::string_view label, const std::string& value) {
  out += label;
  // Pads the label to column 30; a label of 30 or more characters still gets one space before its
  // value.
  out.append(label.size() < 30 ? 30 - label.size() : 1, ' ');
  out += value;
  out += '\n';
}

std::string FixedOrNone(const std::optional<double>& value, int decimals, std::string_view unit) {
  return value ? FixedText(*value, decimals) + std::string(unit) : "none";
}

std::string SignedFixedText(double value, int decimals) {
  std::string text = FixedText(value, decimals);
  // "0.00" is no difference: no sign (FixedText gives none to a zero).
  if (text.find_first_not_of("0.") == std::string::npos) return text;
  // A negative value already carries its '-', so only a positive one gains '+'.
  return text[0] == '-' ? text : "+" + text;
}

nlohmann::ordered_json NumberOrNull(const std::optional<double>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace parcyl::cli
