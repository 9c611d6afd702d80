// The common case of parsing: a mantissa v that fits 64 bits, scaled by
// 10^n with |n| <= 18.
//
// There the rule's arithmetic is one operation on exact operands: v is
// exact, 10^|n| is exact in the table, and v * 10^n or v / 10^-n is rounded
// once to a 64-bit significand, to nearest, ties to even: one RoundedProduct
// or RoundedQuotient (positive_extended.h), with no floating-point flag
// raised:
//   v = 125,  n = -1  -> 12.5        (exact)
//   v = 1,    n = -1  -> 0xCCCCCCCCCCCCCCCDp-67, the extended nearest 0.1
//   v = 2^64-1, n = 18 -> 18446744073709551615 * 10^18 rounded to 64 bits
// Anything else takes the table path of ScalePowerOfTen.
#pragma once

#include <cstdint>
#include <optional>

#include "parcyl/number/extended.h"
#include "parcyl/number/positive_extended.h"
#include "parcyl/number/power_of_ten_tables.h"

namespace parcyl {

// The largest |n| taken here: 10^18 lies below 2^60, and every power up to
// it is exact in the table.
inline constexpr int kExactScaleLimit = 18;

// v * 10^n for v != 0 and |n| within the range above, as the parts of the
// one rounding; both operands are exact, so it is the only one.
inline PositiveExtended ExactScaleParts(std::uint64_t v, int n) {
  const PositiveExtended mantissa = PositiveOfInteger(v);
  if (n == 0) return mantissa;
  const int a = n >= 0 ? n : -n;
  return n >= 0 ? RoundedProduct(mantissa, kPowerOfTenParts1[a])
                : RoundedQuotient(mantissa, kPowerOfTenParts1[a], kPowerOfTenReciprocals1[a]);
}

// v * 10^n rounded once to the extended format, or nothing when n lies
// outside the range above.
std::optional<Extended> ExactScale(std::uint64_t v, int n);

}  // namespace parcyl
