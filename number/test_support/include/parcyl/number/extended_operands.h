// Operands for comparing SoftExtended with the x87 unit: the edge operands
// every check starts from, and a random stream weighted toward the cases
// where a wrong rounding or a wrong NaN would show.
//
//   ExtendedOperands operands(1);
//   const SoftExtended a = operands.Next();
//   const SoftExtended b = operands.NextNear(a);  // exponent close to a's
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "parcyl/number/soft_extended.h"

namespace parcyl {

// Zeros, denormals, pseudo-denormals, the least and largest normals, one and
// its neighbours, infinities, quiet and signalling NaNs with small and large
// payloads, the default NaN and the encodings the unit refuses, each with
// both signs.
std::vector<SoftExtended> EdgeExtendedOperands();

class ExtendedOperands {
 public:
  explicit ExtendedOperands(std::uint64_t seed) : random_(seed) {}

  // Any class; normals get exponents over the whole range, some at its ends.
  SoftExtended Next();
  // A partner for a: an exponent within 70 of a's (when a is finite) half of
  // the time, so that sums cancel, round at the last bit or tie.
  SoftExtended NextNear(SoftExtended a);
  // A finite positive value in (2^low, 2^high), with a significand of any of
  // the shapes Next gives.
  SoftExtended NextPositive(int low, int high);
  // Any double, every class, denormals included.
  double NextDouble();
  // Any int64, small and large magnitudes alike.
  std::int64_t NextInt64();

 private:
  std::uint64_t Significand();
  std::uint64_t Bits() { return random_(); }
  unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }

  std::mt19937_64 random_;
};

}  // namespace parcyl
