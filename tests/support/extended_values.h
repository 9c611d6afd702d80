// What the tests need of an Extended value beyond the calculation's own
// operations (extended.h), the same on either extended type:
//
//   os << x          the 80 bits, "3FFF:8000000000000000" for 1, so that a
//                    failing check names the exact value
//   NextUp(x), NextDown(x)   the neighbours of a positive normal value:
//                    NextUp(1) is 1 + 2^-63, NextDown(1) is 1 - 2^-64
#pragma once

#include <cstdint>
#include <ostream>

#include "parcyl/number/extended_layout.h"
#include "parcyl/number/soft_extended.h"

namespace parcyl {

// The bits in hexadecimal; operator<< for SoftExtended is found by argument
// lookup wherever a check prints one (long double prints as a number).
inline std::ostream& PrintBits(std::ostream& os, const ExtendedBits& bits) {
  constexpr char kHex[] = "0123456789ABCDEF";
  char text[21];
  for (int i = 0; i < 4; ++i) text[i] = kHex[(bits.sign_exponent >> (12 - 4 * i)) & 0xF];
  text[4] = ':';
  for (int i = 0; i < 16; ++i) text[5 + i] = kHex[(bits.significand >> (60 - 4 * i)) & 0xF];
  return os.write(text, sizeof text);
}

inline std::ostream& operator<<(std::ostream& os, SoftExtended x) {
  return PrintBits(os, {x.significand(), x.sign_exponent()});
}

namespace testing {

inline Extended NextUp(Extended x) {
  ExtendedBits bits = BitsOf(x);
  if (++bits.significand == 0) {
    bits.significand = kExtendedIntegerBit;
    ++bits.sign_exponent;
  }
  return FromBits(bits);
}

inline Extended NextDown(Extended x) {
  ExtendedBits bits = BitsOf(x);
  if (bits.significand-- == kExtendedIntegerBit) {
    bits.significand = ~std::uint64_t{0};
    --bits.sign_exponent;
  }
  return FromBits(bits);
}

}  // namespace testing
}  // namespace parcyl
