#include "extended_parts.h"

#include <bit>

namespace parcyl::soft_extended_detail {

Parts Unpack(SoftExtended x) {
  const bool negative = (x.sign_exponent() & 0x8000) != 0;
  const int field = x.sign_exponent() & kMaxExponentField;
  const std::uint64_t s = x.significand();
  const bool integer_bit = (s & kIntegerBit) != 0;
  if (field == 0) {
    // A denormal and a pseudo-denormal both scale as exponent field 1.
    if (s == 0) return {Kind::kZero, negative, 0, 0};
    return {Kind::kFinite, negative, kDenormalExponent, s};
  }
  if (!integer_bit) return {Kind::kRefused, negative, 0, s};
  if (field == kMaxExponentField) {
    if ((s << 1) == 0) return {Kind::kInfinity, negative, 0, s};
    return {(s & kQuietBit) != 0 ? Kind::kQuietNan : Kind::kSignalingNan, negative, 0, s};
  }
  return {Kind::kFinite, negative, field - kExponentBias - 63, s};
}

int BitLength(Uint128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

SoftExtended RoundPack(bool negative, int exponent, Uint128 value) {
  if (value == 0) return Zero(negative);
  // 1. The exponent field the value has if its top bit becomes the integer
  //    bit: top bit at 2^(exponent + length - 1).
  const int length = BitLength(value);
  int field = exponent + length - 1 + kExponentBias;
  // 2. How many low bits go: all but 64, or more for a denormal, whose last
  //    bit is 2^-16445 whatever its size. The rounding is done once, on the
  //    denormal's own last bit, as the unit does with underflow masked.
  int dropped = length - 64;
  if (field < 1) dropped += 1 - field;
  if (dropped <= 0) {
    // Exact: the whole value fits.
    const auto significand = static_cast<std::uint64_t>(value << -dropped);
    if (field < 1) return Pack(negative, 0, significand);
    if (field >= kMaxExponentField) return Infinity(negative);
    return Pack(negative, field, significand);
  }
  // 3. Round to nearest: up when the dropped bits exceed half a unit of the
  //    last kept bit, or equal it and the kept part is odd (ties to even).
  std::uint64_t kept = 0;
  bool above_half = false;
  bool at_half = false;
  if (dropped > 128) {
    // Far below the least denormal: less than half of it.
  } else {
    const Uint128 half = Uint128{1} << (dropped - 1);
    const Uint128 rest = dropped == 128 ? value : value & ((half << 1) - 1);
    kept = dropped == 128 ? 0 : static_cast<std::uint64_t>(value >> dropped);
    above_half = rest > half;
    at_half = rest == half;
  }
  if (above_half || (at_half && (kept & 1) != 0)) {
    ++kept;
    // 4. A carry out of the top: the significand becomes 1000...0 one
    //    binade up. A denormal that reaches the integer bit becomes the
    //    least normal, which is the same bits with exponent field 1.
    if (kept == 0) {
      kept = kIntegerBit;
      ++field;
    }
  }
  if (field < 1) return Pack(negative, (kept & kIntegerBit) != 0 ? 1 : 0, kept);
  // 5. Beyond the largest finite value: infinity, as with overflow masked.
  if (field >= kMaxExponentField) return Infinity(negative);
  return Pack(negative, field, kept);
}

namespace {

SoftExtended Quieted(SoftExtended x) {
  return SoftExtended::FromBits(x.sign_exponent(), x.significand() | kQuietBit);
}

}  // namespace

bool NanOrRefusedOperand(const Parts& a, const Parts& b, SoftExtended a_bits, SoftExtended b_bits,
                    SoftExtended& result) {
  // A refused encoding is an invalid operation even beside a NaN.
  if (a.kind == Kind::kRefused || b.kind == Kind::kRefused) {
    result = kSoftExtendedDefaultNan;
    return true;
  }
  const bool a_nan = IsNanKind(a.kind);
  const bool b_nan = IsNanKind(b.kind);
  if (a_nan && b_nan) {
    // The larger stored significand; on a tie the positive one.
    if (a.significand != b.significand) {
      result = Quieted(a.significand > b.significand ? a_bits : b_bits);
    } else {
      result = Quieted(a.negative ? b_bits : a_bits);
    }
    return true;
  }
  if (a_nan || b_nan) {
    result = Quieted(a_nan ? a_bits : b_bits);
    return true;
  }
  return false;
}

bool NanOrRefusedOperand(const Parts& x, SoftExtended x_bits, SoftExtended& result) {
  if (x.kind == Kind::kRefused) {
    result = kSoftExtendedDefaultNan;
    return true;
  }
  if (IsNanKind(x.kind)) {
    result = Quieted(x_bits);
    return true;
  }
  return false;
}

}  // namespace parcyl::soft_extended_detail
