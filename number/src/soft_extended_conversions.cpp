// Conversions to and from double and the 64-bit integers, the class tests
// and the comparisons.
#include <bit>
#include <utility>

#include "extended_parts.h"
#include "parcyl/number/soft_extended.h"

namespace parcyl {

using namespace soft_extended_detail;

namespace {

constexpr int kDoubleBias = 1023;
constexpr std::uint64_t kDoubleFraction = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kDoubleQuietBit = std::uint64_t{1} << 51;
constexpr std::uint64_t kDoubleSign = std::uint64_t{1} << 63;
constexpr std::uint64_t kDoubleInfinity = std::uint64_t{0x7FF} << 52;
// The double default NaN: what a refused encoding becomes.
constexpr std::uint64_t kDoubleDefaultNan = 0xFFF8'0000'0000'0000;
constexpr std::int64_t kIntegerIndefinite = INT64_MIN;

double DoubleFromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

// An integer value by sign and magnitude, and whether it lies in the range
// the caller asked for.
struct Whole {
  bool fits;
  bool negative;
  std::uint64_t magnitude;
};

// x to an integer, nearest (ties to even) or toward zero, within
// [-limit_negative, limit_positive]; NaNs, infinities and refused encodings
// never fit.
Whole ToWhole(const Parts& x, bool nearest, std::uint64_t limit_positive, std::uint64_t limit_negative) {
  if (x.kind == Kind::kZero) return {true, x.negative, 0};
  if (x.kind != Kind::kFinite) return {false, x.negative, 0};
  std::uint64_t magnitude = 0;
  if (x.exponent >= 0) {
    // Already whole; too large once it reaches 2^64.
    if (x.exponent > std::countl_zero(x.significand)) return {false, x.negative, 0};
    magnitude = x.significand << x.exponent;
  } else if (x.exponent > -64) {
    const int cut = -x.exponent;
    magnitude = x.significand >> cut;
    const std::uint64_t rest = x.significand & ((std::uint64_t{1} << cut) - 1);
    const std::uint64_t half = std::uint64_t{1} << (cut - 1);
    if (nearest && (rest > half || (rest == half && (magnitude & 1) != 0))) {
      if (++magnitude == 0) return {false, x.negative, 0};
    }
  } else if (x.exponent == -64) {
    // Below 1: nearest is 1 above one half (and not at it: ties to even 0).
    magnitude = nearest && x.significand > kIntegerBit ? 1 : 0;
  }
  const std::uint64_t limit = x.negative ? limit_negative : limit_positive;
  return {magnitude <= limit, x.negative, magnitude};
}

std::int64_t SignedFromWhole(const Whole& w) {
  if (!w.fits) return kIntegerIndefinite;
  // Two's complement of the magnitude: exact for -2^63 too.
  return w.negative ? static_cast<std::int64_t>(~w.magnitude + 1) : static_cast<std::int64_t>(w.magnitude);
}

}  // namespace

bool IsNan(SoftExtended x) {
  const Kind kind = Unpack(x).kind;
  return IsNanKind(kind) || kind == Kind::kRefused;
}

bool IsInfinity(SoftExtended x) { return Unpack(x).kind == Kind::kInfinity; }

bool SignBit(SoftExtended x) { return (x.sign_exponent() & 0x8000) != 0; }

SoftExtended FromDouble(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const bool negative = (bits & kDoubleSign) != 0;
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & kDoubleFraction;
  if (field == 0x7FF) {
    if (fraction == 0) return Infinity(negative);
    // The fraction moves to the top below the integer bit, quieted.
    return Pack(negative, kMaxExponentField, kIntegerBit | kQuietBit | (fraction << 11));
  }
  if (field == 0) {
    // Zero or a double denormal, fraction * 2^-1074: normal as an extended.
    return RoundPack(negative, 1 - kDoubleBias - 52, fraction);
  }
  return Pack(negative, field - kDoubleBias + kExponentBias, kIntegerBit | (fraction << 11));
}

SoftExtended SoftExtended::FromBinary128(std::uint64_t high, std::uint64_t low) {
  // binary128: a sign, a 15-bit exponent field with the bias of the x87
  // format, and 112 fraction bits below an implicit integer bit (1 for a
  // normal number, 0 for zero and denormals, whose field is 0 in both
  // formats). So the field carries over, and the significand is the
  // integer bit and the top 63 fraction bits; 49 bits are dropped.
  constexpr int kDroppedBits = 49;
  const bool negative = (high >> 63) != 0;
  const int field = static_cast<int>((high >> 48) & kMaxExponentField);
  const std::uint64_t fraction_high = high & 0xFFFF'FFFF'FFFF;  // the top 48 fraction bits
  const std::uint64_t top_fraction = (fraction_high << (63 - 48)) | (low >> kDroppedBits);

  // 1. Infinities and NaNs: a NaN keeps its top 63 fraction bits, quieted.
  if (field == kMaxExponentField) {
    if ((fraction_high | low) == 0) return Infinity(negative);
    return Pack(negative, kMaxExponentField, kIntegerBit | kQuietBit | top_fraction);
  }

  // 2. Round to nearest on the dropped bits, ties to even.
  std::uint64_t significand = (field != 0 ? kIntegerBit : 0) | top_fraction;
  int exponent_field = field;
  const std::uint64_t dropped = low & ((std::uint64_t{1} << kDroppedBits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (kDroppedBits - 1);
  if (dropped > half || (dropped == half && (significand & 1) != 0)) {
    if (++significand == 0) {
      // All ones carried out of the top: the next binade, which past the
      // largest field is an infinity.
      significand = kIntegerBit;
      if (++exponent_field == kMaxExponentField) return Infinity(negative);
    } else if (exponent_field == 0 && significand == kIntegerBit) {
      // The largest denormal rounded up to the smallest normal number.
      exponent_field = 1;
    }
  }
  return Pack(negative, exponent_field, significand);
}

SoftExtended FromInt64(std::int64_t x) {
  const bool negative = x < 0;
  const std::uint64_t magnitude = negative ? ~static_cast<std::uint64_t>(x) + 1 : static_cast<std::uint64_t>(x);
  return RoundPack(negative, 0, magnitude);
}

SoftExtended FromUint64(std::uint64_t x) { return RoundPack(false, 0, x); }

double ToDouble(SoftExtended x_bits) {
  const Parts x = Unpack(x_bits);
  const std::uint64_t sign = x.negative ? kDoubleSign : 0;
  switch (x.kind) {
    case Kind::kZero:
      return DoubleFromBits(sign);
    case Kind::kInfinity:
      return DoubleFromBits(sign | kDoubleInfinity);
    case Kind::kRefused:
      return DoubleFromBits(kDoubleDefaultNan);
    case Kind::kQuietNan:
    case Kind::kSignalingNan:
      // The top 52 fraction bits, quieted; the rest are cut, not rounded.
      return DoubleFromBits(sign | kDoubleInfinity | kDoubleQuietBit | ((x.significand >> 11) & kDoubleFraction));
    case Kind::kFinite:
      break;
  }
  // 1. Normalise, so the top bit is at 2^(exponent + 63).
  const int shift = std::countl_zero(x.significand);
  const std::uint64_t significand = x.significand << shift;
  const int top = x.exponent - shift + 63;
  // 2. Keep 53 bits, or fewer below 2^-1022, where the last bit of a double
  //    denormal is 2^-1074; round once there, to nearest even.
  int dropped = 11;
  if (top < -1022) dropped += -1022 - top;
  std::uint64_t kept = 0;
  bool up = false;
  if (dropped <= 64) {
    kept = dropped == 64 ? 0 : significand >> dropped;
    const std::uint64_t rest = dropped == 64 ? significand : significand & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    up = rest > half || (rest == half && (kept & 1) != 0);
  }
  if (up) ++kept;
  // 3. Compose: a carry into bit 53 (or into bit 52 of a denormal) is the
  //    next binade, which the addition of the field does by itself.
  if (top < -1022) return DoubleFromBits(sign | kept);
  if (top + kDoubleBias >= 0x7FF) return DoubleFromBits(sign | kDoubleInfinity);
  // A carry out of 53 bits adds one to the exponent through the sum, and
  // may reach the infinity encoding, which is the right overflow.
  const std::uint64_t composed =
      (static_cast<std::uint64_t>(top + kDoubleBias) << 52) + (kept - (std::uint64_t{1} << 52));
  return DoubleFromBits(sign | composed);
}

std::int64_t ToInt64Truncated(SoftExtended x) {
  return SignedFromWhole(ToWhole(Unpack(x), false, INT64_MAX, std::uint64_t{1} << 63));
}

std::int64_t ToInt64Nearest(SoftExtended x) {
  return SignedFromWhole(ToWhole(Unpack(x), true, INT64_MAX, std::uint64_t{1} << 63));
}

std::uint64_t ToUint64Truncated(SoftExtended x) {
  const Whole w = ToWhole(Unpack(x), false, UINT64_MAX, 0);
  return w.fits ? w.magnitude : 0;
}

std::partial_ordering operator<=>(SoftExtended a_bits, SoftExtended b_bits) {
  const Parts a = Unpack(a_bits);
  const Parts b = Unpack(b_bits);
  const auto ordered = [](Kind k) { return k == Kind::kZero || k == Kind::kFinite || k == Kind::kInfinity; };
  if (!ordered(a.kind) || !ordered(b.kind)) return std::partial_ordering::unordered;
  // 1. Zeros of either sign are equal; otherwise the signs decide.
  const bool a_zero = a.kind == Kind::kZero;
  const bool b_zero = b.kind == Kind::kZero;
  if (a_zero && b_zero) return std::partial_ordering::equivalent;
  const int a_sign = a_zero ? 0 : (a.negative ? -1 : 1);
  const int b_sign = b_zero ? 0 : (b.negative ? -1 : 1);
  if (a_sign != b_sign) return a_sign < b_sign ? std::partial_ordering::less : std::partial_ordering::greater;
  // 2. Same sign: the magnitudes, as (infinity, top-bit exponent, normalised
  //    significand), which also puts a pseudo-denormal beside its normal twin.
  const auto key = [](const Parts& p) {
    if (p.kind == Kind::kInfinity) return std::pair<int, std::uint64_t>{1 << 30, 0};
    const int shift = std::countl_zero(p.significand);
    return std::pair<int, std::uint64_t>{p.exponent - shift, p.significand << shift};
  };
  const auto magnitude_order = key(a) <=> key(b);
  if (magnitude_order == 0) return std::partial_ordering::equivalent;
  const bool a_larger = magnitude_order > 0;
  return a_larger != (a_sign < 0) ? std::partial_ordering::greater : std::partial_ordering::less;
}

bool operator==(SoftExtended a, SoftExtended b) { return (a <=> b) == 0; }

}  // namespace parcyl
