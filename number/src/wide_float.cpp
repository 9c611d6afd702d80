#include "wide_float.h"

namespace parcyl::soft_extended_detail {

Uint128 MultiplyHigh(Uint128 a, Uint128 b) {
  const auto a_low = static_cast<std::uint64_t>(a);
  const auto a_high = static_cast<std::uint64_t>(a >> 64);
  const auto b_low = static_cast<std::uint64_t>(b);
  const auto b_high = static_cast<std::uint64_t>(b >> 64);
  const Uint128 low_low = Uint128{a_low} * b_low;
  const Uint128 low_high = Uint128{a_low} * b_high;
  const Uint128 high_low = Uint128{a_high} * b_low;
  const Uint128 high_high = Uint128{a_high} * b_high;
  // The middle column, with the carry out of the low half.
  const Uint128 middle = (low_low >> 64) + static_cast<std::uint64_t>(low_high) + static_cast<std::uint64_t>(high_low);
  return high_high + (low_high >> 64) + (high_low >> 64) + (middle >> 64);
}

WideFloat Normalized(bool negative, int exponent, Uint128 significand) {
  if (significand == 0) return {negative, 0, 0};
  const int shift = 128 - BitLength(significand);
  return {negative, exponent - shift, significand << shift};
}

WideFloat Multiply(const WideFloat& a, const WideFloat& b) {
  if (a.significand == 0 || b.significand == 0) return {a.negative != b.negative, 0, 0};
  return Normalized(a.negative != b.negative, a.exponent + b.exponent + 128,
                    MultiplyHigh(a.significand, b.significand));
}

WideFloat Add(const WideFloat& a, const WideFloat& b) {
  if (a.significand == 0) return b;
  if (b.significand == 0) return a;
  // The larger magnitude first; the smaller one is shifted down one bit
  // further than the distance, and so is the larger, to leave room for a
  // carry.
  const bool a_first = a.exponent > b.exponent || (a.exponent == b.exponent && a.significand >= b.significand);
  const WideFloat& big = a_first ? a : b;
  const WideFloat& small = a_first ? b : a;
  const int distance = big.exponent - small.exponent;
  const Uint128 big_part = big.significand >> 1;
  const Uint128 small_part = distance >= 127 ? 0 : small.significand >> (distance + 1);
  if (big.negative == small.negative) return Normalized(big.negative, big.exponent + 1, big_part + small_part);
  return Normalized(big.negative, big.exponent + 1, big_part - small_part);
}

}  // namespace parcyl::soft_extended_detail
