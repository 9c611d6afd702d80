// x * 10^n by the power-of-ten tables, each multiplication or division
// rounded by itself to a 64-bit significand, to nearest, ties to even.
// Shared by parsing and rendering, so that a number read and a number
// written are scaled the same way.
//
//   ScalePowerOfTen(125, -1)   -> 12.5
//   ScalePowerOfTen(1, 4932)   -> about 1.0e4932 (x * 10^4 * 10^320 * 10^4608)
//   ScalePowerOfTen(7, -5120)  -> 0 (only a long run of fraction digits gets here)
//
// The operations are done on the significand and the exponent in integers
// (positive_extended.h), giving the bits the x87 unit gives under the
// calculation's settings, with no floating-point settings loaded and no
// flag raised. The rare step whose result leaves the normal range, an
// overflow or a denormal, is taken by SoftExtended, and so are the steps
// after it.
#pragma once

#include "parcyl/number/extended.h"
#include "parcyl/number/extended_layout.h"
#include "parcyl/number/positive_extended.h"

namespace parcyl {

// n at or below this gives zero without scaling.
inline constexpr int kScaleToZeroExponent = -5120;

// The steps, for callers that keep |n| below 5120 (parsing stops an
// exponent before 5000 and rendering asks for at most 18 + 4951):
//   1. the exponent splits into a = 512*i + 32*j + k, and the smallest power
//      comes first: while it is exact (k <= 27) nothing is lost before the
//      rounded factors come in;
//   2. then 10^(32j), skipped when j is 0 so that no factor of one is applied;
//   3. then 10^(512i), skipped when i is 0.

// x * 10^n for a positive normal x, as the 80 bits of a result that may be
// anything from zero to infinity.
ExtendedBits ScaledBits(PositiveExtended x, int n);

// The same for an x that is zero (returned as it is) or positive and normal.
Extended ScalePowerOfTen(Extended x, int n);

// The same steps for a caller whose every step stays in the normal range:
// rendering, which brings a finite value to 18 digits, each step moving it
// closer.
PositiveExtended ScaleWithinRange(PositiveExtended x, int n);

}  // namespace parcyl
