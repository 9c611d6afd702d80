/*
 * Formats doubles with std::to_chars, which does not read the locale, in shortest, fixed and
 * scientific forms. ShortestText hands whole numbers to FixedText.
 */
#include "subcommands/number_text.h"

#include <charconv>
#include <cmath>

namespace parcyl::cli {

std::string ShortestText(double value) {
  // Whole numbers in full: "100000", not "1e+05".
  if (value == std::floor(value) && std::fabs(value) < 1e15) return FixedText(value, 0);
  char buffer[32];
  // Shortest round-trip form, at most 24 characters, as in "-2.2250738585072014e-308".
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string FixedText(double value, int decimals) {
  // Fixed notation of a double near 1e308 needs over 300 digits, so 400 characters leave room for
  // a few decimals.
  char buffer[400];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
  std::string text(buffer, end);
  // "-0.00" says a sign that the digits do not have.
  if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  return text;
}

std::string ScientificText(double value, int decimals) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals).ptr;
  return std::string(buffer, end);
}

}  // namespace parcyl::cli
