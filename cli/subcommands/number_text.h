// Numbers in and out of parcyl-calc's subcommands, never through the C
// library's locale.
#pragma once

#include <string>
#include <string_view>

namespace parcyl::cli {

// The shortest text that reads back to the same double, with '.', and
// whole numbers below 1e15 in full:
//   363.6363636363636 -> "363.6363636363636", 100000 -> "100000", 1e200 -> "1e+200"
std::string ShortestText(double value);

// Fixed with `decimals` digits after '.': (1073.957, 1) -> "1074.0";
// a value that rounds to zero has no sign: (-1.6e-7, 2) -> "0.00".
std::string FixedText(double value, int decimals);

// Scientific with `decimals` digits after '.': (4.14e-10, 1) -> "4.1e-10"
std::string ScientificText(double value, int decimals);

}  // namespace parcyl::cli
