// SoftExtended: the x87 80-bit extended real in software, bit for bit.
//
// The calculation runs in the x87 extended format: a sign, a 15-bit biased
// exponent and a 64-bit significand whose top bit (the integer bit) is
// stored, rounded to nearest with ties to even after every operation, with
// every exception masked. SoftExtended gives the same results from integer
// arithmetic alone, so that a processor without the x87 unit writes the same
// digits. It never reads or changes the floating-point environment.
//
// The encodings, as the x87 unit reads them (E the exponent field, S the
// significand, the value of a finite one S * 2^(E - 16383 - 63)):
//   E = 0,       S = 0               zero, of either sign
//   E = 0,       integer bit 0       denormal: S * 2^-16445
//   E = 0,       integer bit 1       pseudo-denormal: read as if E were 1
//   E = 1..7FFE, integer bit 1       normal
//   E = 7FFF,    S = 8000...0        infinity
//   E = 7FFF,    S = C000...0 and up quiet NaN;  8000...1 to BFFF...F signalling
//   any other (integer bit 0 with E != 0: unnormal, pseudo-infinity,
//   pseudo-NaN) is refused as an operand: the result is the default NaN.
//
// NaNs, as the unit makes them:
//   - an invalid operation (0/0, inf - inf, 0 * inf, inf / inf, the square
//     root or logarithm of a negative number, a refused encoding) gives the
//     default NaN, "real indefinite": sign 1, E 7FFF, S C000000000000000;
//   - one NaN operand is passed on, quieted (bit 62 set);
//   - of two NaN operands the one with the larger significand is passed on,
//     quieted; the significands compare as stored, so a quiet NaN beats a
//     signalling one; of two equal significands the positive NaN wins.
//   - to a double, a NaN keeps its sign and its top 52 fraction bits, quieted.
//
// Worked examples (bits as sign-exponent : significand):
//   FromDouble(1.0) + FromDouble(0x1p-64)   -> 1 (a tie, kept even)
//   FromDouble(1.0) + FromDouble(0x1.8p-64) -> 3FFF:8000000000000001
//   FromInt64(1) / FromInt64(3)             -> 3FFD:AAAAAAAAAAAAAAAB
//   Sqrt(FromInt64(2))                      -> 3FFF:B504F333F9DE6484
//   Log10(FromInt64(1000))                  -> 3, as fldlg2; fyl2x gives it
//   FromBits(0x7FFF, 0xC000000000000001) + FromBits(0xFFFF, 0xC000000000000002)
//                                           -> FFFF:C000000000000002
//   ToDouble(FromBits(0x0000, 0x0000000000000001)) -> +0 (2^-16445 underflows)
//
// Integer arithmetic only; unsigned __int128 is a GCC and Clang extension.
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>

namespace parcyl {

class SoftExtended {
 public:
  // +0.
  constexpr SoftExtended() = default;
  static constexpr SoftExtended FromBits(std::uint16_t sign_exponent, std::uint64_t significand) {
    SoftExtended x;
    x.sign_exponent_ = sign_exponent;
    x.significand_ = significand;
    return x;
  }

