/*
 * Words each kind of measured-data error as one English sentence, most of them opened by "line N:
 * ", using the error's cell, column, counts, values and separators as the kind needs. One helper
 * names the separator with its decimal mark, another joins a list of numbers, and every number
 * goes through ShortestText.
 */
#include "subcommands/measured_data_text.h"

#include <limits>

#include "parcyl/design/input_ranges.h"
#include "subcommands/number_text.h"

namespace parcyl::cli {
namespace {

// The comma separator is the only one read with '.' as the decimal mark; the other three read ','.
std::string ReadingText(design::CellSeparator separator) {
  switch (separator) {
    case design::CellSeparator::kComma: return "',' between cells and '.' as the decimal mark";
    case design::CellSeparator::kSemicolon: return "';' between cells and ',' as the decimal mark";
    case design::CellSeparator::kTab: return "tabs between cells and ',' as the decimal mark";
    case design::CellSeparator::kBlanks: return "blanks between cells and ',' as the decimal mark";
  }
  // Reached only for a value that none of the four enumerators names, and then gives empty text.
  return {};
}

std::string ValuesText(const std::vector<double>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // ", " goes before every value but the last, which gets " and ": {100, 5, 2} gives "100, 5 and
    // 2", one value gives "100", and none gives empty text.
    if (i > 0) text += i + 1 == values.size() ? " and " : ", ";
    text += ShortestText(values[i]);
  }
  return text;
}

}  // namespace

std::string MeasuredDataText(const design::MeasuredDataError& error) {
  using Kind = design::MeasuredDataErrorKind;
  // Built for every kind, though kNoData and kTooLarge use neither this nor cell, since they speak
  // of the data as a whole.
  const std::string line = "line " + std::to_string(error.line) + ": ";
  const std::string cell = error.cell + " (" + error.column + ")";
  switch (error.kind) {
    case Kind::kNoData: return "no points: the data is empty or holds only blank lines and comments";
    case Kind::kTooLarge:
      // ">> 20" turns bytes into whole MiB and drops any remainder: 16777216 bytes gives 16.
      return "the data is larger than " + std::to_string(design::kMaxMeasuredBytes >> 20) + " MiB, the most fit reads";
    case Kind::kTooManyRows:
      return line + "more than " + std::to_string(design::kMaxMeasuredPoints) + " points, the most fit reads";
    case Kind::kControlCharacter: return line + "the control character " + error.cell + ": binary data, not text";
    case Kind::kWrongCellCount:
      // Singular only for exactly one cell: found 1 and expected 2 gives "1 cell where 2 are
      // expected".
      return line + std::to_string(error.found) + (error.found == 1 ? " cell" : " cells") + " where " +
             std::to_string(error.expected) + " are expected, reading " + ReadingText(error.separator);
    case Kind::kHeaderNeeded:
      return line + std::to_string(error.found) +
             " columns and no header: more than two columns need a header naming position_mm and depth_mm";
    case Kind::kMissingColumn: return line + "the header names no column " + error.column;
    case Kind::kEmptyCell: return line + "the cell of " + error.column + " is empty";
    case Kind::kNotANumber: return line + cell + " is not a number, reading " + ReadingText(error.separator);
    case Kind::kNotFinite: return line + cell + " is not a finite number";
    case Kind::kOverflow:
      return line + cell + " overflows: it is beyond the largest double, " +
             ShortestText(std::numeric_limits<double>::max());
    case Kind::kUnderflow:
      return line + cell + " underflows: it is not 0, and smaller than the smallest double, " +
             ShortestText(std::numeric_limits<double>::min());
    case Kind::kOutOfRange:
      return line + cell + " is beyond +-" + ShortestText(design::kMaxMeasuredMm) + " mm, the range of a measurement";
    case Kind::kAmbiguous:
      // There is no "line N: " prefix here; the line and the quoted cell open the sentence
      // together.
      return "line " + std::to_string(error.line) + ", '" + error.cell + "', reads two ways: " +
             ValuesText(error.values) + " with " + ReadingText(error.separator) + ", or " +
             ValuesText(error.other_values) + " with " + ReadingText(error.other_separator) +
             ": it cannot tell which is meant";
  }
  // Reached only for a kind value that no case names.
  return line + "the data cannot be read";
}

}  // namespace parcyl::cli
