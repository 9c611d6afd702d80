// The logarithms of fyl2x and the exponential, carried to about 120 bits
// and rounded once into the extended format.
#include <array>
#include <bit>

#include "extended_parts.h"
#include "parcyl/number/soft_extended.h"
#include "wide_float.h"

namespace parcyl {

using namespace soft_extended_detail;

namespace {

constexpr Uint128 Bits128(std::uint64_t high, std::uint64_t low) { return (Uint128{high} << 64) | low; }

// The constants that fldlg2 and fldln2 load: log10(2) and ln(2) rounded to
// 64 bits, to nearest (0.30102999566398119521373889472449302677 is
// 0x9A209A84FBCFF798.8F8...: up; 0.69314718055994530941723212145817656808
// is 0xB17217F7D1CF79AB.C9E...: up).
constexpr SoftExtended kLog10Of2 = SoftExtended::FromBits(0x3FFD, 0x9A20'9A84'FBCF'F799);
constexpr SoftExtended kLnOf2 = SoftExtended::FromBits(0x3FFE, 0xB172'17F7'D1CF'79AC);

// log2(e) = 1.4426950408889634073599246810018921374266..., 128 bits, cut.
constexpr WideFloat kLog2OfE{false, -127, Bits128(0xB8AA'3B29'5C17'F0BB, 0xBE87'FED0'691D'3E88)};
// ln(2) * 2^124 and the next 64 bits: ln(2) to 2^-188, for reducing the
// exponential's argument by up to 2^14 ln(2) with no loss that shows.
constexpr Uint128 kLn2High = Bits128(0x0B17'217F'7D1C'F79A, 0xBC9E'3B39'803F'2F6A);
constexpr std::uint64_t kLn2Low = 0xF40F'3432'6729'8B62;
// floor(sqrt(2) * 2^63): significands above it are taken as half of
// themselves, so that the reduced argument of the logarithm lies within
// [sqrt(1/2), sqrt(2)].
constexpr std::uint64_t kSqrt2Significand = 0xB504'F333'F9DE'6484;
// log2(e) * 2^62, cut: enough to pick the multiple of ln(2) to take off.
constexpr std::uint64_t kLog2OfEQ62 = 0x5C55'1D94'AE0B'F85D;

// The odd reciprocals 1/3, 1/5, ... 1/53 as fractions of 2^128, cut.
constexpr int kAtanhTerms = 26;
constexpr auto kOddReciprocals = [] {
  std::array<Uint128, kAtanhTerms + 1> r{};
  for (int j = 1; j <= kAtanhTerms; ++j) r[j] = ~Uint128{0} / static_cast<unsigned>(2 * j + 1);
  return r;
}();

WideFloat FromSoftExtended(SoftExtended x) {
  const Parts p = Unpack(x);
  return Normalized(p.negative, p.exponent, p.significand);
}

// log2(x) for a finite x > 0.
WideFloat Log2(const Parts& x) {
  // 1. x = m * 2^k with m in [sqrt(1/2), sqrt(2)]: the significand over
  //    2^63, or over 2^64 when it is above sqrt(2) * 2^63.
  const int shift = std::countl_zero(x.significand);
  const std::uint64_t significand = x.significand << shift;
  int k = x.exponent - shift + 63;
  Uint128 one = Uint128{1} << 63;
  if (significand > kSqrt2Significand) {
    one <<= 1;
    ++k;
  }
  // 2. ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.1716:
  //    numerator and denominator are exact integers.
  const bool below_one = significand < one;
  const Uint128 numerator = below_one ? one - significand : significand - one;
  const Uint128 denominator = one + significand;
  const WideFloat k_part = Normalized(k < 0, 0, static_cast<std::uint64_t>(k < 0 ? -k : k));
  if (numerator == 0) return k_part;
  // 3. s to 120 bits, by long division in two steps of 60 quotient bits
  //    from a numerator raised to [denominator / 2, denominator).
  int raise = BitLength(denominator) - BitLength(numerator);
  if ((numerator << raise) >= denominator) --raise;
  const Uint128 dividend = numerator << raise;
  const Uint128 high = (dividend << 60) / denominator;
  const Uint128 low = (((dividend << 60) % denominator) << 60) / denominator;
  const WideFloat s = Normalized(below_one, -120 - raise, (high << 60) | low);
  // 4. atanh(s) = s (1 + w/3 + w^2/5 + ...), w = s^2 as a fraction of 2^128
  //    (s is 0.1716 at most, so w^26 / 53 is below 2^-132). s has its top
  //    bit at 2^(exponent + 127), so s^2 * 2^128 is the high product moved
  //    down by -2 (exponent + 128) bits.
  const int w_shift = -2 * (s.exponent + 128);
  const Uint128 square = MultiplyHigh(s.significand, s.significand);
  const Uint128 w = w_shift >= 128 ? 0 : square >> w_shift;
  Uint128 series = kOddReciprocals[kAtanhTerms];
  for (int j = kAtanhTerms - 1; j >= 1; --j) series = kOddReciprocals[j] + MultiplyHigh(w, series);
  series = MultiplyHigh(w, series);
  const WideFloat one_plus_series{false, -127, (Uint128{1} << 127) | (series >> 1)};
  // 5. ln m = 2 s (1 + ...), then log2 m = ln m * log2 e, then log2 x = k +
  //    log2 m; with |log2 m| <= 1/2, the sum loses at most one bit.
  WideFloat ln_m = Multiply(s, one_plus_series);
  ++ln_m.exponent;
  return Add(k_part, Multiply(ln_m, kLog2OfE));
}

// fyl2x with y the positive constant c: c * log2(x), rounded once.
SoftExtended ConstantTimesLog2(SoftExtended c, SoftExtended x_bits) {
  const Parts x = Unpack(x_bits);
  SoftExtended result;
  if (SpecialOperand(x, x_bits, result)) return result;
  // log2(+-0) is -inf (division by zero, masked); the logarithm of any
  // other negative number is an invalid operation; log2(+inf) is +inf.
  if (x.kind == Kind::kZero) return Infinity(true);
  if (x.negative) return kSoftExtendedDefaultNan;
  if (x.kind == Kind::kInfinity) return x_bits;
  const WideFloat product = Multiply(FromSoftExtended(c), Log2(x));
  // log2(1) is exactly +0, and so is the product.
  if (product.significand == 0) return Zero(false);
  return RoundPack(product.negative, product.exponent, product.significand);
}

// e^r * 2^124 for 0 <= r < ln 2, r given as r * 2^124: the Taylor series
// by Horner's rule, 1 + r (1 + r/2 (1 + r/3 (...))), to r^32 / 32!, which
// is below 2^-134.
Uint128 ExpOfReduced(Uint128 r) {
  constexpr int kTerms = 32;
  const Uint128 one = Uint128{1} << 124;
  Uint128 sum = one;
  for (int k = kTerms; k >= 1; --k) {
    // sum * r * 2^-124, as the high half of (4 sum) (4 r).
    sum = one + MultiplyHigh(sum << 2, r << 2) / static_cast<unsigned>(k);
  }
  return sum;
}

}  // namespace

SoftExtended Log10(SoftExtended x) { return ConstantTimesLog2(kLog10Of2, x); }
SoftExtended Ln(SoftExtended x) { return ConstantTimesLog2(kLnOf2, x); }

SoftExtended Exp(SoftExtended x_bits) {
  const Parts x = Unpack(x_bits);
  SoftExtended result;
  if (SpecialOperand(x, x_bits, result)) return result;
  if (x.kind == Kind::kZero) return Pack(false, kExponentBias, kIntegerBit);
  if (x.kind == Kind::kInfinity) return x.negative ? Zero(false) : x_bits;
  // 1. Beyond 11357, e^x overflows (ln of the largest extended is
  //    11356.52...); below -11420 it is less than half the least denormal
  //    (2^-16445 is e^-11398.8).
  const int shift = std::countl_zero(x.significand);
  const std::uint64_t significand = x.significand << shift;
  const int top = x.exponent - shift + 63;  // 2^top <= |x| < 2^(top + 1)
  if (top >= 14) return x.negative ? Zero(false) : Infinity(false);
  // 2. n = floor(x / ln 2), first from 48 fraction bits of |x|; the
  //    remainder test below corrects it by one where that was too coarse.
  const int fraction_shift = x.exponent - shift + 48;
  const std::uint64_t scaled = fraction_shift >= 0 ? significand << fraction_shift
                               : fraction_shift > -64 ? significand >> -fraction_shift
                                                      : 0;
  const auto quotient = static_cast<std::int64_t>((Uint128{scaled} * kLog2OfEQ62) >> 110);
  std::int64_t n = x.negative ? -quotient - 1 : quotient;
  // 3. x as a multiple of 2^-124, modulo 2^128: the true remainder
  //    x - n ln 2 is small, so it comes out right from the wrapped values.
  const int x_shift = x.exponent - shift + 124;
  Uint128 x_fixed = x_shift >= 128 ? 0 : x_shift >= 0 ? Uint128{significand} << x_shift
                                     : x_shift > -64 ? Uint128{significand >> -x_shift}
                                                      : 0;
  if (x.negative) x_fixed = ~x_fixed + 1;
  const auto n_times_ln2 = [](std::int64_t m) {
    const std::uint64_t magnitude = m < 0 ? ~static_cast<std::uint64_t>(m) + 1 : static_cast<std::uint64_t>(m);
    const Uint128 product = magnitude * kLn2High + ((Uint128{magnitude} * kLn2Low) >> 64);
    return m < 0 ? ~product + 1 : product;
  };
  Uint128 r = x_fixed - n_times_ln2(n);
  // 4. Bring r into [0, ln 2).
  while ((r >> 127) != 0) r = x_fixed - n_times_ln2(--n);
  while (r >= kLn2High) r = x_fixed - n_times_ln2(++n);
  // 5. e^x = 2^n e^r. e^x is never exactly representable for x != 0, so the
  //    lowest bit is set: a value that comes out as a tie rounds away from
  //    it, to the side the cut-off bits lie on.
  if (n > 20000 || n < -20000) return n > 0 ? Infinity(false) : Zero(false);
  return RoundPack(false, static_cast<int>(n) - 124, ExpOfReduced(r) | 1);
}

}  // namespace parcyl