  // Where the calculation runs on this type in place of long double it
  // mixes with integers and doubles as long double does: each converts
  // exactly and implicitly (v * 10 + digit, 2 * Ln(x)), and a conversion to
  // double rounds as a store does (ToDouble).
  template <std::integral T>
  constexpr SoftExtended(T value) {  // NOLINT: implicit by design
    if (value == 0) return;
    const bool negative = value < 0;
    const auto bits = static_cast<std::uint64_t>(value);
    const std::uint64_t magnitude = negative ? ~bits + 1 : bits;
    const int shift = std::countl_zero(magnitude);
    significand_ = magnitude << shift;
    sign_exponent_ = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (16383 + 63 - shift));
  }
  SoftExtended(double value);  // NOLINT: implicit by design; FromDouble
  explicit operator double() const;
  // Where long double is this very format (x86-64), the two convert by
  // their bits, so that code and tests written with long double values
  // (12.5L, 1e4901L) mean the same value on either type.
  template <std::same_as<long double> T>
    requires(std::numeric_limits<T>::digits == 64 && std::numeric_limits<T>::max_exponent == 16384)
  SoftExtended(T value) {  // NOLINT: implicit by design
    std::memcpy(&significand_, &value, sizeof significand_);
    std::memcpy(&sign_exponent_, reinterpret_cast<const char*>(&value) + sizeof significand_, sizeof sign_exponent_);
  }
  template <std::same_as<long double> T>
    requires(std::numeric_limits<T>::digits == 64 && std::numeric_limits<T>::max_exponent == 16384)
  explicit operator T() const {
    T value = 0;
    std::memcpy(&value, &significand_, sizeof significand_);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof significand_, &sign_exponent_, sizeof sign_exponent_);
    return value;
  }

  // Where long double is IEEE binary128 (arm64), it converts rounded to
  // nearest even, as FromBinary128 does, so that the same code and tests
  // mean the same values there. A decimal literal (0.1L) has then been
  // rounded twice, to 113 bits by the compiler and to 64 here; the two
  // differ from one rounding only where the first lands exactly halfway
  // between two extended values. Hexadecimal literals, integers and values
  // with few digits are exact in both and need neither.
  template <std::same_as<long double> T>
    requires(std::numeric_limits<T>::digits == 113 && std::numeric_limits<T>::max_exponent == 16384)
  SoftExtended(T value) {  // NOLINT: implicit by design
    std::uint64_t words[2];
    std::memcpy(words, &value, sizeof words);
    *this = FromBinary128(words[1], words[0]);
  }

  // An IEEE binary128 value by its high and low 64 bits, rounded to
  // nearest even; a NaN keeps its sign and top fraction bits, quieted.
  //   FromBinary128(0x3FFF'0000'0000'0000, 0)                     -> 1
  //   FromBinary128(0x3FFF'0000'0000'0000, 0x0001'0000'0000'0000) -> 1 (a tie, kept even)
  //   FromBinary128(0x3FFF'0000'0000'0000, 0x0003'0000'0000'0000) -> 3FFF:8000000000000002
  static SoftExtended FromBinary128(std::uint64_t high, std::uint64_t low);

  SoftExtended& operator+=(SoftExtended other);
  SoftExtended& operator-=(SoftExtended other);
  SoftExtended& operator*=(SoftExtended other);
  SoftExtended& operator/=(SoftExtended other);

  constexpr std::uint16_t sign_exponent() const { return sign_exponent_; }
  constexpr std::uint64_t significand() const { return significand_; }

 private:
  std::uint64_t significand_ = 0;
  std::uint16_t sign_exponent_ = 0;
};

