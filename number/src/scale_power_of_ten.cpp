#include "parcyl/number/scale_power_of_ten.h"

#include "parcyl/number/extended_layout.h"
#include "parcyl/number/power_of_ten_tables.h"
#include "parcyl/number/soft_extended.h"

namespace parcyl {
namespace {

// The factors of 10^|n| in the order they are applied, and their count.
struct Factors {
  PositiveExtended values[3];
  std::uint64_t reciprocals[3];
  int count = 0;
  bool up = true;
};

Factors FactorsOf(int n) {
  Factors f;
  f.up = n > 0;
  const int a = f.up ? n : -n;
  const auto add = [&f](PositiveExtended value, std::uint64_t reciprocal) {
    f.values[f.count] = value;
    f.reciprocals[f.count++] = reciprocal;
  };
  add(kPowerOfTenParts1[a % 32], kPowerOfTenReciprocals1[a % 32]);
  if (const int j = (a / 32) % 16; j != 0) add(kPowerOfTenParts2[j - 1], kPowerOfTenReciprocals2[j - 1]);
  if (const int i = a / 512; i != 0) add(kPowerOfTenParts3[i - 1], kPowerOfTenReciprocals3[i - 1]);
  return f;
}

PositiveExtended Apply(PositiveExtended x, const Factors& f, int s) {
  return f.up ? RoundedProduct(x, f.values[s]) : RoundedQuotient(x, f.values[s], f.reciprocals[s]);
}

SoftExtended SoftOf(PositiveExtended x) {
  const ExtendedBits bits = BitsOfPositive(x, false);
  return SoftExtended::FromBits(bits.sign_exponent, bits.significand);
}

// The steps from the first-th on in SoftExtended, which rounds a result at
// the edges of the range (infinity, denormals, zero) as the unit does.
ExtendedBits FinishInSoftware(PositiveExtended x, const Factors& f, int first) {
  SoftExtended value = SoftOf(x);
  for (int s = first; s < f.count; ++s) value = f.up ? value * SoftOf(f.values[s]) : value / SoftOf(f.values[s]);
  return {value.significand(), value.sign_exponent()};
}

}  // namespace

ExtendedBits ScaledBits(PositiveExtended x, int n) {
  if (n <= kScaleToZeroExponent) return {};
  if (n != 0) {
    const Factors f = FactorsOf(n);
    for (int s = 0; s < f.count; ++s) {
      const PositiveExtended next = Apply(x, f, s);
      if (!IsNormalExponent(next.exponent)) return FinishInSoftware(x, f, s);
      x = next;
    }
  }
  return BitsOfPositive(x, false);
}

Extended ScalePowerOfTen(Extended x, int n) {
  const ExtendedBits bits = BitsOf(x);
  if (bits.significand == 0) return x;
  return FromBits(ScaledBits(PositiveOf(bits), n));
}

// The same steps as FactorsOf and Apply give, written out: rendering takes
// this for every value that is not a small whole number.
PositiveExtended ScaleWithinRange(PositiveExtended x, int n) {
  const int a = n > 0 ? n : -n;
  const int k = a % 32;
  const int j = (a / 32) % 16;
  const int i = a / 512;
  if (n > 0) {
    x = RoundedProduct(x, kPowerOfTenParts1[k]);
    if (j != 0) x = RoundedProduct(x, kPowerOfTenParts2[j - 1]);
    if (i != 0) x = RoundedProduct(x, kPowerOfTenParts3[i - 1]);
  } else if (n < 0) {
    x = RoundedQuotient(x, kPowerOfTenParts1[k], kPowerOfTenReciprocals1[k]);
    if (j != 0) x = RoundedQuotient(x, kPowerOfTenParts2[j - 1], kPowerOfTenReciprocals2[j - 1]);
    if (i != 0) x = RoundedQuotient(x, kPowerOfTenParts3[i - 1], kPowerOfTenReciprocals3[i - 1]);
  }
  return x;
}

}  // namespace parcyl
