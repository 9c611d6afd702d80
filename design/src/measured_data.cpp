#include "parcyl/design/measured_data.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "parcyl/design/input_ranges.h"

namespace parcyl::design {
namespace {

using Kind = MeasuredDataErrorKind;

constexpr std::size_t kShownCellBytes = 40;
constexpr std::array kAllSeparators = {CellSeparator::kSemicolon, CellSeparator::kTab, CellSeparator::kComma,
                                       CellSeparator::kBlanks};

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

bool Control(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7F;
}

// The cell as a message shows it: at most kShownCellBytes, cut at a UTF-8
// character's start, control characters (tabs too) as \xHH.
std::string Shown(std::string_view cell) {
  std::string shown;
  std::size_t end = std::min(cell.size(), kShownCellBytes);
  while (end < cell.size() && end > 0 && (static_cast<unsigned char>(cell[end]) & 0xC0) == 0x80) --end;
  for (const char c : cell.substr(0, end)) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      constexpr char kHex[] = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    } else {
      shown += c;
    }
  }
  if (end < cell.size()) shown += "...";
  return shown;
}

// The decimal exponent of a number text that from_chars found out of
// range: above 0 for an overflow, below for an underflow.
long DecimalExponent(std::string_view text) {
  long exponent = 0;
  bool seen_digit = false, after_mark = false;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    const char c = text[i];
    if (c == '.') {
      after_mark = true;
    } else if (c >= '1' && c <= '9' && !seen_digit) {
      seen_digit = true;
      if (after_mark) --exponent;
    } else if (c >= '0' && c <= '9') {
      if (seen_digit && !after_mark) ++exponent;
      if (!seen_digit && after_mark) --exponent;
    }
  }
  long written = 0;
  bool negative = false;
  if (++i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  for (; i < text.size(); ++i) written = std::min(written * 10 + (text[i] - '0'), 1'000'000'000L);
  return exponent + (negative ? -written : written);
}

// A trimmed, non-empty cell read in full with `comma_mark` allowing ',' as
// the decimal mark; the kind of fault otherwise.
std::variant<double, Kind> ReadValue(std::string_view cell, bool comma_mark) {
  if (cell.empty()) return Kind::kEmptyCell;
  // A leading '+', which from_chars does not take; "+-5" stays refused.
  if (cell.size() > 1 && cell.front() == '+' && cell[1] != '-' && cell[1] != '+') cell.remove_prefix(1);
  std::array<char, 64> small{};
  std::string large;
  const char* first = cell.data();
  if (comma_mark && cell.find(',') != std::string_view::npos) {
    char* copy = small.data();
    if (cell.size() > small.size()) {
      large.assign(cell);
      copy = large.data();
    } else {
      std::copy(cell.begin(), cell.end(), copy);
    }
    std::replace(copy, copy + cell.size(), ',', '.');
    first = copy;
  }
  const char* last = first + cell.size();
  double value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (end != last || error == std::errc::invalid_argument) return Kind::kNotANumber;
  if (error == std::errc::result_out_of_range) {
    return DecimalExponent({first, cell.size()}) > 0 ? Kind::kOverflow : Kind::kUnderflow;
  }
  if (!std::isfinite(value)) return Kind::kNotFinite;
  if (value != 0 && std::abs(value) < std::numeric_limits<double>::min()) return Kind::kUnderflow;
  if (std::abs(value) > kMaxMeasuredMm) return Kind::kOutOfRange;
  return value;
}

bool IsSeparator(char c, CellSeparator separator) {
  switch (separator) {
    case CellSeparator::kComma: return c == ',';
    case CellSeparator::kSemicolon: return c == ';';
    case CellSeparator::kTab: return c == '\t';
    case CellSeparator::kBlanks: return c == ' ' || c == '\t';
  }
  return false;
}

// The cells of a line, each trimmed. Blanks around the line go with blank
// separators; a tab at either end of a tab-separated line is an empty cell.
void SplitCells(std::string_view line, CellSeparator separator, std::vector<std::string_view>& cells) {
  cells.clear();
  if (separator == CellSeparator::kBlanks) line = Trim(line);
  std::size_t start = 0;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && !IsSeparator(line[i], separator)) continue;
    cells.push_back(Trim(line.substr(start, i - start)));
    if (separator == CellSeparator::kBlanks) {
      while (i + 1 < line.size() && IsSeparator(line[i + 1], separator)) ++i;
    }
    start = i + 1;
  }
}

