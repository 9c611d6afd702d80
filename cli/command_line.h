// The arguments of parcyl-calc:
//   parcyl-calc [--mark C] [--trace] [--] D W f
// Options come only before the three values; "--" ends them, so a value
// may begin with a minus sign:
//   parcyl-calc --mark , -- -1000 2000 1296
//   parcyl-calc --help | -h | --version
// A mark must not be a character that numbers or the output already use:
// digits, E, e, +, -, blanks and control characters are refused.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace parcyl::cli {

struct Options {
  bool help = false;
  bool version = false;
  bool trace = false;
  std::optional<char> mark;  // none: the user's locale
  std::vector<std::string> values;
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // why the arguments were refused, when options is empty
};

ParseResult ParseArguments(const std::vector<std::string>& arguments);

// Why a --mark argument cannot be the decimal mark, or "" when it can.
std::string RefusedMarkReason(const std::string& mark);

inline constexpr const char* kUsage = "usage: parcyl-calc [--mark C] [--trace] [--] D W f";

}  // namespace parcyl::cli
