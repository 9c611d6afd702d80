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
//   RoundedQuotient({0x8000000000000000, -63}, {0xC000000000000000, -62},
//                   ReciprocalOf(0xC000000000000000))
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

// The reciprocal of a significand d (bit 63 set) that division takes in
// place of a divide instruction: floor((2^128 - 1) / d) - 2^64. The tables
// hold it for each power of ten.
constexpr std::uint64_t ReciprocalOf(std::uint64_t d) {
  return static_cast<std::uint64_t>(~Uint128{0} / d - (Uint128{1} << 64));
}

// (high * 2^64 + low) / d and its remainder, for d with bit 63 set and
// high < d, by two multiplications with d's reciprocal: algorithm 4 of
// Moeller and Granlund, "Improved division by invariant integers" (2011).
// The estimate is at most one too small or too large; the remainder tells
// which and sets it right.
inline std::uint64_t DivideByReciprocal(std::uint64_t high, std::uint64_t low, std::uint64_t d,
                                        std::uint64_t reciprocal, std::uint64_t& remainder) {
  // <q1, q0> = reciprocal * high + <high + 1, low>, modulo 2^128.
  const Uint128 estimate = Uint128{reciprocal} * high + ((Uint128{high + 1} << 64) | low);
  auto quotient = static_cast<std::uint64_t>(estimate >> 64);
  const auto fraction = static_cast<std::uint64_t>(estimate);
  std::uint64_t r = low - quotient * d;  // modulo 2^64
  if (r > fraction) {
    --quotient;
    r += d;
  }
  if (r >= d) {
    ++quotient;
    r -= d;
  }
  remainder = r;
  return quotient;
}

// a / b, with b's reciprocal: the numerator is a's significand moved up by
// 63 or 64 bits, so that the quotient has exactly 64 bits; the remainder
// against half the divisor rounds it.
inline PositiveExtended RoundedQuotient(PositiveExtended a, PositiveExtended b, std::uint64_t b_reciprocal) {
  const bool shift_63 = a.significand >= b.significand;  // a quotient of [1, 2)
  const std::uint64_t high = shift_63 ? a.significand >> 1 : a.significand;
  const std::uint64_t low = shift_63 ? a.significand << 63 : 0;
  std::uint64_t remainder;
  const std::uint64_t quotient = DivideByReciprocal(high, low, b.significand, b_reciprocal, remainder);
  // 2r against b without overflow: r against b - r.
  const std::uint64_t rest = b.significand - remainder;
  const bool up = remainder > rest || (remainder == rest && (quotient & 1) != 0);
  return positive_extended_detail::RoundUpIf(quotient, a.exponent - b.exponent - (shift_63 ? 63 : 64), up);
}

// v * 10 rounded: 10v = 8 (v + v/4), so the 64 bits kept are v + floor(v/4)
// (one more bit when that sum carries out), and the rest, v mod 4 quarters
// and the bit shifted out with a carry, rounds them. Written for the
// mantissa's long runs of digits, where this step is the whole cost:
//   v = 2^64 - 1: v + v/4 carries; kept 0x9FFF...FF, dropped exactly half
//   with an odd kept significand -> 0xA000000000000000, exponent + 4.
inline PositiveExtended RoundedTimesTen(PositiveExtended v) {
  std::uint64_t sum;
  const bool carried = __builtin_add_overflow(v.significand, v.significand >> 2, &sum);
  // What lies below the kept bits, in eighths of a unit: v mod 4 quarters
  // are 2 (v mod 4) eighths, and a carry halves everything.
  const auto quarters = static_cast<unsigned>(v.significand & 3);
  const std::uint64_t significand = carried ? (sum >> 1) | kExtendedIntegerBit : sum;
  const unsigned eighths = carried ? static_cast<unsigned>(sum & 1) * 4 + quarters : quarters * 2;
  const bool up = eighths > 4 || (eighths == 4 && (significand & 1) != 0);
  return positive_extended_detail::RoundUpIf(significand, v.exponent + (carried ? 4 : 3), up);
}

// v * 10 + digit as the mantissa's step takes it, two roundings: v * 10 to
// 64 bits, then + digit. v is a whole number of at least 2^60 (exponent -3
// or more: the mantissa leaves its exact integer only above that), so the
// product keeps a unit of 2^0 or more and the sum is exact in 128 bits
// before its rounding. Once the unit is 32 or more, a digit is below half
// of it and adding it changes nothing.
inline PositiveExtended RoundedTimesTenPlusDigit(PositiveExtended v, unsigned digit) {
  const PositiveExtended times_ten = RoundedTimesTen(v);
  if (times_ten.exponent >= 5 || digit == 0) return times_ten;
  return RoundedFromWide((Uint128{times_ten.significand} << times_ten.exponent) + digit, 0);
}

}  // namespace parcyl