// The lines of a text that hold data, each with its 1-based number.
class ContentLines {
 public:
  explicit ContentLines(std::string_view text) : rest_(text) {}

  // The next line that is not blank or a comment, without its CR; false
  // at the end.
  bool Next(std::string_view& line, std::size_t& number) {
    while (!rest_.empty()) {
      const std::size_t end = rest_.find('\n');
      line = rest_.substr(0, end);
      if (line.ends_with('\r')) line.remove_suffix(1);
      rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
      number = ++line_;
      const std::string_view trimmed = Trim(line);
      if (!trimmed.empty() && trimmed.front() != '#') return true;
    }
    return false;
  }

 private:
  std::string_view rest_;
  std::size_t line_ = 0;
};

// How one reading of the text went: its columns, or its first error.
struct Reading {
  CellSeparator separator;
  std::optional<MeasuredDataError> error;
  std::size_t columns = 0;
  std::size_t error_line = 0;  // how far the reading got
  std::size_t empty_cells = 0;  // with EmptyCells::kRowNotFinished
};

class TableReader {
 public:
  TableReader(std::string_view text, std::span<const std::string_view> wanted, CellSeparator separator,
              EmptyCells empty_cells)
      : text_(text), wanted_(wanted), separator_(separator), empty_cells_(empty_cells), values_(wanted.size()) {}

  // Reads the whole text; hands each row's wanted values to `row` when set.
  Reading Run(const MeasuredRowSink* row) {
    ContentLines lines(text_);
    std::string_view line;
    std::size_t number = 0;
    std::size_t rows = 0;
    bool first = true;
    while (lines.Next(line, number)) {
      if (const auto control = std::find_if(line.begin(), line.end(), Control); control != line.end()) {
        return Failed(Kind::kControlCharacter, number, std::string_view(&*control, 1));
      }
      SplitCells(line, separator_, cells_);
      if (first) {
        first = false;
        if (auto error = Layout(number)) return Done(std::move(error));
        if (header_) continue;
      }
      const bool unfinished = empty_cells_ == EmptyCells::kRowNotFinished && cells_.size() < expected_;
      if (cells_.size() != expected_ && !unfinished) {
        auto error = Error(Kind::kWrongCellCount, number, {});
        error.expected = expected_;
        error.found = cells_.size();
        return Done(std::move(error));
      }
      if (++rows > kMaxMeasuredPoints) return Failed(Kind::kTooManyRows, number, {});
      for (std::size_t k = 0; k < wanted_.size(); ++k) {
        const std::string_view cell = positions_[k] < cells_.size() ? cells_[positions_[k]] : std::string_view();
        if (cell.empty() && empty_cells_ == EmptyCells::kRowNotFinished) {
          values_[k] = std::numeric_limits<double>::quiet_NaN();
          ++empty_read_;
          continue;
        }
        const auto value = ReadValue(cell, separator_ != CellSeparator::kComma);
        if (const auto* kind = std::get_if<Kind>(&value)) {
          auto error = Error(*kind, number, cell);
          error.column = wanted_[k];
          return Done(std::move(error));
        }
        values_[k] = std::get<double>(value);
      }
      if (row != nullptr) (*row)(values_, number);
    }
    if (first) return Failed(Kind::kNoData, 0, {});
    return Done(std::nullopt);
  }

  // The wanted values of a content line after Run(), NaN for an empty cell
  // (a good reading has no other bad one).
  std::vector<double> LineValues(std::string_view line) {
    SplitCells(line, separator_, cells_);
    std::vector<double> values;
    for (std::size_t k = 0; k < wanted_.size(); ++k) {
      const std::string_view cell = positions_[k] < cells_.size() ? cells_[positions_[k]] : std::string_view();
      const auto value = ReadValue(cell, separator_ != CellSeparator::kComma);
      values.push_back(std::holds_alternative<double>(value) ? std::get<double>(value) : std::nan(""));
    }
    return values;
  }

