// The four operations and the square root. Each works on the exact result,
// or on enough of it to round it correctly, and rounds once (RoundPack).
#include <bit>

#include "extended_parts.h"
#include "parcyl/number/soft_extended.h"

namespace parcyl {

using namespace soft_extended_detail;

namespace {

// The magnitude sum or difference of two finite or zero operands, the sign
// of the result given by the caller's rule: a + b with b's sign already
// flipped for a subtraction.
SoftExtended AddFinite(const Parts& a, const Parts& b) {
  if (a.kind == Kind::kZero && b.kind == Kind::kZero) {
    // -0 + -0 is -0; any other sum of zeros is +0 under rounding to nearest.
    return Zero(a.negative && b.negative);
  }
  if (b.kind == Kind::kZero) return RoundPack(a.negative, a.exponent, a.significand);
  if (a.kind == Kind::kZero) return RoundPack(b.negative, b.exponent, b.significand);
  // 1. The larger exponent first. Both significands move up 62 bits, which
  //    leaves room for the carry of a sum in 128 bits and keeps 62 bits
  //    below the 64 that survive, so the rounding sees a round bit and
  //    more.
  const bool a_first = a.exponent >= b.exponent;
  const Parts& big = a_first ? a : b;
  const Parts& small = a_first ? b : a;
  const Uint128 big_value = Uint128{big.significand} << 62;
  Uint128 small_value = Uint128{small.significand} << 62;
  // 2. The smaller one is aligned; the bits shifted out are jammed into its
  //    lowest bit. With 62 bits below the kept ones, a difference loses at
  //    most one leading bit to cancellation when anything was shifted out
  //    (distance 2 or more), so the jam stays far below the round bit and
  //    only breaks ties, as the cut-off bits would.
  const int distance = big.exponent - small.exponent;
  if (distance >= 126) {
    small_value = 1;
  } else if (distance > 0) {
    const bool lost = (small_value & ((Uint128{1} << distance) - 1)) != 0;
    small_value = (small_value >> distance) | (lost ? 1 : 0);
  }
  // 3. Equal signs add; unequal ones subtract the smaller magnitude from the
  //    larger, whose sign the result takes. An exact cancellation is +0.
  if (big.negative == small.negative) {
    return RoundPack(big.negative, big.exponent - 62, big_value + small_value);
  }
  if (big_value == small_value) return Zero(false);
  if (big_value > small_value) return RoundPack(big.negative, big.exponent - 62, big_value - small_value);
  return RoundPack(small.negative, big.exponent - 62, small_value - big_value);
}

SoftExtended Add(SoftExtended a_bits, SoftExtended b_bits, bool subtract) {
  const Parts a = Unpack(a_bits);
  Parts b = Unpack(b_bits);
  SoftExtended result;
  if (NanOrRefusedOperand(a, b, a_bits, b_bits, result)) return result;
  if (subtract) b.negative = !b.negative;
  if (a.kind == Kind::kInfinity || b.kind == Kind::kInfinity) {
    // inf - inf is invalid; an infinity beside anything else is itself.
    if (a.kind == Kind::kInfinity && b.kind == Kind::kInfinity && a.negative != b.negative) {
      return kSoftExtendedDefaultNan;
    }
    return Infinity(a.kind == Kind::kInfinity ? a.negative : b.negative);
  }
  return AddFinite(a, b);
}

// The integer square root of n and whether n is above its square plus the
// root, i.e. whether the exact root exceeds root + 1/2 (it is never equal).
struct RootAndRest {
  std::uint64_t root;
  bool above_half;
};

RootAndRest IntegerSquareRoot(Uint128 n) {
  // Digit by digit, one bit of the root per step: the root is built from the
  // top, and the remainder n - root^2 is kept instead of n.
  Uint128 rest = n;
  Uint128 root = 0;
  Uint128 bit = Uint128{1} << 126;
  while (bit > rest) bit >>= 2;
  while (bit != 0) {
    if (rest >= root + bit) {
      rest -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
    bit >>= 2;
  }
  // The exact root is at least root + 1/2 exactly when
  // n >= root^2 + root + 1/4, i.e. rest > root for integers.
  return {static_cast<std::uint64_t>(root), rest > root};
}

}  // namespace

SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b, false); }
SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, b, true); }

