// PositiveExtended: a positive normal extended value as two integers, and
// the rounded operations the number texts take on it, in integer
// arithmetic only.
//
// The number texts multiply and divide by powers of ten, each operation
// rounded to a 64-bit significand, to nearest, ties to even, exactly as the
// x87 unit rounds it under the calculation's settings. Done here on the
// significand and the exponent, the same bits come out without touching the
// floating-point unit, so no settings are loaded and no flag is raised:
//   RoundedProduct({0xA000000000000000, -60}, {0xA000000000000000, -60})
//       -> {0xC800000000000000, -57}                       10 * 10 = 100
//   RoundedQuotient({0x8000000000000000, -63}, {0xC000000000000000, -62})
//       -> {0xAAAAAAAAAAAAAAAB, -65}                       1 / 3, rounded up
//   RoundedTimesTenPlusDigit({0xFFFFFFFFFFFFFFFF, 0}, 5)
//       -> {0xA000000000000000, 4}    (2^64 - 1) * 10 rounds up to 10 * 2^64,
//                                     and + 5 is below half a unit (8)
//
// Each result is rounded as if the exponent had no bounds; the caller checks
// it with IsNormalExponent and gives the rare operation whose result leaves
// the normal range (an overflow, a denormal) to SoftExtended, which rounds
// those edges as the unit does.
//
// Integer arithmetic only; unsigned __int128 is a GCC and Clang extension.
#pragma once

#include <bit>
#include <cstdint>

#include "parcyl/number/extended_layout.h"

namespace parcyl {

__extension__ using Uint128 = unsigned __int128;

struct PositiveExtended {
  std::uint64_t significand = kExtendedIntegerBit;  // the integer bit (63) set
  int exponent = -63;                               // value = significand * 2^exponent
};

// The exponents of the normal range: 2^-16382 is {2^63, -16445} and the
// largest finite value is {2^64 - 1, 16320}.
inline constexpr int kLowestNormalExponent = 1 - kExtendedExponentBias - (kExtendedSignificandBits - 1);
inline constexpr int kHighestNormalExponent = 0x7FFE - kExtendedExponentBias - (kExtendedSignificandBits - 1);

constexpr bool IsNormalExponent(int exponent) {
  return exponent >= kLowestNormalExponent && exponent <= kHighestNormalExponent;
}

constexpr bool operator<(PositiveExtended a, PositiveExtended b) {
  return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

// A finite value with the integer bit set and a nonzero exponent field.
inline PositiveExtended PositiveOf(const ExtendedBits& bits) {
  return {bits.significand, bits.UnbiasedExponent() - (kExtendedSignificandBits - 1)};
}

// The bits of +x or -x; the exponent must be normal.
inline ExtendedBits BitsOfPositive(PositiveExtended x, bool negative) {
  const int biased = x.exponent + (kExtendedSignificandBits - 1) + kExtendedExponentBias;
  return {x.significand, static_cast<std::uint16_t>(biased | (negative ? kExtendedSignBit : 0))};
}

// The exact nonzero integer v as a PositiveExtended.
inline PositiveExtended PositiveOfInteger(std::uint64_t v) {
  const int shift = std::countl_zero(v);
  return {v << shift, -shift};
}

namespace positive_extended_detail {

// significand + 1 when the dropped bits call for it: more than half a unit,
// or exactly half with an odd significand (ties to even). A carry out of
// the top bit leaves 2^63 one binade up.
inline PositiveExtended RoundUpIf(std::uint64_t significand, int exponent, bool up) {
  if (up && ++significand == 0) return {kExtendedIntegerBit, exponent + 1};
  return {significand, exponent};
}

inline bool AboveHalf(Uint128 dropped, Uint128 half, std::uint64_t significand) {
  return dropped > half || (dropped == half && (significand & 1) != 0);
}

}  // namespace positive_extended_detail

// value * 2^exponent rounded to 64 significant bits; value != 0. Exact when
// value has no more than 64 bits.
inline PositiveExtended RoundedFromWide(Uint128 value, int exponent) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  if (high == 0) {
    const PositiveExtended x = PositiveOfInteger(static_cast<std::uint64_t>(value));
    return {x.significand, x.exponent + exponent};
  }
  const int dropped_bits = 64 - std::countl_zero(high);
  const auto significand = static_cast<std::uint64_t>(value >> dropped_bits);
  const Uint128 dropped = value & ((Uint128{1} << dropped_bits) - 1);
  const Uint128 half = Uint128{1} << (dropped_bits - 1);
  return positive_extended_detail::RoundUpIf(significand, exponent + dropped_bits,
                                             positive_extended_detail::AboveHalf(dropped, half, significand));
}

// a * b: the 128-bit product has 127 or 128 bits, of which the top 64 stay.
inline PositiveExtended RoundedProduct(PositiveExtended a, PositiveExtended b) {
  const Uint128 product = Uint128{a.significand} * b.significand;
  const int dropped_bits = (product >> 127) != 0 ? 64 : 63;
  const auto significand = static_cast<std::uint64_t>(product >> dropped_bits);
  const Uint128 dropped = product & ((Uint128{1} << dropped_bits) - 1);
  const Uint128 half = Uint128{1} << (dropped_bits - 1);
  return positive_extended_detail::RoundUpIf(significand, a.exponent + b.exponent + dropped_bits,
                                             positive_extended_detail::AboveHalf(dropped, half, significand));
}

// (high * 2^64 + low) / divisor with high < divisor: one divq on x86-64.
inline std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                std::uint64_t& remainder) {
#if defined(__x86_64__)
  std::uint64_t quotient;
  asm("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor) : "cc");
  return quotient;
#else
  const Uint128 numerator = (Uint128{high} << 64) | low;
  remainder = static_cast<std::uint64_t>(numerator % divisor);
  return static_cast<std::uint64_t>(numerator / divisor);
#endif
}

// a / b: the numerator is a's significand moved up by 63 or 64 bits, so
// that the quotient has exactly 64 bits; the remainder against half the
// divisor rounds it.
inline PositiveExtended RoundedQuotient(PositiveExtended a, PositiveExtended b) {
  const bool shift_63 = a.significand >= b.significand;  // a quotient of [1, 2)
  const std::uint64_t high = shift_63 ? a.significand >> 1 : a.significand;
  const std::uint64_t low = shift_63 ? a.significand << 63 : 0;
  std::uint64_t remainder;
  const std::uint64_t quotient = DivideWide(high, low, b.significand, remainder);
  // 2r against b without overflow: r against b - r.
  const std::uint64_t rest = b.significand - remainder;
  const bool up = remainder > rest || (remainder == rest && (quotient & 1) != 0);
  return positive_extended_detail::RoundUpIf(quotient, a.exponent - b.exponent - (shift_63 ? 63 : 64), up);
}

// v * 10 + digit as the mantissa's step takes it, two roundings: v * 10 to
// 64 bits, then + digit. v is a whole number of at least 2^60 (exponent -3
// or more: the mantissa leaves its exact integer only above that), so the
// product, of 67 or 68 bits, keeps a unit of 2^0 or more and the sum is
// exact in 128 bits before its rounding. Once the unit is 32 or more, a
// digit is below half of it and adding it changes nothing.
inline PositiveExtended RoundedTimesTenPlusDigit(PositiveExtended v, unsigned digit) {
  const PositiveExtended times_ten = RoundedFromWide(Uint128{v.significand} * 10, v.exponent);
  if (times_ten.exponent >= 5 || digit == 0) return times_ten;
  return RoundedFromWide((Uint128{times_ten.significand} << times_ten.exponent) + digit, 0);
}

}  // namespace parcyl
