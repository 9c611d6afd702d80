// A measured feed pattern read from text (measured_feed_table.h): with and
// without the phase column, in the separators and decimal marks of
// measured_data.h, and every refusal with its line.
#include "parcyl/design/measured_feed_table.h"

#include <gtest/gtest.h>

#include <string>

#include "parcyl/design/input_ranges.h"

namespace parcyl::design {
namespace {

// The frequency given to every read of a feed.
constexpr double kFrequency = 1420;

// On a refusal, records a failure with its line and returns an empty feed, so the callers'
// comparisons fail instead of reading an absent alternative.
MeasuredFeed Read(std::string_view text, double reference = 0) {
  auto read = ReadMeasuredFeed(text, reference, kFrequency);
  if (const auto* error = std::get_if<MeasuredFeedError>(&read)) {
    ADD_FAILURE() << "error at line " << error->line;
    return {};
  }
  return std::get<MeasuredFeed>(read);
}

// The mirror of Read: fails if the text is accepted, and returns an empty error.
MeasuredFeedError Refused(std::string_view text, double reference = 0) {
  auto read = ReadMeasuredFeed(text, reference, kFrequency);
  if (!std::holds_alternative<MeasuredFeedError>(read)) {
    ADD_FAILURE() << "read";
    return {};
  }
  return std::get<MeasuredFeedError>(read);
}

TEST(MeasuredFeedTable, ReadsEveryLayoutWithAndWithoutThePhase) {
  const std::vector<MeasuredFeedRow> with_phase{{-90, -12.5, -40}, {0, 0, 0}, {90, -12.5, -40}};
  // Without a phase column, each row's phase reads as 0.
  const std::vector<MeasuredFeedRow> without_phase{{-90, -12.5, 0}, {0, 0, 0}, {90, -12.5, 0}};
  struct Case {
    const char* name;
    std::string text;
    // A pointer to one of the two shared row lists.
    const std::vector<MeasuredFeedRow>* rows;
  };
  // "columns in another order" puts the phase first, yet the rows must come back as angle, level,
  // phase. "two columns, no header" skips the comment and blank lines, splits on blanks and reads
  // "-12,5" with a decimal comma.
  const Case cases[] = {
      {"header, comma", "angle_deg,level_db,phase_deg\n-90,-12.5,-40\n0,0,0\n90,-12.5,-40\n", &with_phase},
      {"no header, semicolon", "-90;-12,5;-40\r\n0;0;0\r\n90;-12,5;-40\r\n", &with_phase},
      {"columns in another order", "phase_deg\tlevel_db\tangle_deg\n-40\t-12,5\t-90\n0\t0\t0\n-40\t-12,5\t90\n",
       &with_phase},
      {"other columns named", "note,angle_deg,level_db,phase_deg\n1,-90,-12.5,-40\n2,0,0,0\n3,90,-12.5,-40\n",
       &with_phase},
      {"header without phase", "angle_deg;level_db\n-90;-12,5\n0;0\n90;-12,5\n", &without_phase},
      {"two columns, no header", "# measured 2026\n\n-90 -12,5\n0 0\n90 -12,5\n", &without_phase},
      {"byte order mark", "\xEF\xBB\xBF" "angle_deg,level_db\n-90,-12.5\n0,0\n90,-12.5\n", &without_phase},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reference of 5 must come through unchanged in every layout.
    const MeasuredFeed feed = Read(c.text, 5);
    EXPECT_EQ(feed.rows, *c.rows);
    EXPECT_DOUBLE_EQ(feed.phase_reference_mm, 5);
  }
}

TEST(MeasuredFeedTable, RefusesWithTheLineAtFault) {
  using D = MeasuredDataErrorKind;
  struct Reading {
    const char* name;
    std::string text;
    D kind;
    std::size_t line;
  };
  for (const Reading& c : {
           Reading{"a word in a row", "angle_deg,level_db\n0,0\n10,abc\n20,-1\n", D::kNotANumber, 3},
           Reading{"a short row in a three-column table", "0,0,0\n10,-1,5\n20,-2\n", D::kWrongCellCount, 3},
           Reading{"a long row in a two-column table", "0,0\n10,-1\n20,-2,7\n", D::kWrongCellCount, 3},
           Reading{"infinite level", "0,0\n10,inf\n", D::kNotFinite, 2},
           Reading{"four columns, no header", "0,0,0,0\n1,1,1,1\n", D::kHeaderNeeded, 1},
           Reading{"a header without the level", "angle_deg,gain\n0,0\n1,1\n", D::kMissingColumn, 1},
           Reading{"only comments", "# nothing\n\n", D::kNoData, 0},
       }) {
    SCOPED_TRACE(c.name);
    const MeasuredFeedError e = Refused(c.text);
    ASSERT_TRUE(e.reading.has_value());
    EXPECT_FALSE(e.feed.has_value());
    EXPECT_EQ(e.reading->kind, c.kind);
    EXPECT_EQ(e.reading->line, c.line);
    EXPECT_EQ(e.line, c.line);
  }

  using F = FeedProblemKind;
  struct Rows {
    const char* name;
    std::string text;
    double reference;
    F kind;
    FeedInput input;
    std::size_t line;
  };
  for (const Rows& c : {
           Rows{"angles repeat", "# ψ, dB\nangle_deg,level_db\n0,0\n\n10,-1\n10,-2\n", 0, F::kAnglesNotIncreasing,
                FeedInput::kAngle, 6},
           Rows{"angles fall", "-10,0\n10,-1\n5,-2\n", 0, F::kAnglesNotIncreasing, FeedInput::kAngle, 3},
           Rows{"angle past 180", "0,0\n190,-1\n", 0, F::kOutOfRange, FeedInput::kAngle, 2},
           Rows{"level past 300 dB", "0,0\n10,-301\n", 0, F::kOutOfRange, FeedInput::kLevel, 2},
           Rows{"phase past 10^5", "0,0,0\n10,-1,100001\n", 0, F::kOutOfRange, FeedInput::kPhase, 2},
           Rows{"one row", "angle_deg,level_db\n0,0\n", 0, F::kTooFewRows, FeedInput::kRows, 0},
           Rows{"reference past 100 λ", "0,0\n10,-1\n", 1e6, F::kOutOfRange, FeedInput::kPhaseReference, 0},
       }) {
    SCOPED_TRACE(c.name);
    const MeasuredFeedError e = Refused(c.text, c.reference);
    ASSERT_TRUE(e.feed.has_value());
    EXPECT_FALSE(e.reading.has_value());
    EXPECT_EQ(e.feed->kind, c.kind);
    EXPECT_EQ(e.feed->input, c.input);
    EXPECT_EQ(e.line, c.line);
  }
}

}  // namespace
}  // namespace parcyl::design