SoftExtended operator-(SoftExtended x) {
  return SoftExtended::FromBits(static_cast<std::uint16_t>(x.sign_exponent() ^ 0x8000), x.significand());
}

SoftExtended operator*(SoftExtended a_bits, SoftExtended b_bits) {
  const Parts a = Unpack(a_bits);
  const Parts b = Unpack(b_bits);
  SoftExtended result;
  if (NanOrRefusedOperand(a, b, a_bits, b_bits, result)) return result;
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::kInfinity || b.kind == Kind::kInfinity) {
    if (a.kind == Kind::kZero || b.kind == Kind::kZero) return kSoftExtendedDefaultNan;
    return Infinity(negative);
  }
  if (a.kind == Kind::kZero || b.kind == Kind::kZero) return Zero(negative);
  // The product of two 64-bit significands is exact in 128 bits.
  return RoundPack(negative, a.exponent + b.exponent, Uint128{a.significand} * b.significand);
}

SoftExtended operator/(SoftExtended a_bits, SoftExtended b_bits) {
  const Parts a = Unpack(a_bits);
  const Parts b = Unpack(b_bits);
  SoftExtended result;
  if (NanOrRefusedOperand(a, b, a_bits, b_bits, result)) return result;
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::kInfinity) {
    return b.kind == Kind::kInfinity ? kSoftExtendedDefaultNan : Infinity(negative);
  }
  if (b.kind == Kind::kInfinity) return Zero(negative);
  if (b.kind == Kind::kZero) {
    // 0/0 is invalid; anything else over zero is an infinity (division by
    // zero, masked).
    return a.kind == Kind::kZero ? kSoftExtendedDefaultNan : Infinity(negative);
  }
  if (a.kind == Kind::kZero) return Zero(negative);
  // 1. Both significands normalised, so the quotient of the first step has
  //    64 or 65 bits.
  const int a_shift = std::countl_zero(a.significand);
  const int b_shift = std::countl_zero(b.significand);
  const std::uint64_t divisor = b.significand << b_shift;
  const Uint128 numerator = Uint128{a.significand << a_shift} << 64;
  // 2. Long division in two steps: 62 more quotient bits from the
  //    remainder, then the final remainder jammed into the lowest bit. The
  //    quotient is exactly rounded from these 126 or 127 bits.
  const Uint128 high = numerator / divisor;
  const Uint128 rest = numerator % divisor;
  const Uint128 low = (rest << 62) / divisor;
  const bool inexact = (rest << 62) % divisor != 0;
  const Uint128 quotient = (high << 62) | low | (inexact ? 1 : 0);
  // value = a.sig * 2^a.exp / (b.sig * 2^b.exp), and quotient is
  // a.sig * 2^(a_shift + 128) / (b.sig * 2^b_shift).
  return RoundPack(negative, a.exponent - a_shift - b.exponent + b_shift - 126, quotient);
}

SoftExtended Sqrt(SoftExtended x_bits) {
  const Parts x = Unpack(x_bits);
  SoftExtended result;
  if (NanOrRefusedOperand(x, x_bits, result)) return result;
  // The root of -0 is -0; of any other negative number an invalid operation.
  if (x.kind == Kind::kZero) return x_bits;
  if (x.negative) return kSoftExtendedDefaultNan;
  if (x.kind == Kind::kInfinity) return x_bits;
  // 1. The significand normalised and moved up 63 or 64 bits, whichever
  //    makes the exponent even: n in [2^126, 2^128), its root 64 bits long.
  const int shift = std::countl_zero(x.significand);
  const std::uint64_t significand = x.significand << shift;
  int exponent = x.exponent - shift;
  const int up = (exponent & 1) != 0 ? 63 : 64;
  exponent -= up;
  // 2. The root is exact or irrational, so no tie: it rounds up exactly
  //    when it lies above root + 1/2. The result is always normal.
  const RootAndRest r = IntegerSquareRoot(Uint128{significand} << up);
  return RoundPack(false, exponent / 2 - 2, (Uint128{r.root} << 2) | (r.above_half ? 3 : 0));
}

}  // namespace parcyl
