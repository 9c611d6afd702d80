// DecimalMark: the one character that parsing and rendering use as decimal
// mark, taken from the user's regional settings. Process-wide; each
// conversion reads it once at its start, so one conversion never mixes two.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace parcyl {

inline constexpr char kFallbackDecimalMark = '.';

// Where the mark comes from: the decimal symbol of the user's settings as a
// UTF-8 text, or nothing when the setting cannot be had. The window passes
// the user's locale; the command line may pass a mark of its own.
using DecimalMarkSource = std::function<std::optional<std::string>()>;

namespace decimal_mark_detail {
// Written and read on the user-interface thread only; atomic so that a
// front end that did use another thread could not tear it. Inline, as every
// conversion reads it.
inline constinit std::atomic<char> g_mark{kFallbackDecimalMark};
}  // namespace decimal_mark_detail

inline char DecimalMark() { return decimal_mark_detail::g_mark.load(std::memory_order_relaxed); }

// Reads the mark from the source. One character (one byte below 0x80, not
// NUL) becomes the mark; anything else gives '.':
//   ","  -> ','     "."  -> '.'     ""  -> '.'
//   ".." -> '.'     "٫" (two bytes) -> '.'     no setting -> '.'
void ReadDecimalMark(const DecimalMarkSource& source);

}  // namespace parcyl
