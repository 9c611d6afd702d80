// Extended as `long double` on the x87 unit. Included by extended.h only.
//
// The logarithms and the nearest integer are single x87 instructions,
// inline, so that a formula's values stay in the unit's registers.
#pragma once

#include <emmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace parcyl {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "long double is not the x87 80-bit extended format (64-bit significand, "
              "15-bit exponent): configure with -DPARCYL_PORTABLE_EXTENDED=ON");

// The 80 bits, as extended_layout.h lays them out: significand in bytes 0-7,
// sign and exponent in bytes 8-9.
inline std::uint64_t SignificandOf(Extended x) {
  std::uint64_t significand;
  std::memcpy(&significand, &x, sizeof significand);
  return significand;
}
inline std::uint16_t SignExponentOf(Extended x) {
  std::uint16_t sign_exponent;
  std::memcpy(&sign_exponent, reinterpret_cast<const char*>(&x) + sizeof(std::uint64_t), sizeof sign_exponent);
  return sign_exponent;
}
// The 80 bits are written in one 16-byte store, so that the unit's 10-byte
// load is served from it: after two narrow stores it would wait for both to
// reach the cache, longer than the number texts take to find the bits.
inline Extended ExtendedFromBits(std::uint16_t sign_exponent, std::uint64_t significand) {
  const __m128i bits = _mm_set_epi64x(static_cast<long long>(sign_exponent), static_cast<long long>(significand));
  Extended x;
  static_assert(sizeof x == sizeof bits);
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

inline bool IsNan(Extended x) { return std::isnan(x); }
inline bool IsInfinity(Extended x) { return std::isinf(x); }
inline bool IsFinite(Extended x) { return std::isfinite(x); }
inline bool SignBit(Extended x) { return std::signbit(x); }
inline Extended Abs(Extended x) { return std::fabs(x); }
// fsqrt: correctly rounded to 64 bits.
inline Extended SquareRoot(Extended x) { return std::sqrt(x); }

// y * log2(x) on the x87 unit (fyl2x), with y one of its own constants.
inline Extended Log10Of(Extended x) {
  Extended result;
  asm("fldlg2\n\tfxch %%st(1)\n\tfyl2x" : "=t"(result) : "0"(x));
  return result;
}

inline Extended LnOf(Extended x) {
  Extended result;
  asm("fldln2\n\tfxch %%st(1)\n\tfyl2x" : "=t"(result) : "0"(x));
  return result;
}

inline Extended ExpOf(Extended x) { return std::exp(x); }

// The integer nearest, ties to even, under rounding to nearest: one fistp,
// what llrint does without the call.
inline std::int64_t NearestInt64(Extended x) {
  std::int64_t n;
  asm("fistpll %0" : "=m"(n) : "t"(x) : "st");
  return n;
}

// significand * 2^exponent, exact: a 64-bit significand fits, and each
// halving or doubling only moves the exponent.
consteval Extended ExtendedFromParts(std::uint64_t significand, int exponent) {
  Extended x = static_cast<Extended>(significand);
  for (; exponent > 0; --exponent) x *= 2;
  for (; exponent < 0; ++exponent) x /= 2;
  return x;
}

}  // namespace parcyl
