// The pieces every SoftExtended operation is built from: an operand taken
// apart into its class, sign, exponent and significand; an exact result of
// up to 128 bits rounded into the format; and the NaN an operation passes on.
// Internal to the number library.
#pragma once

#include <cstdint>

#include "parcyl/number/soft_extended.h"

namespace parcyl::soft_extended_detail {

__extension__ using Uint128 = unsigned __int128;

inline constexpr int kExponentBias = 16383;
inline constexpr int kMaxExponentField = 0x7FFF;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
// The exponent of the last significand bit of a denormal: 2^(1 - 16383 - 63).
inline constexpr int kDenormalExponent = 1 - kExponentBias - 63;

enum class Kind { kZero, kFinite, kInfinity, kQuietNan, kSignalingNan, kRefused };

// value = significand * 2^exponent for a finite operand; the significand of a
// denormal has leading zeros.
struct Parts {
  Kind kind;
  bool negative;
  int exponent;
  std::uint64_t significand;
};

Parts Unpack(SoftExtended x);

inline bool IsNanKind(Kind kind) { return kind == Kind::kQuietNan || kind == Kind::kSignalingNan; }

// The number of significant bits, 0 for 0.
int BitLength(Uint128 value);

// Rounds (-1)^negative * value * 2^exponent to nearest even, into the format:
// a denormal below 2^-16382, infinity beyond the largest finite value. The
// value must be exact, or carry at least two bits below the 64 kept ones with
// its lowest bit set when anything nonzero was cut off below it ("jammed").
SoftExtended RoundPack(bool negative, int exponent, Uint128 value);

inline SoftExtended Pack(bool negative, int exponent_field, std::uint64_t significand) {
  return SoftExtended::FromBits(
      static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent_field), significand);
}
inline SoftExtended Zero(bool negative) { return Pack(negative, 0, 0); }
inline SoftExtended Infinity(bool negative) { return Pack(negative, kMaxExponentField, kIntegerBit); }

// The result of a two-operand operation when either operand is a NaN or a
// refused encoding; nothing when neither is.
bool NanOrRefusedOperand(const Parts& a, const Parts& b, SoftExtended a_bits, SoftExtended b_bits,
                    SoftExtended& result);
// The same for a one-operand operation.
bool NanOrRefusedOperand(const Parts& x, SoftExtended x_bits, SoftExtended& result);

}  // namespace parcyl::soft_extended_detail
