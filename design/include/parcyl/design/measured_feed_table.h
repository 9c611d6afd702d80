// Reading a measured feed pattern (line_feed.h, MeasuredFeed) from a text
// table: one row a line, the angle ψ in degrees from the feed's axis, the
// level in dB and, optionally, the phase in degrees:
//
//     angle_deg,level_db,phase_deg       angle_deg;level_db       -90<TAB>-12,5
//     -90,-12.5,-40                      -90;-12,5                 0<TAB>0
//     0,0,0                              0;0                       90<TAB>-12,5
//     90,-12.5,-40                       90;-12,5
//
// The text follows every rule of measured_data.h, read by its reader
// (ReadMeasuredRows): the separators and the decimal mark, the optional
// header of named columns (needed when a file holds other columns too;
// then it names angle_deg and level_db, and phase_deg when there is a
// phase), blank lines and '#' comments, CRLF and a byte order mark,
// numbers by std::from_chars, at most kMaxMeasuredBytes of text, and its
// errors with their 1-based line and cell.
//
// The phase column is optional: a table read with three columns that
// lacks the third (a header without phase_deg, or rows of two cells from
// the first) is read again with two, and every phase is 0 (a pattern of
// constant phase about the reference point). A table whose later rows
// lose their third cell is a table of three columns with a short row, and
// that row's error.
//
// Then the rows as a feed, by CheckLineFeed (line_feed.h,
// input_ranges.h): from kMinMeasuredFeedRows (2) to kMaxMeasuredFeedRows
// (100,001) rows; angles strictly increasing within ±180°; levels within
// ±300 dB; phases within ±10^5°; the caller's phase reference within
// ±100 λ of the focal line at the caller's frequency. A problem with a row
// names that row's line in the text.
//
//   ReadMeasuredFeed("angle_deg,level_db\n-60,-10\n0,0\n60,-10\n", 0, 1420)
//     -> MeasuredFeed{{{-60, -10, 0}, {0, 0, 0}, {60, -10, 0}}, 0}
//   ReadMeasuredFeed("0,0\n10,-1\n10,-2\n", 0, 1420)
//     -> MeasuredFeedError{.line = 3, .feed = FeedProblem{kAnglesNotIncreasing, kAngle, 2, ...}}
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

#include "parcyl/design/line_feed.h"
#include "parcyl/design/measured_data.h"

namespace parcyl::design {

// What is wrong with a measured feed's text: the reading (`reading`, which
// names its own line), or the rows as a feed (`feed`; `line` is the line
// of its row, 0 for the whole table: too few or too many rows, or the
// phase reference).
struct MeasuredFeedError {
  std::optional<MeasuredDataError> reading;
  std::optional<FeedProblem> feed;
  std::size_t line = 0;
};

std::variant<MeasuredFeed, MeasuredFeedError> ReadMeasuredFeed(std::string_view text, double phase_reference_mm,
                                                               double frequency_mhz);

}  // namespace parcyl::design
