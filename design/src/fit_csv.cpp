/*
 * Parses a two-column CSV of positions and depths in millimetres into points. It stops at the
 * first bad line, giving the error kind and the 1-based line number. An optional UTF-8 byte-order
 * mark is dropped and the text is split on newlines. Blank lines are skipped but still counted,
 * the first nonblank line must be the exact header, and every later line must hold exactly two
 * finite numbers.
 */
#include "parcyl/design/fit_csv.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace parcyl::design {
namespace {

std::string_view Trim(std::string_view s) {
  // Carriage return counts as blank, so CRLF line ends are dropped.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The two cells of a line, trimmed, or nothing when it has another count.
std::optional<std::pair<std::string_view, std::string_view>> Cells(std::string_view line) {
  const std::size_t comma = line.find(',');
  // Exactly one comma: none, or a second one, rejects the line.
  if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
  return std::pair{Trim(line.substr(0, comma)), Trim(line.substr(comma + 1))};
}

// A cell read in full, or the error for its line.
std::variant<double, FitErrorKind> CellValue(std::string_view cell) {
  double value = 0;
  const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  if (error == std::errc::result_out_of_range && end == cell.data() + cell.size()) {
    // Beyond the double range: from_chars gives no value, and the number
    // is no more usable than an infinity.
    return FitErrorKind::kNonFiniteValue;
  }
  // An empty cell, a parse error or any trailing characters make the cell non-numeric; from_chars
  // also rejects a leading plus sign.
  if (cell.empty() || error != std::errc() || end != cell.data() + cell.size()) return FitErrorKind::kNonNumericCell;
  // from_chars accepts the inf and nan spellings, which are caught here.
  if (!std::isfinite(value)) return FitErrorKind::kNonFiniteValue;
  return value;
}

}  // namespace

std::variant<std::vector<DepthPoint>, FitError> ReadDepthCsv(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  std::vector<DepthPoint> points;
  bool header_seen = false;
  std::size_t line_number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++line_number;
    if (Trim(line).empty()) continue;

    const auto cells = Cells(line);
    if (!header_seen) {
      if (!cells || cells->first != "position_mm" || cells->second != "depth_mm") {
        return FitError{FitErrorKind::kMissingHeader, line_number};
      }
      header_seen = true;
      continue;
    }
    if (!cells) return FitError{FitErrorKind::kWrongCellCount, line_number};
    const auto position = CellValue(cells->first);
    const auto depth = CellValue(cells->second);
    // Position is checked before depth, so a line with two bad cells reports the position's error.
    for (const auto* cell : {&position, &depth}) {
      if (const auto* kind = std::get_if<FitErrorKind>(cell)) return FitError{*kind, line_number};
    }
    points.push_back({std::get<double>(position), std::get<double>(depth)});
  }
  if (!header_seen) return FitError{FitErrorKind::kMissingHeader, 0};
  return points;
}

}  // namespace parcyl::design
