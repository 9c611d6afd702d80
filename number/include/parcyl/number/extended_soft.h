// Extended as SoftExtended, the x87 format in integer arithmetic. Included
// by extended.h only.
#pragma once

#include <cstdint>

#include "parcyl/number/soft_extended.h"

namespace parcyl {

using Extended = SoftExtended;

inline std::uint64_t SignificandOf(Extended x) { return x.significand(); }
inline std::uint16_t SignExponentOf(Extended x) { return x.sign_exponent(); }
inline Extended ExtendedFromBits(std::uint16_t sign_exponent, std::uint64_t significand) {
  return SoftExtended::FromBits(sign_exponent, significand);
}

inline bool IsFinite(Extended x) { return !IsNan(x) && !IsInfinity(x); }
// fabs: the sign bit cleared, whatever the encoding.
inline Extended Abs(Extended x) {
  return SoftExtended::FromBits(static_cast<std::uint16_t>(x.sign_exponent() & 0x7FFF), x.significand());
}
inline Extended SquareRoot(Extended x) { return Sqrt(x); }
inline Extended Log10Of(Extended x) { return Log10(x); }
inline Extended LnOf(Extended x) { return Ln(x); }
inline Extended ExpOf(Extended x) { return Exp(x); }
inline std::int64_t NearestInt64(Extended x) { return ToInt64Nearest(x); }

// significand * 2^exponent for a normal value (integer bit set), as its bits.
consteval Extended ExtendedFromParts(std::uint64_t significand, int exponent) {
  return SoftExtended::FromBits(static_cast<std::uint16_t>(exponent + 63 + 16383), significand);
}

}  // namespace parcyl
