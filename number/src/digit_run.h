// Runs of decimal digits, eight characters at a time: the number texts'
// long runs of digits are read as 64-bit words.
//
//   AllDigits(LoadEightCharacters("00001296")) -> true
//   EightDigitsValue(LoadEightCharacters("00001296")) -> 1296
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace parcyl {

inline std::uint64_t LoadEightCharacters(const char* p) {
  static_assert(std::endian::native == std::endian::little);
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Whether all eight characters of the word are '0' to '9': each byte's high
// nibble is 3, and adding 6 to the byte keeps it so (no digit above 9).
inline bool AllDigits(std::uint64_t word) {
  constexpr std::uint64_t kHighNibbles = 0xF0F0'F0F0'F0F0'F0F0;
  return ((word & kHighNibbles) | (((word + 0x0606'0606'0606'0606) & kHighNibbles) >> 4)) == 0x3333'3333'3333'3333;
}

// The value of eight digit characters, the first the most significant: the
// digits are paired, the pairs paired, the quadruples paired, each by one
// multiplication across the word.
inline std::uint32_t EightDigitsValue(std::uint64_t characters) {
  std::uint64_t word = characters - 0x3030'3030'3030'3030;
  word = word * 10 + (word >> 8);  // bytes 0, 2, 4, 6: the pairs, 0 to 99
  constexpr std::uint64_t kPairMask = 0x0000'00FF'0000'00FF;
  constexpr std::uint64_t kFirstPairs = 100 + (std::uint64_t{1000000} << 32);
  constexpr std::uint64_t kSecondPairs = 1 + (std::uint64_t{10000} << 32);
  return static_cast<std::uint32_t>(((word & kPairMask) * kFirstPairs + ((word >> 16) & kPairMask) * kSecondPairs) >> 32);
}

}  // namespace parcyl
