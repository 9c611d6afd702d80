#include "parcyl/design/measured_feed_table.h"

#include <string>
#include <utility>
#include <vector>

namespace parcyl::design {
namespace {

constexpr std::string_view kWithPhase[] = {"angle_deg", "level_db", "phase_deg"};
constexpr std::string_view kWithoutPhase[] = {"angle_deg", "level_db"};

struct Table {
  std::vector<MeasuredFeedRow> rows;
  std::vector<std::size_t> lines;  // each row's line in the text
  std::optional<MeasuredDataError> error;
};

Table Read(std::string_view text, std::span<const std::string_view> columns) {
  Table table;
  table.error = ReadMeasuredRows(text, columns, [&table](std::span<const double> row, std::size_t line) {
    table.rows.push_back({row[0], row[1], row.size() > 2 ? row[2] : 0.0});
    table.lines.push_back(line);
  });
  return table;
}

// The three-column reading's error says the table has no phase column.
bool LacksPhase(const MeasuredDataError& error, std::size_t rows_read) {
  if (error.kind == MeasuredDataErrorKind::kMissingColumn) return error.column == kWithPhase[2];
  // Two cells in the first row of a table without a header.
  return error.kind == MeasuredDataErrorKind::kWrongCellCount && error.expected == 3 && error.found == 2 &&
         rows_read == 0;
}

}  // namespace

std::variant<MeasuredFeed, MeasuredFeedError> ReadMeasuredFeed(std::string_view text, double phase_reference_mm,
                                                               double frequency_mhz) {
  Table table = Read(text, kWithPhase);
  if (table.error && LacksPhase(*table.error, table.rows.size())) {
    Table two = Read(text, kWithoutPhase);
    // A first line of three numbers is a three-column table after all
    // (the two-column reading then wants a header): its own error stands.
    if (!two.error || two.error->kind != MeasuredDataErrorKind::kHeaderNeeded) table = std::move(two);
  }
  if (table.error) {
    const std::size_t line = table.error->line;
    return MeasuredFeedError{std::move(table.error), std::nullopt, line};
  }

  MeasuredFeed feed{std::move(table.rows), phase_reference_mm};
  if (auto problem = CheckLineFeed(feed, frequency_mhz)) {
    const bool row = problem->input == FeedInput::kAngle || problem->input == FeedInput::kLevel ||
                     problem->input == FeedInput::kPhase;
    const std::size_t line = row && problem->index < table.lines.size() ? table.lines[problem->index] : 0;
    return MeasuredFeedError{std::nullopt, std::move(problem), line};
  }
  return feed;
}

}  // namespace parcyl::design
