// SoftExtended against the x87 unit on any operand bits. The input is two
// 80-bit values a and b, ten bytes each, little-endian as the unit stores
// them, then eight bytes that are read both as a double and as an int64;
// missing bytes are zero.
//
// Invariants:
//   - a + b, a - b, a * b, a / b and sqrt(a) are the unit's results to the
//     bit, NaNs and their payloads included;
//   - a <=> b orders as the unit compares (unordered for NaNs and refused
//     encodings);
//   - a to double, to int64 (nearest and truncated) and, inside [0, 2^64), to
//     uint64, and the double and the int64 to extended are the unit's;
//   - log10 a, ln a and e^a are the unit's (or the C library's) to the bit
//     when either is not a finite nonzero value, and otherwise within one
//     unit in the last place.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "parcyl/number/soft_extended.h"
#include "parcyl/number/x87_reference.h"
#include "fuzz_check.h"

namespace parcyl::fuzz {
namespace {

SoftExtended ReadExtended(const std::uint8_t* bytes) {
  std::uint64_t significand = 0;
  std::uint16_t sign_exponent = 0;
  std::memcpy(&significand, bytes, sizeof significand);
  std::memcpy(&sign_exponent, bytes + 8, sizeof sign_exponent);
  return SoftExtended::FromBits(sign_exponent, significand);
}

bool FiniteNonzero(SoftExtended x) {
  const int field = x.sign_exponent() & 0x7FFF;
  return field != 0x7FFF && (x.significand() & (std::uint64_t{1} << 63)) != 0 && field != 0;
}

// Equal, or neighbours of the same sign.
bool WithinOneUnit(SoftExtended ours, SoftExtended unit) {
  if (SameBits(ours, unit)) return true;
  if (!FiniteNonzero(ours) || !FiniteNonzero(unit)) return false;
  if (ours.sign_exponent() != unit.sign_exponent()) {
    // Across a binade: 1000...0 beside 1111...1 one exponent below.
    const bool ours_above = (ours.sign_exponent() & 0x7FFF) > (unit.sign_exponent() & 0x7FFF);
    const SoftExtended& high = ours_above ? ours : unit;
    const SoftExtended& low = ours_above ? unit : ours;
    return (high.sign_exponent() - low.sign_exponent()) == 1 && high.significand() == std::uint64_t{1} << 63 &&
           low.significand() == ~std::uint64_t{0};
  }
  const std::uint64_t d = ours.significand() - unit.significand();
  return d == 1 || d == ~std::uint64_t{0};
}

int Order(SoftExtended a, SoftExtended b) {
  const auto order = a <=> b;
  return order < 0 ? -1 : order > 0 ? 1 : order == 0 ? 0 : 2;
}

}  // namespace
}  // namespace parcyl::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace parcyl;
  using namespace parcyl::fuzz;
  std::uint8_t input[28] = {};
  std::memcpy(input, data, size < sizeof input ? size : sizeof input);
  const std::string_view text(reinterpret_cast<const char*>(input), sizeof input);
  const SoftExtended a = ReadExtended(input);
  const SoftExtended b = ReadExtended(input + 10);
  std::uint64_t word = 0;
  std::memcpy(&word, input + 20, sizeof word);
  x87::LoadDefaultControlWord();

  Require(SameBits(a + b, x87::Add(a, b)), "a + b is the unit's", text);
  Require(SameBits(a - b, x87::Subtract(a, b)), "a - b is the unit's", text);
  Require(SameBits(a * b, x87::Multiply(a, b)), "a * b is the unit's", text);
  Require(SameBits(a / b, x87::Divide(a, b)), "a / b is the unit's", text);
  Require(SameBits(Sqrt(a), x87::Sqrt(a)), "sqrt a is the unit's", text);
  Require(Order(a, b) == x87::Compare(a, b), "a <=> b orders as the unit compares", text);

  Require(std::bit_cast<std::uint64_t>(ToDouble(a)) == std::bit_cast<std::uint64_t>(x87::ToDouble(a)),
          "a to double is the unit's", text);
  Require(ToInt64Nearest(a) == x87::ToInt64Nearest(a), "a to int64, nearest, is the unit's", text);
  Require(ToInt64Truncated(a) == x87::ToInt64Truncated(a), "a to int64, truncated, is the unit's", text);
  if (x87::Compare(a, SoftExtended::FromBits(0xBFFF, std::uint64_t{1} << 63)) == 1 &&
      x87::Compare(a, SoftExtended::FromBits(0x403F, std::uint64_t{1} << 63)) == -1) {
    Require(ToUint64Truncated(a) == x87::ToUint64Truncated(a), "a to uint64 is the cast's", text);
  }
  const double d = std::bit_cast<double>(word);
  Require(SameBits(FromDouble(d), x87::FromDouble(d)), "the double to extended is the unit's", text);
  const auto n = static_cast<std::int64_t>(word);
  Require(SameBits(FromInt64(n), x87::FromInt64(n)), "the int64 to extended is the unit's", text);
  Require(SameBits(FromUint64(word), x87::FromUint64(word)), "the uint64 to extended is the unit's", text);

  Require(WithinOneUnit(Log10(a), x87::Log10(a)), "log10 a is the unit's, within one unit", text);
  Require(WithinOneUnit(Ln(a), x87::Ln(a)), "ln a is the unit's, within one unit", text);
  Require(WithinOneUnit(Exp(a), x87::Exp(a)), "e^a is the C library's, within one unit", text);
  return 0;
}
