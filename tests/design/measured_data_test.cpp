// The reader of measured data: spreadsheet exports of both locales, pasted
// cells, and a table of hostile texts, each with the error it must give.
#include "parcyl/design/measured_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "parcyl/design/input_ranges.h"

namespace parcyl::design {
namespace {

using Kind = MeasuredDataErrorKind;

// Reads the text and, if it is refused, records a non-fatal failure naming the error's kind (as a
// number), line and cell. It then returns no points, so the caller's size check fails too instead
// of reading an absent vector.
std::vector<DepthPoint> Points(const std::string& text) {
  const auto read = ReadDepthPoints(text);
  // get_if gives null when the variant holds points, so only a refusal takes this branch.
  if (const auto* error = std::get_if<MeasuredDataError>(&read)) {
    ADD_FAILURE() << "kind " << static_cast<int>(error->kind) << " line " << error->line << " cell '" << error->cell
                  << "'";
    return {};
  }
  return std::get<std::vector<DepthPoint>>(read);
}

// Compares with exact equality, not a tolerance. "1000,25" must therefore read as exactly 1000.25,
// which a double can hold, as it can −1.5 and −0.75.
void ExpectPoints(const std::vector<DepthPoint>& points, const std::vector<DepthPoint>& expected) {
  // ASSERT stops this helper on a size mismatch, so the loop below never indexes past either
  // vector.
  ASSERT_EQ(points.size(), expected.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(points[i].position_mm, expected[i].position_mm) << i;
    EXPECT_EQ(points[i].depth_mm, expected[i].depth_mm) << i;
  }
}

// The same three points as each locale's spreadsheet writes them.
TEST(MeasuredData, ReadsSpreadsheetExportsOfBothLocalesAndPastedCells) {
  // In "signs and exponents", −15e-1 must give −1.5, .75 needs no leading zero, and 1.00025E3
  // gives 1000.25. In "columns by header", the columns are found by their names rather than their
  // order, and the empty note cell of the last row is not checked.
  const std::vector<DepthPoint> expected = {{0, -1.5}, {250, -0.75}, {1000.25, 12}};
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"Russian export with header", "position_mm;depth_mm\r\n0;-1,5\r\n250;-0,75\r\n1000,25;12\r\n"},
      {"Russian export without header", "0;-1,5\n250;-0,75\n1000,25;12\n"},
      {"English export with header", "position_mm,depth_mm\n0,-1.5\n250,-0.75\n1000.25,12\n"},
      {"English export without header", "0,-1.5\n250,-0.75\n1000.25,12"},
      {"English export, a blank after each comma", "0, -1.5\n250, -0.75\n1000.25, 12\n"},
      {"quoted header, BOM, CRLF", "\xEF\xBB\xBF\"position_mm\",\"depth_mm\"\r\n0,-1.5\r\n250,-0.75\r\n1000.25,12\r\n"},
      {"tab-separated paste, Russian", "0\t-1,5\n250\t-0,75\n1000,25\t12\n"},
      {"tab-separated paste, English", "0\t-1.5\n250\t-0.75\n1000.25\t12\n"},
      {"blanks between cells", "  0   -1,5\n250 -0.75\n 1000.25\t 12  \n"},
      {"comments and blank lines", "# survey of 3 May\n\nposition_mm,depth_mm\n# rim\n0,-1.5\n\n250,-0.75\n1000.25,12\n"},
      {"columns by header, extra columns", "note;depth_mm;position_mm\nrim;-1,5;0\nx;-0,75;250\n;12;1000,25\n"},
      {"signs and exponents", "+0,-15e-1\n2.5e2,-.75\n1.00025E3,+12\n"},
  };
  // SCOPED_TRACE attaches the case's name to any failure that ExpectPoints reports.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPoints(Points(c.text), expected);
  }
}

struct Hostile {
  const char* name;
  std::string text;
  Kind kind;
  std::size_t line;
  // Left empty, the cell is not compared (see the check in the loop below).
  std::string cell = {};
};

