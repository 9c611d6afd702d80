// The reader of a measured feed's pattern (design/measured_feed_table.h) on
// arbitrary bytes, and the pattern of whatever it reads.
//
// Invariants:
//   - an error names a line the text has (0 only for the whole table), and
//     says either how the text could not be read or what the rows lack as
//     a feed;
//   - a table read is a feed CheckLineFeed takes: at most one row a line;
//   - the same text read twice gives the same answer;
//   - its pattern is finite, at most 1 in magnitude, at every angle.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "parcyl/design/line_feed.h"
#include "parcyl/design/measured_feed_table.h"

namespace {

using parcyl::fuzz::Require;
namespace design = parcyl::design;

constexpr double kFrequencyMhz = 1420;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  const auto read = design::ReadMeasuredFeed(text, 0, kFrequencyMhz);
  const auto again = design::ReadMeasuredFeed(text, 0, kFrequencyMhz);
  Require(read.index() == again.index(), "a second read gives the same answer", text);
  if (const auto* error = std::get_if<design::MeasuredFeedError>(&read)) {
    Require(error->reading.has_value() != error->feed.has_value(), "an error is of the reading or of the feed", text);
    Require(error->line <= lines, "the error's line exists", text);
    if (error->reading) Require(error->reading->line <= lines, "the reading's line exists", text);
    return 0;
  }
  const auto& feed = std::get<design::MeasuredFeed>(read);
  Require(feed.rows.size() <= lines, "at most one row a line", text);
  Require(!design::CheckLineFeed(feed, kFrequencyMhz).has_value(), "a table read is a usable feed", text);
  const auto solved = design::SolveFeedPattern(feed, kFrequencyMhz, 1, {});
  Require(std::holds_alternative<design::FeedPattern>(solved), "a usable table has a pattern", text);
  const auto& pattern = std::get<design::FeedPattern>(solved);
  for (double psi = -180; psi <= 180; psi += 7.5) {
    const std::complex<double> f = design::PatternAt(pattern, psi);
    Require(std::isfinite(f.real()) && std::isfinite(f.imag()) && std::abs(f) <= 1 + 1e-12,
            "the pattern is finite and at most its peak", text);
  }
  return 0;
}
