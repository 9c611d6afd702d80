// Reading depth measurements from CSV text, and its errors through to the fit.
#include "parcyl/design/fit_csv.h"

#include <gtest/gtest.h>

#include <string>

namespace parcyl::design {
namespace {

TEST(FitCsv, ReadsWhatASpreadsheetWrites) {
  const std::string text =
      "\xEF\xBB\xBF\r\n"
      "  position_mm , depth_mm\r\n"
      "100,56.25\r\n"
      "\t300 ,  131.25 \r\n"
      "\r\n"
      "   \n"
      "5e2,1.5625e2\n"
      "-0.5,-1\n"
      "900,.25";  // no line end at the end
  // The text packs what a spreadsheet export can hold: leading bytes before the first line end,
  // CRLF and LF endings, blank and whitespace-only lines, padded cells, exponents and no final
  // line end.
  const auto read = ReadDepthCsv(text);
  ASSERT_TRUE(std::holds_alternative<std::vector<DepthPoint>>(read));
  const auto& points = std::get<std::vector<DepthPoint>>(read);
  // The header and blank lines leave no point, and rows keep their order: 5e2 reads as 500,
  // 1.5625e2 as 156.25, .25 as 0.25, and negatives pass through.
  const DepthPoint expected[] = {{100, 56.25}, {300, 131.25}, {500, 156.25}, {-0.5, -1}, {900, 0.25}};
  ASSERT_EQ(points.size(), std::size(expected));
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Exact equality holds because every expected value is a binary-exact fraction, such as 56.25
    // or -0.5.
    EXPECT_EQ(points[i].position_mm, expected[i].position_mm) << i;
    EXPECT_EQ(points[i].depth_mm, expected[i].depth_mm) << i;
  }
}

TEST(FitCsv, ErrorsNameTheirLine) {
  struct Case {
    const char* name;
    std::string text;
    FitErrorKind kind;
    std::size_t line;
  };
  // A header is prepended so that each case fails on its data row, not on the header check.
  const std::string header = "position_mm,depth_mm\n";
  // The row counts every line from 1, the header and blank lines too, which puts "word" on 4;
  // empty text has no line and gives 0, and a decimal comma makes three cells rather than a bad
  // number.
  const Case cases[] = {
      {"decimal comma", header + "100,56.25\n300,131,25\n", FitErrorKind::kWrongCellCount, 3},
      {"word", header + "100,56.25\n\n300,abc\n", FitErrorKind::kNonNumericCell, 4},
      {"trailing text", header + "100 mm,56.25\n", FitErrorKind::kNonNumericCell, 2},
      {"empty cell", header + "100,\n", FitErrorKind::kNonNumericCell, 2},
      {"inner space", header + "1 00,5\n", FitErrorKind::kNonNumericCell, 2},
      {"one cell", header + "100\n", FitErrorKind::kWrongCellCount, 2},
      {"semicolons", header + "100;56.25\n", FitErrorKind::kWrongCellCount, 2},
      {"infinity", header + "100,56\n200,inf\n", FitErrorKind::kNonFiniteValue, 3},
      {"NaN", header + "nan,56\n", FitErrorKind::kNonFiniteValue, 2},
      {"beyond double", header + "1e999,56\n", FitErrorKind::kNonFiniteValue, 2},
      {"no header", "100,56.25\n", FitErrorKind::kMissingHeader, 1},
      {"header after a blank line", "\n\nposition,depth\n", FitErrorKind::kMissingHeader, 3},
      {"empty text", "", FitErrorKind::kMissingHeader, 0},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE attaches the case's name to any failure inside the loop.
    SCOPED_TRACE(c.name);
    const auto read = ReadDepthCsv(c.text);
    ASSERT_TRUE(std::holds_alternative<FitError>(read));
    EXPECT_EQ(std::get<FitError>(read).kind, c.kind);
    EXPECT_EQ(std::get<FitError>(read).row, c.line);
  }
}

// From text to the fit: the reader's points, good or too few, go on to
// FitReflector unchanged.
TEST(FitCsv, ThroughToTheFit) {
  // Depths lie on 156.25 − (x − 500)²/1600, so 4f = 1600 and f = 400; at x = 100 this gives 156.25
  // − 100 = 56.25.
  const auto good = ReadDepthCsv("position_mm,depth_mm\n100,56.25\n300,131.25\n500,156.25\n700,131.25\n900,56.25\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<DepthPoint>>(good));
  const auto fitted = FitReflector(std::get<std::vector<DepthPoint>>(good));
  ASSERT_TRUE(std::holds_alternative<ReflectorFit>(fitted));
  EXPECT_NEAR(std::get<ReflectorFit>(fitted).focal_length_mm, 400, 1e-9);

  // Three rows read without error, so the point count is left to FitReflector, which rejects them
  // as too few.
  const auto few = ReadDepthCsv("position_mm,depth_mm\n100,56.25\n500,156.25\n900,56.25\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<DepthPoint>>(few));
  const auto too_few = FitReflector(std::get<std::vector<DepthPoint>>(few));
  ASSERT_TRUE(std::holds_alternative<FitError>(too_few));
  EXPECT_EQ(std::get<FitError>(too_few).kind, FitErrorKind::kTooFewPoints);
}

}  // namespace
}  // namespace parcyl::design