// The default NaN that an invalid operation gives.
inline constexpr SoftExtended kSoftExtendedDefaultNan = SoftExtended::FromBits(0xFFFF, 0xC000'0000'0000'0000);

// Whether the two encodings are the same 80 bits.
constexpr bool SameBits(SoftExtended a, SoftExtended b) {
  return a.sign_exponent() == b.sign_exponent() && a.significand() == b.significand();
}

// A NaN, or an encoding the unit refuses (it compares unordered too).
bool IsNan(SoftExtended x);
bool IsInfinity(SoftExtended x);
bool SignBit(SoftExtended x);

// Exact: every double, int64 and uint64 fits in 64 significand bits. A
// signalling NaN double becomes quiet, as a load onto the unit makes it.
SoftExtended FromDouble(double x);
SoftExtended FromInt64(std::int64_t x);
SoftExtended FromUint64(std::uint64_t x);

// Rounded to nearest, ties to even, into the double's range: beyond it an
// infinity, below it a double denormal or zero.
double ToDouble(SoftExtended x);
// The integer toward zero, as a C++ cast compiles to; a NaN, an infinity or
// a value outside the int64 range gives INT64_MIN, the unit's "integer
// indefinite".
std::int64_t ToInt64Truncated(SoftExtended x);
// The nearest integer, ties to even (what fistp does under rounding to
// nearest); out of range as ToInt64Truncated.
std::int64_t ToInt64Nearest(SoftExtended x);
// The integer toward zero, for values in [0, 2^64) only, as a C++ cast.
std::uint64_t ToUint64Truncated(SoftExtended x);

// Each correctly rounded to 64 significand bits, to nearest even.
SoftExtended operator+(SoftExtended a, SoftExtended b);
SoftExtended operator-(SoftExtended a, SoftExtended b);
SoftExtended operator*(SoftExtended a, SoftExtended b);
SoftExtended operator/(SoftExtended a, SoftExtended b);
// Flips the sign bit only, whatever the encoding (fchs).
SoftExtended operator-(SoftExtended x);
SoftExtended Sqrt(SoftExtended x);

// log10(2) * log2(x) and ln(2) * log2(x), as the unit's fyl2x gives them
// after fldlg2 or fldln2: log2(x) cut toward zero to 67 significant bits,
// times the constant (log10 2 or ln 2 rounded to 64 bits), rounded once.
// Log10(1000) is 3 and Log10(10) is 1. The unit's own log2 is not always
// the cut of the exact one: the results differ from it by one unit in the
// last place for about one argument in 10^4 away from 1, and for a few in a
// hundred within 2^-8 of 1 (tests/number/soft_extended_check.cpp).
SoftExtended Log10(SoftExtended x);
SoftExtended Ln(SoftExtended x);
// e^x by the steps of the C library's expl on x86-64, which Pow2
// (math_functions.h) calls: x log2(e) = i + f with f carried in extra
// precision, then 2^i (1 + (2^f - 1)), each step one operation of this
// type. 2^f - 1 is correctly rounded, where the unit's f2xm1 is within 0.7
// of a unit of it; so e^x differs from the library's by one unit for about
// one argument in 200, and never by more.
SoftExtended Exp(SoftExtended x);

inline SoftExtended::SoftExtended(double value) : SoftExtended(FromDouble(value)) {}
inline SoftExtended::operator double() const { return ToDouble(*this); }
inline SoftExtended& SoftExtended::operator+=(SoftExtended other) { return *this = *this + other; }
inline SoftExtended& SoftExtended::operator-=(SoftExtended other) { return *this = *this - other; }
inline SoftExtended& SoftExtended::operator*=(SoftExtended other) { return *this = *this * other; }
inline SoftExtended& SoftExtended::operator/=(SoftExtended other) { return *this = *this / other; }

// By value: -0 == +0; a NaN is unordered with everything, itself included.
bool operator==(SoftExtended a, SoftExtended b);
std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);

}  // namespace parcyl

// The limits of the x87 format, as std::numeric_limits<long double> gives
// them on x86-64, so that code written for either type reads them alike.
template <>
class std::numeric_limits<parcyl::SoftExtended> {
  using T = parcyl::SoftExtended;

 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = true;
  static constexpr float_denorm_style has_denorm = denorm_present;
  static constexpr bool is_bounded = true;
  static constexpr float_round_style round_style = round_to_nearest;
  static constexpr bool is_iec559 = true;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr int min_exponent10 = -4931;
  static constexpr int max_exponent10 = 4932;
  static constexpr T min() noexcept { return T::FromBits(0x0001, 0x8000'0000'0000'0000); }
  static constexpr T max() noexcept { return T::FromBits(0x7FFE, 0xFFFF'FFFF'FFFF'FFFF); }
  static constexpr T lowest() noexcept { return T::FromBits(0xFFFE, 0xFFFF'FFFF'FFFF'FFFF); }
  static constexpr T epsilon() noexcept { return T::FromBits(0x3FC0, 0x8000'0000'0000'0000); }  // 2^-63
  static constexpr T round_error() noexcept { return T::FromBits(0x3FFE, 0x8000'0000'0000'0000); }
  static constexpr T infinity() noexcept { return T::FromBits(0x7FFF, 0x8000'0000'0000'0000); }
  static constexpr T quiet_NaN() noexcept { return T::FromBits(0x7FFF, 0xC000'0000'0000'0000); }
  static constexpr T signaling_NaN() noexcept { return T::FromBits(0x7FFF, 0xA000'0000'0000'0000); }
  static constexpr T denorm_min() noexcept { return T::FromBits(0x0000, 0x0000'0000'0000'0001); }
};
