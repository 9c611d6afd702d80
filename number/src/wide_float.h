// A binary float with a 128-bit significand, for the logarithm and the
// exponential: their values are carried to about 120 bits and rounded into
// the extended format once at the end. Internal to the number library.
#pragma once

#include "extended_parts.h"

namespace parcyl::soft_extended_detail {

// value = (-1)^negative * significand * 2^exponent; the significand has its
// top bit set, or is 0 for zero.
struct WideFloat {
  bool negative = false;
  int exponent = 0;
  Uint128 significand = 0;
};

// The top 128 bits of the 256-bit product a * b, cut toward zero.
Uint128 MultiplyHigh(Uint128 a, Uint128 b);

WideFloat Normalized(bool negative, int exponent, Uint128 significand);
// Each result is cut, not rounded: the last bit or two are noise, far below
// the 64 bits that RoundPack keeps.
WideFloat Multiply(const WideFloat& a, const WideFloat& b);
WideFloat Add(const WideFloat& a, const WideFloat& b);

}  // namespace parcyl::soft_extended_detail