TEST(MeasuredData, RefusesHostileTextsSayingWhatAndWhere) {
  const std::string header = "position_mm,depth_mm\n";
  const Hostile cases[] = {
      {"empty text", "", Kind::kNoData, 0},
      {"comments only", "# nothing yet\n\n  \n", Kind::kNoData, 0},
      {"underflow", header + "100,1e-400\n", Kind::kUnderflow, 2, "1e-400"},
      {"subnormal", header + "1e-310,5\n", Kind::kUnderflow, 2, "1e-310"},
      {"overflow", header + "1,5\n1e400,5\n", Kind::kOverflow, 3, "1e400"},
      {"huge exponent", header + "1,-1e99999999999999999999\n", Kind::kOverflow, 2, "-1e99999999999999999999"},
      {"beyond a kilometre", header + "1e300,5\n", Kind::kOutOfRange, 2, "1e300"},
      {"infinity", header + "100,56\n200,inf\n", Kind::kNotFinite, 3, "inf"},
      {"NaN", header + "nan,56\n", Kind::kNotFinite, 2, "nan"},
      {"word", header + "100,56.25\n\n300,abc\n", Kind::kNotANumber, 4, "abc"},
      {"unit after the number", header + "100 mm,56.25\n", Kind::kNotANumber, 2, "100 mm"},
      {"two signs", header + "+-100,56.25\n", Kind::kNotANumber, 2, "+-100"},
      {"empty cell", header + "100,\n", Kind::kEmptyCell, 2},
      {"one cell", header + "100\n", Kind::kWrongCellCount, 2},
      {"one number alone, no header", "100\n200\n", Kind::kWrongCellCount, 1},
      {"three cells without a header", "1,2,3\n", Kind::kHeaderNeeded, 1},
      {"header without depth", "position_mm,height_mm\n1,2\n", Kind::kMissingColumn, 1},
      {"decimal comma between commas", header + "100,56.25\n300,131,25\n", Kind::kWrongCellCount, 3},
      {"NUL byte", header + std::string("100,5\0", 6) + "\n", Kind::kControlCharacter, 2, "\\x00"},
      {"binary data", "\x7F" "ELF\x02\x01\x01\n", Kind::kControlCharacter, 1, "\\x7F"},
      {"escape in a cell", header + "1,\x1B[31m\n", Kind::kControlCharacter, 2, "\\x1B"},
      {"tab inside a cell", "1;2\t3\n", Kind::kNotANumber, 1, "2\\x093"},
      {"reads two ways", "100 ,5\n200 ,6\n", Kind::kAmbiguous, 1},
      {"a long line", header + std::string(200000, '7') + ",1\n", Kind::kOverflow, 2},
  };
  // An ASSERT failure ends the whole test, so the cases after a text that reads are not run.
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = ReadDepthPoints(c.text);
    ASSERT_TRUE(std::holds_alternative<MeasuredDataError>(read));
    const auto& error = std::get<MeasuredDataError>(read);
    EXPECT_EQ(error.kind, c.kind);
    EXPECT_EQ(error.line, c.line);
    if (!c.cell.empty()) {
      EXPECT_EQ(error.cell, c.cell);
    }
    // Every error keeps its cell at 64 characters or fewer, even for the 200000-character line.
    EXPECT_LE(error.cell.size(), 64u) << "a cell is shown shortened";
  }
}

TEST(MeasuredData, AnAmbiguousTextNamesBothReadings) {
  // "100 ,5" reads two ways. With comma cells it gives 100 and 5. With blank-separated cells, ",5"
  // is a decimal comma and gives 0.5. The error carries the first row's values under each reading.
  const auto read = ReadDepthPoints("100 ,5\n200 ,6\n300 ,7\n");
  ASSERT_TRUE(std::holds_alternative<MeasuredDataError>(read));
  const auto& error = std::get<MeasuredDataError>(read);
  EXPECT_EQ(error.kind, Kind::kAmbiguous);
  EXPECT_EQ(error.separator, CellSeparator::kComma);
  EXPECT_EQ(error.other_separator, CellSeparator::kBlanks);
  EXPECT_EQ(error.values, (std::vector<double>{100, 5}));
  EXPECT_EQ(error.other_values, (std::vector<double>{100, 0.5}));
}