  bool Header() const { return header_; }
  std::size_t Columns() const { return expected_; }

 private:
  // The first line: a header, or the first row of a table of the wanted columns.
  std::optional<MeasuredDataError> Layout(std::size_t number) {
    // A number, or one the reader refuses for its size ("1e400"): not a name.
    const bool any_number = std::any_of(cells_.begin(), cells_.end(), [this](std::string_view cell) {
      const auto value = ReadValue(cell, separator_ != CellSeparator::kComma);
      const auto* kind = std::get_if<Kind>(&value);
      return kind == nullptr || (*kind != Kind::kNotANumber && *kind != Kind::kEmptyCell);
    });
    expected_ = cells_.size();
    positions_.resize(wanted_.size());
    if (any_number) {
      if (cells_.size() > wanted_.size()) {
        auto error = Error(Kind::kHeaderNeeded, number, {});
        error.expected = wanted_.size();
        error.found = cells_.size();
        return error;
      }
      // Without a header every row holds the wanted columns, in order; a
      // shorter first row is that row's error.
      expected_ = wanted_.size();
      for (std::size_t k = 0; k < positions_.size(); ++k) positions_[k] = k;
      return std::nullopt;
    }
    header_ = true;
    for (std::size_t k = 0; k < wanted_.size(); ++k) {
      const auto at = std::find_if(cells_.begin(), cells_.end(), [&](std::string_view cell) {
        if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
        return cell == wanted_[k];
      });
      if (at == cells_.end()) {
        auto error = Error(Kind::kMissingColumn, number, {});
        error.column = wanted_[k];
        return error;
      }
      positions_[k] = static_cast<std::size_t>(at - cells_.begin());
    }
    return std::nullopt;
  }

  MeasuredDataError Error(Kind kind, std::size_t line, std::string_view cell) const {
    MeasuredDataError error;
    error.kind = kind;
    error.line = line;
    error.cell = Shown(cell);
    error.separator = separator_;
    return error;
  }

  Reading Failed(Kind kind, std::size_t line, std::string_view cell) { return Done(Error(kind, line, cell)); }

  Reading Done(std::optional<MeasuredDataError> error) {
    Reading reading{separator_, std::move(error), expected_, 0, empty_read_};
    if (reading.error) reading.error_line = reading.error->line;
    return reading;
  }

  std::string_view text_;
  std::span<const std::string_view> wanted_;
  CellSeparator separator_;
  EmptyCells empty_cells_;
  std::vector<std::string_view> cells_;
  std::vector<double> values_;
  std::vector<std::size_t> positions_;  // the cell of each wanted column
  std::size_t expected_ = 0;
  std::size_t empty_read_ = 0;
  bool header_ = false;
};

// The separators the first content line holds; the comma alone when none.
std::vector<CellSeparator> Candidates(std::string_view text) {
  ContentLines lines(text);
  std::string_view line;
  std::size_t number = 0;
  std::vector<CellSeparator> found;
  if (!lines.Next(line, number)) return {CellSeparator::kComma};
  for (const CellSeparator separator : kAllSeparators) {
    const std::string_view looked_at = separator == CellSeparator::kBlanks ? Trim(line) : line;
    if (std::any_of(looked_at.begin(), looked_at.end(), [separator](char c) { return IsSeparator(c, separator); })) {
      found.push_back(separator);
    }
  }
  if (found.empty()) found.push_back(CellSeparator::kComma);
  return found;
}

