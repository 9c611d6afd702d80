// Reading a builder's depth measurements from CSV text.
//
// The text, as a spreadsheet writes it:
//
//     position_mm,depth_mm
//     100,56.25
//     300, 131.25
//
//     500,156.25
//
// The first line that is not blank is the header, exactly those two names;
// then one point per line: two cells separated by ',', each a number with
// '.' as its decimal mark, read by std::from_chars (no locale). Spaces and
// tabs around a cell, blank lines, CRLF line ends and a UTF-8 byte order
// mark are allowed. Errors name the 1-based line (the header is line 1 when
// nothing precedes it):
//   kMissingHeader     the header is missing or different (or the text is empty);
//   kWrongCellCount    a line with one cell or more than two;
//   kNonNumericCell    a cell that is not a number in full ("12,5", "abc", "");
//   kNonFiniteValue    "inf", "nan" and numbers beyond the double range.
// Fewer than four points is FitReflector's error, not the reader's.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "parcyl/design/reflector_fit.h"

namespace parcyl::design {

std::variant<std::vector<DepthPoint>, FitError> ReadDepthCsv(std::string_view text);

}  // namespace parcyl::design
