// The 80-bit extended format bit by bit, for code that reads or builds a
// value without arithmetic (non-canonical patterns must never reach the x87
// unit as operands).
//
//   bytes 0-7  significand: 64 bits with an explicit integer bit (bit 63)
//   bytes 8-9  sign_exponent: the sign in bit 15, the exponent in bits 0-14,
//              biased by 16383; 0 for zeros and denormals, 0x7FFF for
//              infinities and NaNs
//
// Worked examples (significand, sign_exponent):
//   1.0L    0x8000000000000000, 0x3FFF     value = significand * 2^(e - 16383 - 63)
//   -2.0L   0x8000000000000000, 0xC000
//   0.75L   0xC000000000000000, 0x3FFE
//   +inf    0x8000000000000000, 0x7FFF
//   the default NaN  0xC000000000000000, 0xFFFF
//   an unnormal (invalid operand)  0x4000000000000000, 0x3FFF
#pragma once

#include <cstdint>

#include "parcyl/number/extended.h"

namespace parcyl {

inline constexpr int kExtendedSignificandBits = 64;
inline constexpr int kExtendedExponentBias = 16383;
inline constexpr std::uint16_t kExtendedExponentMask = 0x7FFF;
inline constexpr std::uint16_t kExtendedSignBit = 0x8000;
inline constexpr std::uint64_t kExtendedIntegerBit = std::uint64_t{1} << 63;

struct ExtendedBits {
  std::uint64_t significand = 0;
  std::uint16_t sign_exponent = 0;

  constexpr bool Negative() const { return (sign_exponent & kExtendedSignBit) != 0; }
  // The biased exponent, 0 to 0x7FFF.
  constexpr int BiasedExponent() const { return sign_exponent & kExtendedExponentMask; }
  // The exponent of the integer bit: 0 for 1.0, -1 for 0.75.
  constexpr int UnbiasedExponent() const { return BiasedExponent() - kExtendedExponentBias; }
  constexpr bool IntegerBit() const { return (significand & kExtendedIntegerBit) != 0; }
};

inline ExtendedBits BitsOf(Extended x) { return {SignificandOf(x), SignExponentOf(x)}; }

inline Extended FromBits(const ExtendedBits& bits) { return ExtendedFromBits(bits.sign_exponent, bits.significand); }

}  // namespace parcyl