// The first content line where two readings of as many columns give other values.
std::optional<MeasuredDataError> Disagreement(std::string_view text, std::span<const std::string_view> wanted,
                                              EmptyCells empty_cells, CellSeparator one, CellSeparator other) {
  TableReader a(text, wanted, one, empty_cells), b(text, wanted, other, empty_cells);
  a.Run(nullptr);
  b.Run(nullptr);
  ContentLines lines(text);
  std::string_view line;
  std::size_t number = 0;
  bool first = true;
  while (lines.Next(line, number)) {
    if (std::exchange(first, false) && (a.Header() || b.Header())) continue;
    auto va = a.LineValues(line), vb = b.LineValues(line);
    // An empty cell (NaN) reads the same either way.
    const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    if (!std::equal(va.begin(), va.end(), vb.begin(), vb.end(), same)) {
      MeasuredDataError error;
      error.kind = Kind::kAmbiguous;
      error.line = number;
      error.cell = Shown(line);
      error.separator = one;
      error.other_separator = other;
      error.values = std::move(va);
      error.other_values = std::move(vb);
      error.expected = error.found = a.Columns();
      return error;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<MeasuredDataError> ReadMeasuredRows(std::string_view text, std::span<const std::string_view> columns,
                                                  const MeasuredRowSink& row, EmptyCells empty_cells) {
  if (text.size() > kMaxMeasuredBytes) {
    MeasuredDataError error;
    error.kind = Kind::kTooLarge;
    error.found = text.size();
    return error;
  }
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  const std::vector<CellSeparator> candidates = Candidates(text);
  if (candidates.size() == 1) return TableReader(text, columns, candidates.front(), empty_cells).Run(&row).error;

  // Several separators in the first line: each reading over the whole text.
  std::vector<Reading> readings;
  for (const CellSeparator separator : candidates) {
    readings.push_back(TableReader(text, columns, separator, empty_cells).Run(nullptr));
  }
  // The readings that go through, and of those the ones that leave the
  // fewest cells empty: a paste is read the way that finishes most rows.
  std::vector<const Reading*> good;
  for (const Reading& reading : readings) {
    if (!reading.error) good.push_back(&reading);
  }
  if (!good.empty()) {
    const std::size_t fewest = (*std::min_element(good.begin(), good.end(), [](const Reading* a, const Reading* b) {
                                 return a->empty_cells < b->empty_cells;
                               }))->empty_cells;
    std::erase_if(good, [fewest](const Reading* r) { return r->empty_cells != fewest; });
  }
  if (good.empty()) {
    // The reading that got furthest is the one the text was meant for.
    const Reading* furthest = &readings.front();
    for (const Reading& reading : readings) {
      if (reading.error_line > furthest->error_line) furthest = &reading;
    }
    return furthest->error;
  }
  for (std::size_t i = 1; i < good.size(); ++i) {
    if (good[i]->columns != good[0]->columns) continue;
    if (auto error = Disagreement(text, columns, empty_cells, good[0]->separator, good[i]->separator)) return error;
  }
  return TableReader(text, columns, good.front()->separator, empty_cells).Run(&row).error;
}

std::variant<std::vector<DepthPoint>, MeasuredDataError> ReadDepthPoints(std::string_view text, EmptyCells empty_cells) {
  static constexpr std::string_view kColumns[] = {"position_mm", "depth_mm"};
  std::vector<DepthPoint> points;
  // One allocation: no row is shorter than a line end.
  if (text.size() <= kMaxMeasuredBytes) {
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    points.reserve(std::min(lines, kMaxMeasuredPoints));
  }
  auto error = ReadMeasuredRows(text, kColumns, [&points](std::span<const double> row, std::size_t) {
    points.push_back({row[0], row[1]});
  }, empty_cells);
  if (error) return std::move(*error);
  return points;
}

std::variant<double, MeasuredDataError> ReadMeasuredNumber(std::string_view cell) {
  cell = Trim(cell);
  const auto value = ReadValue(cell, true);
  if (const auto* kind = std::get_if<Kind>(&value)) {
    MeasuredDataError error;
    error.kind = *kind;
    error.cell = Shown(cell);
    if (const auto control = std::find_if(cell.begin(), cell.end(), Control); control != cell.end()) {
      error.kind = Kind::kControlCharacter;
      error.cell = Shown(std::string_view(&*control, 1));
    }
    return error;
  }
  return std::get<double>(value);
}

}  // namespace parcyl::design
