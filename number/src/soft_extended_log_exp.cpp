// The logarithms of fyl2x and the exponential of the C library's expl. The
// transcendental values are carried to about 120 bits in a WideFloat, then
// cut and rounded the way the unit handles its own internal values.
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
// floor(sqrt(2) * 2^63): significands above it are taken as half of
// themselves, so that the reduced argument of the logarithm lies within
// [sqrt(1/2), sqrt(2)].
constexpr std::uint64_t kSqrt2Significand = 0xB504'F333'F9DE'6484;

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

// The unit's own log2(x), as fyl2x goes on with it: cut toward zero to 67
// significant bits. The logarithm of a power of two below one, which is an
// integer, comes out one unit of those 67 bits short of it in magnitude, as
// if computed a trifle small before the cut. With this, the product below
// matches the unit on every argument but some within about 2^-8 of one
// (see tests/number/soft_extended_check.cpp).
WideFloat UnitLog2(const Parts& x) {
  constexpr Uint128 kCutBits = (Uint128{1} << 61) - 1;  // 128 - 67 bits
  WideFloat log2_x = Log2(x);
  log2_x.significand &= ~kCutBits;
  if (std::has_single_bit(x.significand) && log2_x.negative) {
    log2_x = Normalized(true, log2_x.exponent, log2_x.significand - (Uint128{1} << 61));
    log2_x.significand &= ~kCutBits;
  }
  return log2_x;
}

// fyl2x with y the positive constant c: c times the unit's log2(x), rounded
// once (the product of 64 and 67 bits is exact in the 128 kept here but
// for the last bits, far below the rounding).
SoftExtended ConstantTimesLog2(SoftExtended c, SoftExtended x_bits) {
  const Parts x = Unpack(x_bits);
  SoftExtended result;
  if (NanOrRefusedOperand(x, x_bits, result)) return result;
  // log2(+-0) is -inf (division by zero, masked); the logarithm of any
  // other negative number is an invalid operation; log2(+inf) is +inf.
  if (x.kind == Kind::kZero) return Infinity(true);
  if (x.negative) return kSoftExtendedDefaultNan;
  if (x.kind == Kind::kInfinity) return x_bits;
  const WideFloat product = Multiply(FromSoftExtended(c), UnitLog2(x));
  // log2(1) is exactly +0, and so is the product.
  if (product.significand == 0) return Zero(false);
  return RoundPack(product.negative, product.exponent, product.significand);
}

