/*
 * Builds SoftExtended test operands from raw sign-exponent and significand bits through Make: a
 * fixed table of edge encodings, each in both signs, and a seeded mt19937_64 stream. Next picks a
 * class by percentage and Significand gives the bit shapes shared by most finite draws. NextNear,
 * NextPositive, NextDouble and NextInt64 draw from the same random source, so one seed and one
 * order of calls reproduce the whole sequence.
 */
#include "parcyl/number/extended_operands.h"

#include <bit>

namespace parcyl {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// The sign goes in bit 15 above the 15-bit exponent field; field is not masked, so callers keep it
// within 0 to 0x7FFF.
SoftExtended Make(bool negative, int field, std::uint64_t significand) {
  return SoftExtended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | field), significand);
}

}  // namespace

std::vector<SoftExtended> EdgeExtendedOperands() {
  constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
  const struct {
    int field;
    std::uint64_t significand;
  } magnitudes[] = {
      {0, 0},                                        // zero
      {0, 1},                                        // the least denormal
      {0, kIntegerBit - 1},                          // the largest denormal
      {0, 0x4000'0000'0000'0000},                    // a denormal, 2^-16383
      {0, kIntegerBit},                              // pseudo-denormals
      {0, kAllOnes},
      {1, kIntegerBit},                              // the least normal
      {1, kAllOnes},
      {0x3FFE, kAllOnes},                            // one and its neighbours
      {0x3FFF, kIntegerBit},
      {0x3FFF, kIntegerBit + 1},
      {0x3FFF, 0xC000'0000'0000'0000},               // 1.5
      {0x4000, 0xA000'0000'0000'0000},               // 5
      {0x3FBF, kIntegerBit},                         // 2^-64: a tie beside one
      {0x3FBF, 0xC000'0000'0000'0000},               // 1.5 * 2^-64
      {0x403E, kAllOnes},                            // 2^64 - 1
      {0x403D, kIntegerBit},                         // 2^62
      {0x43FE, 0xFFFF'FFFF'FFFF'F800},               // the largest double
      {0x43FF, kIntegerBit},                         // 2^1024
      {0x3BCC, kIntegerBit},                         // 2^-1075: half the least double
      {0x3BCD, kIntegerBit},                         // 2^-1074: the least double
      {0x7FFE, kAllOnes},                            // the largest finite
      {0x7FFE, kIntegerBit},
      {0x7FFF, kIntegerBit},                         // infinity
      {0x7FFF, kIntegerBit | kQuietBit},             // quiet NaNs
      {0x7FFF, kIntegerBit | kQuietBit | 1},
      {0x7FFF, kAllOnes},
      {0x7FFF, kIntegerBit | 1},                     // signalling NaNs
      {0x7FFF, kIntegerBit | (kQuietBit - 1)},
      {0x7FFF, 0},                                   // pseudo-infinity
      {0x7FFF, kQuietBit | 1},                       // pseudo-NaN
      {0x3FFF, 0x4000'0000'0000'0000},               // unnormals
      {0x3FFF, 0},
      {0x0001, 0x7FFF'FFFF'FFFF'FFFF},
  };
  std::vector<SoftExtended> operands;
  // Each row yields its positive encoding followed by its negative, so the vector holds twice the
  // table's rows.
  for (const auto& m : magnitudes) {
    operands.push_back(Make(false, m.field, m.significand));
    operands.push_back(Make(true, m.field, m.significand));
  }
  return operands;
}

// Every shape keeps bit 63, the integer bit, set: case 2 clears only bits below it through
// Below(63), and the default case shifts its nonzero value up until its top bit lands there.
std::uint64_t ExtendedOperands::Significand() {
  // The shapes: any bits; a few bits set (exact results and ties); a few
  // bits clear (carries); a short integer moved to the top.
  switch (Below(4)) {
    case 0:
      return Bits() | kIntegerBit;
    case 1: {
      std::uint64_t s = kIntegerBit;
      // Below(4) gives zero to three extra bits; repeated positions merge, so fewer may end up
      // set.
      for (unsigned i = Below(4); i > 0; --i) s |= std::uint64_t{1} << Below(64);
      return s;
    }
    case 2: {
      std::uint64_t s = ~std::uint64_t{0};
      for (unsigned i = Below(4); i > 0; --i) s &= ~(std::uint64_t{1} << Below(63));
      return s;
    }
    default: {
      // Shifting the random value right by 0 to 63 gives integers of every length, and or-ing 1
      // keeps it nonzero, since countl_zero of zero is 64 and a shift by 64 is undefined. For
      // small = 5 (binary 101), countl_zero is 61 and the result is 0xA000'0000'0000'0000.
      const std::uint64_t small = (Bits() >> Below(64)) | 1;
      return small << std::countl_zero(small);
    }
  }
}

SoftExtended ExtendedOperands::Next() {
  const bool negative = (Bits() & 1) != 0;
  // Below(100) splits the classes by percentage: 60 normals, 10 denormals, 3 pseudo-denormals, 4
  // zeros, 4 infinities, 6 quiet NaNs, 5 signalling NaNs, 3 small-payload NaNs and 5 refused
  // encodings.
  const unsigned kind = Below(100);
  if (kind < 60) {
    // Normals: anywhere, or near the ends of the range, or near one.
    int field;
    // Fields run 1 to 0x7FFE anywhere, 1 to 140 at the bottom, 0x7F73 to 0x7FFE at the top, or
    // 0x3FFF ± 70 around one.
    switch (Below(4)) {
      case 0: field = 1 + static_cast<int>(Below(0x7FFE)); break;
      case 1: field = 1 + static_cast<int>(Below(140)); break;
      case 2: field = 0x7FFE - static_cast<int>(Below(140)); break;
      default: field = 0x3FFF - 70 + static_cast<int>(Below(141)); break;
    }
    return Make(negative, field, Significand());
  }
  // Shifting by 1 to 63 clears the integer bit yet leaves the value nonzero, since the
  // significand's top bit is set.
  if (kind < 70) return Make(negative, 0, Significand() >> (1 + Below(63)));  // denormals
  // Field 0 with the integer bit set, which every Significand shape has.
  if (kind < 73) return Make(negative, 0, Significand());                     // pseudo-denormals
  if (kind < 77) return Make(negative, 0, 0);
  if (kind < 81) return Make(negative, 0x7FFF, kIntegerBit);
  // The payload is shifted down at least two bits, so it never reaches the quiet or integer bit;
  // it may be zero.
  if (kind < 87) return Make(negative, 0x7FFF, kIntegerBit | kQuietBit | (Bits() >> Below(64) >> 2));
  // Or-ing 1 keeps the payload nonzero, since the integer bit alone under field 0x7FFF is the
  // infinity encoding.
  if (kind < 92) return Make(negative, 0x7FFF, kIntegerBit | ((Bits() >> Below(62) >> 2) | 1));
  // Payloads of 1 to 3 with a random quiet bit. Draws from 95 to 99 fall through to the refused
  // encodings, whose significand Bits() >> 1 >> Below(64) has the integer bit clear, the shift
  // split in two so its total can reach 64.
  if (kind < 95) {
    // Small payloads, so that two NaNs often have the same one.
    return Make(negative, 0x7FFF, kIntegerBit | (Below(2) != 0 ? kQuietBit : 0) | (1 + Below(3)));
  }
  // The refused encodings: unnormals, pseudo-infinities and pseudo-NaNs.
  return Make(negative, 1 + static_cast<int>(Below(0x7FFF)), Bits() >> 1 >> Below(64));
}

SoftExtended ExtendedOperands::NextNear(SoftExtended a) {
  // The sign is masked off; a zero or denormal a has field 0, and its partners start from field
  // -70 before clamping.
  const int field = a.sign_exponent() & 0x7FFF;
  // Infinities and NaNs, field 0x7FFF, have no exponent to stay near.
  if (Below(2) == 0 || field == 0x7FFF) return Next();
  // For a field of 0x3FFF, near runs from 0x3FB9 to 0x4045.
  const int near = field + static_cast<int>(Below(141)) - 70;
  const bool negative = (Bits() & 1) != 0;
  // Fields at or below 0 become denormals; fields past the top are held at 0x7FFE.
  if (near <= 0) return Make(negative, 0, Significand() >> (1 + Below(63)));
  if (near >= 0x7FFF) return Make(negative, 0x7FFE, Significand());
  return Make(negative, near, Significand());
}

SoftExtended ExtendedOperands::NextPositive(int low, int high) {
  // Below(high - low) gives 0 to high - low - 1, so high must exceed low; for low -1 and high 2
  // the exponent is -1, 0 or 1.
  const int exponent = low + static_cast<int>(Below(static_cast<unsigned>(high - low)));
  // 16383 is the exponent bias; with the integer bit set, the value lies in [2^exponent,
  // 2^(exponent+1)).
  return Make(false, exponent + 16383, Significand());
}

double ExtendedOperands::NextDouble() {
  const std::uint64_t sign = Bits() & (std::uint64_t{1} << 63);
  // Shifting left by one drops the integer bit, and shifting right by 12 keeps the next 52 bits as
  // the double's fraction.
  const std::uint64_t fraction = (Significand() << 1) >> 12;
  std::uint64_t field;
  // One draw in eight takes field 0, one takes 0x7FF, and the other six take Below(0x7FF), which
  // is 0 to 0x7FE.
  switch (Below(8)) {
    case 0: field = 0; break;       // zero and denormals
    case 1: field = 0x7FF; break;   // infinities and NaNs
    default: field = Below(0x7FF); break;
  }
  // With field 0 the fraction is shifted by 0 to 52 bits, giving denormals of every size and, at
  // 52, zero.
  return std::bit_cast<double>(sign | (field << 52) | (field == 0 ? fraction >> Below(53) : fraction));
}

std::int64_t ExtendedOperands::NextInt64() {
  // Shifting by 0 to 63 spreads the magnitudes over every bit length.
  std::uint64_t magnitude = Bits() >> Below(64);
  // Two's complement negation half the time: 5 becomes 0xFFFF'FFFF'FFFF'FFFB, which converts to
  // -5.
  if ((Bits() & 1) != 0) magnitude = ~magnitude + 1;
  return static_cast<std::int64_t>(magnitude);
}

}  // namespace parcyl
