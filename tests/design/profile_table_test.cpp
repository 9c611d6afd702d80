// The profile table's positions and its CSV text.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "numeric.h"
#include "parcyl/design/geometry.h"
#include "parcyl/design/profile.h"
#include "parcyl/design/input_ranges.h"

namespace parcyl::design {
namespace {

// The last two inputs are F = 4d/11 and d²/(16F), the depth of that parabola at its rims. For d =
// 1000 these are F ≈ 363.636 and 171.875, so the rim rows sit exactly at the rim line.
ReflectorInputs Inputs(double d) { return {d, 2000, 1296, 4 * d / 11, d * d / (16 * (4 * d / 11))}; }

std::vector<double> Positions(double d, double step) {
  const auto checked = MakeProfileTable(Inputs(d), step);
  std::vector<double> ys;
  // std::get throws if MakeProfileTable returned its error alternative instead of rows, which
  // fails the test.
  for (const ProfileRow& row : std::get<std::vector<ProfileRow>>(checked)) ys.push_back(row.y_mm);
  return ys;
}

TEST(ProfileTable, MultiplesOfTheStepAndBothRims) {
  struct Case {
    double d, step;
    std::size_t rows;
    double first, second, last;
  };
  // Rows are the step's multiples inside the rims plus both rims. For {1005, 10} that is −500..500
  // (101 rows) plus ±502.5, giving 103.
  const Case cases[] = {
      {1000, 10, 101, -500, -490, 500},      // the rims are multiples
      {1005, 10, 103, -502.5, -500, 502.5},  // they are not
      {10, 10, 3, -5, 0, 5},                 // only the centre between the rims
      {10, 0.1, 101, -5, -4.9, 5},           // 0.1 is not exact in binary: k·0.1 lands on 5 only if it rounds so
      {1000, 0.01, kMaxProfileRows, -500, -499.99, 500},
  };
  for (const Case& c : cases) {
    const std::vector<double> ys = Positions(c.d, c.step);
    ASSERT_EQ(ys.size(), c.rows) << c.d << " / " << c.step;
    EXPECT_DOUBLE_EQ(ys.front(), c.first);
    EXPECT_DOUBLE_EQ(ys[1], c.second);
    EXPECT_DOUBLE_EQ(ys.back(), c.last);
    EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end()));
    // A rim that coincides with a multiple of the step must appear once, not twice.
    EXPECT_TRUE(std::adjacent_find(ys.begin(), ys.end()) == ys.end()) << "a repeated position";
  }
}

TEST(ProfileTable, ColumnsAreTheProfileFigures) {
  const ReflectorInputs in = Inputs(1000);
  const auto rows = std::get<std::vector<ProfileRow>>(MakeProfileTable(in, 25));
  for (const ProfileRow& row : rows) {
    EXPECT_NEAR(row.depth_mm, row.y_mm * row.y_mm / (4 * in.focal_length_mm), 1e-12);
    EXPECT_NEAR(row.below_rim_mm, in.depth_mm - row.depth_mm, 1e-12);
    // The arc is checked against the Simpson integral rather than any closed form in the library.
    EXPECT_NEAR(row.arc_mm, test::SimpsonArcLength(in.focal_length_mm, row.y_mm), 1e-8);
  }
  // The first row is the rim at −D/2, whose depth equals the inputs' depth.
  EXPECT_NEAR(rows.front().below_rim_mm, 0, 1e-12);
}

TEST(ProfileCsv, ReadsBackToTheTableWithThreeDecimals) {
  const auto rows = std::get<std::vector<ProfileRow>>(MakeProfileTable(Inputs(1005), 10));
  // The prefix checks that AppendProfileCsv appends to the string rather than replacing it.
  std::string csv = "kept|";
  AppendProfileCsv(csv, rows);
  ASSERT_TRUE(csv.starts_with("kept|y_mm,depth_mm,below_rim_mm,arc_mm\n"));
  EXPECT_TRUE(csv.ends_with("\n"));

  // Skip the header line checked above.
  std::string_view rest = std::string_view(csv).substr(csv.find('\n') + 1);
  std::size_t line = 0;
  while (!rest.empty()) {
    const std::string_view text = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(text.size() + 1);
    ASSERT_LT(line, rows.size());
    const double expected[] = {rows[line].y_mm, rows[line].depth_mm, rows[line].below_rim_mm, rows[line].arc_mm};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (int column = 0; column < 4; ++column) {
      double value = 0;
      const auto [next, ec] = std::from_chars(at, end, value);
      ASSERT_EQ(ec, std::errc()) << text;
      const std::string_view number(at, static_cast<std::size_t>(next - at));
      // From the dot to the end is four characters: the dot and three digits. With no dot, find
      // gives npos and the difference cannot be 4.
      EXPECT_EQ(number.size() - number.find('.'), 4u) << number;  // three decimals
      EXPECT_NE(number, "-0.000");
      // The allowance is half the last written digit, plus slack for the binary value of the
      // parsed text.
      EXPECT_NEAR(value, expected[column], 0.0005 + 1e-9) << text;
      at = next;
      if (column < 3) {
        ASSERT_EQ(*at, ',') << text;
        ++at;
      }
    }
    EXPECT_EQ(at, end) << text;
    ++line;
  }
  EXPECT_EQ(line, rows.size());
  // The rim at −502.5 is not a multiple of 10 and is still written.
  EXPECT_NE(csv.find("\n-502.500,"), std::string::npos);
  EXPECT_NE(csv.find("\n0.000,0.000,"), std::string::npos);
}

// A caller's H a hair above the rim's depth puts the rims a tenth of a
// micrometre above the rim line: written as zero, not as "-0.000".
TEST(ProfileCsv, ValuesThatRoundToZeroAreWrittenUnsigned) {
  ReflectorInputs in = Inputs(1000);
  // Lowering H by 1e-4 makes each rim's below_rim −1e-4, which would round to "-0.000".
  in.depth_mm -= 1e-4;
  std::string csv;
  AppendProfileCsv(csv, std::get<std::vector<ProfileRow>>(MakeProfileTable(in, 250)));
  EXPECT_EQ(csv.find("-0.000"), std::string::npos) << csv;
  // A step of 250 over D = 1000 gives rows at −500, −250, 0, 250 and 500.
  EXPECT_NE(csv.find("\n-500.000,171.875,0.000,"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\n500.000,171.875,0.000,"), std::string::npos) << csv;
}

}  // namespace
}  // namespace parcyl::design
