// Reading measured data: the one reader of `parcyl-calc fit`, the
// Проверка tab's file and paste, and every survey format after them.
//
// The text is a table, one row a line, as a spreadsheet in any locale
// exports it or copies it to the clipboard:
//
//     position_mm;depth_mm         position_mm,depth_mm      0<TAB>-1,5
//     0;-1,5                       0,-1.5                    250<TAB>-0.75
//     250;-0,75                    250,-0.75
//
// - Between cells: a comma, a semicolon, a tab or blanks (runs of spaces
//   and tabs). Blanks around a cell are dropped; with tabs between cells a
//   tab at the start or end of a line is an empty cell.
// - The decimal mark: with ',' between cells it is the point; with ';', a
//   tab or blanks between cells it is the comma (a point is read too, as no
//   one writes it for anything else). The first line that is not skipped
//   says which separators are in play; each is tried on the whole text.
//   A text that reads with the same number of columns both ways but gives
//   other numbers, such as "100 ,5" (100 and 5 with ',' between cells, or
//   100 and 0.5 with blanks between them), is refused naming both readings.
// - The header is a first line none of whose cells is a number. With two
//   columns it is optional: position, then depth. With more columns it is
//   needed, and names the wanted ones (other columns are not read).
// - Blank lines and lines starting with '#' are skipped; CRLF line ends and
//   a UTF-8 byte order mark are allowed.
// - Numbers are read by std::from_chars (never the C library's locale):
//   "-1,5", "1.5e2", ".5". "inf" and "nan" are not finite; "1e400"
//   overflows; "1e-400" and the subnormal "1e-310" underflow; values beyond
//   ±kMaxMeasuredMm are out of range (input_ranges.h).
// - At most kMaxMeasuredBytes of text and kMaxMeasuredPoints rows.
//
// Errors name the 1-based line of the text (skipped lines count) and the
// cell as written, shortened and with control characters escaped:
//   ReadDepthPoints("position_mm,depth_mm\n100,abc\n")
//     -> MeasuredDataError{kNotANumber, .line = 2, .cell = "abc", .column = "depth_mm"}
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "parcyl/design/reflector_fit.h"

namespace parcyl::design {

// How a text's cells are separated, and its decimal mark.
enum class CellSeparator {
  kComma,      // ',' between cells, '.' as the decimal mark
  kSemicolon,  // ';' between cells, ',' (or '.') as the decimal mark
  kTab,        // a tab between cells, ',' (or '.')
  kBlanks,     // spaces and tabs between cells, ',' (or '.')
};

enum class MeasuredDataErrorKind {
  kNoData,            // no line but blank lines and comments (line 0)
  kTooLarge,          // more than kMaxMeasuredBytes of text (line 0)
  kTooManyRows,       // `line` holds row kMaxMeasuredPoints + 1
  kControlCharacter,  // a byte below 0x20 (not a tab or CR) or 0x7F: binary data; `cell` is it, escaped
  kWrongCellCount,    // `found` cells where the header or the first line had `expected`
  kHeaderNeeded,      // no header, and `found` columns, more than the wanted ones
  kMissingColumn,     // the header names no column `column`
  kEmptyCell,         // an empty cell in `column`
  kNotANumber,        // `cell` in `column` is not a number
  kNotFinite,         // "inf" or "nan"
  kOverflow,          // beyond the double range
  kUnderflow,         // below the smallest normal double, not zero
  kOutOfRange,        // beyond ±kMaxMeasuredMm
  kAmbiguous,         // reads two ways: `separator` and `other_separator`, first differing on `line`
};

struct MeasuredDataError {
  MeasuredDataErrorKind kind{};
  std::size_t line = 0;
  std::string cell;    // the cell as written, shortened, control characters as \xHH
  std::string column;  // the wanted column the cell belongs to
  std::size_t expected = 0;
  std::size_t found = 0;
  CellSeparator separator = CellSeparator::kComma;  // the reading the error belongs to
  // kAmbiguous: the other reading, and the wanted values of `line` in each.
  CellSeparator other_separator = CellSeparator::kComma;
  std::vector<double> values;
  std::vector<double> other_values;
};

// What an empty cell is: an error (kEmptyCell) for a file to be computed
// from, or, for text pasted into a table, part of a row not yet finished:
// the empty cell, or one missing at the end of a short row, reads as NaN,
// for the table to show empty ("100<TAB>" gives {100, NaN}).
enum class EmptyCells { kRefused, kRowNotFinished };

// Reads the wanted columns of every row and hands them to `row`, in the
// order of `columns`, as they are read, with the row's 1-based line in the
// text. Gives the error, or nothing.
using MeasuredRowSink = std::function<void(std::span<const double>, std::size_t line)>;
std::optional<MeasuredDataError> ReadMeasuredRows(std::string_view text,
                                                  std::span<const std::string_view> columns,
                                                  const MeasuredRowSink& row,
                                                  EmptyCells empty_cells = EmptyCells::kRefused);

// The points of a depth survey: columns position_mm and depth_mm.
std::variant<std::vector<DepthPoint>, MeasuredDataError> ReadDepthPoints(
    std::string_view text, EmptyCells empty_cells = EmptyCells::kRefused);

// One cell by itself, as typed into a table: ',' or '.' as the decimal
// mark, blanks around it dropped. kEmptyCell for "" or blanks; otherwise
// the kinds of a cell above, with `cell` set and `line` 0.
std::variant<double, MeasuredDataError> ReadMeasuredNumber(std::string_view cell);

}  // namespace parcyl::design
