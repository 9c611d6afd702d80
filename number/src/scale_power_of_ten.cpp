#include "parcyl/number/scale_power_of_ten.h"

#include "parcyl/number/extended_layout.h"
#include "parcyl/number/power_of_ten_tables.h"
#include "parcyl/number/soft_extended.h"

namespace parcyl {
namespace {

// The factors of 10^|n| in the order they are applied, and their count.
struct Factors {
  PositiveExtended values[3];
  int count = 0;
  bool up = true;
};

Factors FactorsOf(int n) {
  Factors f;
  f.up = n > 0;
  const int a = f.up ? n : -n;
  f.values[f.count++] = kPowerOfTenParts1[a % 32];
  if (const int j = (a / 32) % 16; j != 0) f.values[f.count++] = kPowerOfTenParts2[j - 1];
  if (const int i = a / 512; i != 0) f.values[f.count++] = kPowerOfTenParts3[i - 1];
  return f;
}

PositiveExtended Apply(PositiveExtended x, PositiveExtended factor, bool up) {
  return up ? RoundedProduct(x, factor) : RoundedQuotient(x, factor);
}

SoftExtended SoftOf(PositiveExtended x) {
  const ExtendedBits bits = BitsOfPositive(x, false);
  return SoftExtended::FromBits(bits.sign_exponent, bits.significand);
}

// The steps from the first-th on in SoftExtended, which rounds a result at
// the edges of the range (infinity, denormals, zero) as the unit does.
Extended FinishInSoftware(PositiveExtended x, const Factors& f, int first) {
  SoftExtended value = SoftOf(x);
  for (int s = first; s < f.count; ++s) value = f.up ? value * SoftOf(f.values[s]) : value / SoftOf(f.values[s]);
  return ExtendedFromBits(value.sign_exponent(), value.significand());
}

}  // namespace

Extended ScalePowerOfTen(PositiveExtended x, int n) {
  if (n <= kScaleToZeroExponent) return 0;
  if (n != 0) {
    const Factors f = FactorsOf(n);
    for (int s = 0; s < f.count; ++s) {
      const PositiveExtended next = Apply(x, f.values[s], f.up);
      if (!IsNormalExponent(next.exponent)) return FinishInSoftware(x, f, s);
      x = next;
    }
  }
  return FromBits(BitsOfPositive(x, false));
}

Extended ScalePowerOfTen(Extended x, int n) {
  const ExtendedBits bits = BitsOf(x);
  if (bits.significand == 0) return x;
  return ScalePowerOfTen(PositiveOf(bits), n);
}

PositiveExtended ScaleWithinRange(PositiveExtended x, int n) {
  if (n == 0) return x;
  const Factors f = FactorsOf(n);
  for (int s = 0; s < f.count; ++s) x = Apply(x, f.values[s], f.up);
  return x;
}

}  // namespace parcyl