TEST(MeasuredData, ReadsUpToItsLimitsAndRefusesOneMore) {
  std::string rows;
  // Each row "1,2\n" is 4 bytes. The 4 spare bytes leave room for growth without reallocating.
  rows.reserve(kMaxMeasuredPoints * 4 + 4);
  // No header, so exactly kMaxMeasuredPoints data rows: the limit itself must still read.
  for (std::size_t i = 0; i < kMaxMeasuredPoints; ++i) rows += "1,2\n";
  const auto full = ReadDepthPoints(rows);
  ASSERT_TRUE(std::holds_alternative<std::vector<DepthPoint>>(full));
  EXPECT_EQ(std::get<std::vector<DepthPoint>>(full).size(), kMaxMeasuredPoints);

  // The comment takes line kMaxMeasuredPoints + 1 without counting as a row. The refused extra row
  // is therefore reported at kMaxMeasuredPoints + 2.
  const auto one_more = ReadDepthPoints(rows + "# a comment line\n1,2\n");
  ASSERT_TRUE(std::holds_alternative<MeasuredDataError>(one_more));
  EXPECT_EQ(std::get<MeasuredDataError>(one_more).kind, Kind::kTooManyRows);
  EXPECT_EQ(std::get<MeasuredDataError>(one_more).line, kMaxMeasuredPoints + 2);

  // 64 MiB of blank lines are read (and hold no data); one byte more is refused unread.
  std::string large(kMaxMeasuredBytes, '\n');
  const auto blank = ReadDepthPoints(large);
  ASSERT_TRUE(std::holds_alternative<MeasuredDataError>(blank));
  EXPECT_EQ(std::get<MeasuredDataError>(blank).kind, Kind::kNoData);
  // One byte past kMaxMeasuredBytes gives kTooLarge instead of kNoData, so the size is checked
  // before any line is looked at.
  large += '\n';
  const auto too_large = ReadDepthPoints(large);
  ASSERT_TRUE(std::holds_alternative<MeasuredDataError>(too_large));
  EXPECT_EQ(std::get<MeasuredDataError>(too_large).kind, Kind::kTooLarge);
}

// Cells pasted into a table: an empty one is part of a row not yet
// finished, NaN for the table to leave empty; a file refuses it.
TEST(MeasuredData, EmptyCellsOfAPasteAreRowsNotYetFinished) {
  // Row 1 lacks its depth, row 2 lacks its position, and row 3 ends in CRLF.
  const std::string pasted = "100\t\n\t56,25\n300\t131,25\r\n";
  const auto read = ReadDepthPoints(pasted, EmptyCells::kRowNotFinished);
  ASSERT_TRUE(std::holds_alternative<std::vector<DepthPoint>>(read));
  const auto& points = std::get<std::vector<DepthPoint>>(read);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].position_mm, 100);
  // NaN never equals itself, so isnan is needed here instead of EXPECT_EQ.
  EXPECT_TRUE(std::isnan(points[0].depth_mm));
  EXPECT_TRUE(std::isnan(points[1].position_mm));
  EXPECT_EQ(points[1].depth_mm, 56.25);
  EXPECT_EQ(points[2].depth_mm, 131.25);

  // Without kRowNotFinished, the first empty cell refuses the text. With no header, that cell is
  // still named depth_mm, the second column.
  const auto refused = ReadDepthPoints(pasted);
  ASSERT_TRUE(std::holds_alternative<MeasuredDataError>(refused));
  EXPECT_EQ(std::get<MeasuredDataError>(refused).kind, Kind::kEmptyCell);
  EXPECT_EQ(std::get<MeasuredDataError>(refused).line, 1u);
  EXPECT_EQ(std::get<MeasuredDataError>(refused).column, "depth_mm");
}

TEST(MeasuredData, OneCellAsTypedIntoATable) {
  // Surrounding blanks are trimmed, and either decimal mark is read.
  EXPECT_EQ(std::get<double>(ReadMeasuredNumber(" 56,25 ")), 56.25);
  EXPECT_EQ(std::get<double>(ReadMeasuredNumber("56.25")), 56.25);
  // −0 compares equal to 0, so this checks the value and not the sign.
  EXPECT_EQ(std::get<double>(ReadMeasuredNumber("-0")), 0);
  // "1,5,2" has two commas, so neither can be a decimal mark.
  const std::pair<const char*, Kind> refused[] = {
      {"", Kind::kEmptyCell},        {"  ", Kind::kEmptyCell},       {"1,5,2", Kind::kNotANumber},
      {"1e-400", Kind::kUnderflow},  {"1e400", Kind::kOverflow},     {"inf", Kind::kNotFinite},
      {"2e6", Kind::kOutOfRange},    {"5\x01", Kind::kControlCharacter},
  };
  for (const auto& [cell, kind] : refused) {
    SCOPED_TRACE(cell);
    ASSERT_TRUE(std::holds_alternative<MeasuredDataError>(ReadMeasuredNumber(cell)));
    EXPECT_EQ(std::get<MeasuredDataError>(ReadMeasuredNumber(cell)).kind, kind);
  }
}

}  // namespace
}  // namespace parcyl::design