// The fixed bits of glibc's expl (x86-64), which Pow2 (math_functions.cpp) reaches
// through std::exp: log2(e) as fldl2e loads it, and log2(e) split into c0,
// 16 significant bits, so that c0 times an integer below 2^14 is exact, and
// the rest c1.
constexpr SoftExtended kLog2OfE64 = SoftExtended::FromBits(0x3FFF, 0xB8AA'3B29'5C17'F0BC);
constexpr SoftExtended kLog2OfEHigh = SoftExtended::FromBits(0x3FFF, 0xB8AA'0000'0000'0000);
constexpr SoftExtended kLog2OfELow = SoftExtended::FromBits(0x3FED, 0xECA5'705F'C2EE'FA20);
// Beyond 2^14 the argument is replaced by +-2^15, which overflows or
// underflows all the same.
constexpr SoftExtended kSaturated = SoftExtended::FromBits(0x400E, kIntegerBit);
constexpr SoftExtended kOne = SoftExtended::FromBits(0x3FFF, kIntegerBit);
// ln(2) to 128 bits, cut.
constexpr WideFloat kLn2{false, -128, Bits128(0xB172'17F7'D1CF'79AB, 0xC9E3'B398'03F2'F6AF)};

// frndint under rounding to nearest: the nearest integer, ties to even, of
// a finite value; the sign of a zero result is the operand's.
SoftExtended RoundToInteger(SoftExtended x_bits) {
  const Parts x = Unpack(x_bits);
  SoftExtended result;
  if (NanOrRefusedOperand(x, x_bits, result)) return result;
  if (x.kind != Kind::kFinite || x.exponent >= 0) return x_bits;
  if (x.exponent < -64) return Zero(x.negative);
  const Uint128 value = x.significand;
  const int cut = -x.exponent;
  Uint128 whole = value >> cut;
  const Uint128 rest = value - (whole << cut);
  const Uint128 half = Uint128{1} << (cut - 1);
  if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
  if (whole == 0) return Zero(x.negative);
  return RoundPack(x.negative, 0, whole);
}

// fscale with an integer scale: x * 2^n, rounded once when it falls among
// the denormals.
SoftExtended Scale(SoftExtended x_bits, SoftExtended n_bits) {
  const Parts x = Unpack(x_bits);
  if (x.kind != Kind::kFinite) return x_bits;
  const std::int64_t n = ToInt64Truncated(n_bits);
  const int bounded = n > 70000 ? 70000 : n < -70000 ? -70000 : static_cast<int>(n);
  return RoundPack(x.negative, x.exponent + bounded, x.significand);
}

// f2xm1: 2^f - 1 for |f| <= 1/2 (or a NaN, passed on), carried to about 120 bits and rounded
// once. The unit's own f2xm1 is within about 0.7 of a unit in the last place
// of this and not always on the nearest value; of the models tried (the
// exact value cut to 66, 67 or 68 bits before the rounding) the correctly
// rounded one leaves the fewest differences in e^x, whose 1 + (2^f - 1)
// washes most of them out.
SoftExtended TwoToTheMinusOne(SoftExtended f_bits) {
  const Parts f = Unpack(f_bits);
  SoftExtended passed_on;
  if (NanOrRefusedOperand(f, f_bits, passed_on)) return passed_on;
  if (f.kind == Kind::kZero) return f_bits;
  // 1. y = f ln 2, |y| < 0.35; as a fraction of 2^128.
  const WideFloat y = Multiply(Normalized(f.negative, f.exponent, f.significand), kLn2);
  const int y_shift = -(y.exponent + 128);
  const Uint128 y_fixed = y_shift >= 128 ? 0 : y.significand >> y_shift;
  // 2. e^y - 1 = y (1 + y/2 (1 + y/3 (1 + ...))), to y^28 / 29!, below
  //    2^-130 of the sum; the inner sums stay within (0.8, 1.2), so they
  //    are carried as multiples of 2^-126 and a negative y only subtracts.
  constexpr int kTerms = 28;
  const Uint128 one = Uint128{1} << 126;
  Uint128 inner = one;
  for (int k = kTerms; k >= 2; --k) {
    const Uint128 term = MultiplyHigh(y_fixed, inner) / static_cast<unsigned>(k);
    inner = y.negative ? one - term : one + term;
  }
  const WideFloat result = Multiply(y, Normalized(false, -126, inner));
  return RoundPack(result.negative, result.exponent, result.significand);
}

}  // namespace

SoftExtended Log10(SoftExtended x) { return ConstantTimesLog2(kLog10Of2, x); }
SoftExtended Ln(SoftExtended x) { return ConstantTimesLog2(kLnOf2, x); }

SoftExtended Exp(SoftExtended x) {
  // 1. Beyond 2^14: an infinity gives itself or +0, a NaN itself quieted;
  //    any other value becomes +-2^15 and goes on to overflow or underflow.
  const int field = x.sign_exponent() & kMaxExponentField;
  if (field > 0x400D) {
    const Parts p = Unpack(x);
    if (p.kind == Kind::kInfinity) return p.negative ? Zero(false) : x;
    if (IsNanKind(p.kind)) return x + x;
    x = p.negative ? -kSaturated : kSaturated;
  } else if (field < 0x3FBC) {
    // 2. Below 2^-67, e^x rounds as 1 + x does.
    return x + kOne;
  }
  // 3. x log2(e) = i + f with i an integer and |f| <= 1/2, f carried with
  //    extra precision: x = xi + xf with xi an integer, log2(e) = c0 + c1,
  //    f = (c0 xi - i) + c0 xf + c1 x, where c0 xi and its difference with
  //    i are exact and the other two terms are small. Each step is one
  //    rounded extended operation, in the library's order.
  const SoftExtended i = RoundToInteger(kLog2OfE64 * x);
  const SoftExtended xi = RoundToInteger(x);
  SoftExtended f = kLog2OfEHigh * xi - i;
  f = f + kLog2OfEHigh * (x - xi);
  f = f + kLog2OfELow * x;
  // 4. e^x = 2^i (1 + (2^f - 1)).
  return Scale(TwoToTheMinusOne(f) + kOne, i);
}

}  // namespace parcyl
