// The number texts' integer arithmetic against the x87 unit, to the bit:
// the rounded product and quotient, the mantissa's step v * 10 + digit, the
// scaling by the power-of-ten tables (its edges of the range included) and
// the decimal form that rendering takes from it. Edge operands first, then
// a random sample; PARCYL_NUMBER_TEXT_CHECK_COUNT sets the sample's size
// (100,000 by default) for a longer run by hand.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "parcyl/number/decimal_form.h"
#include "parcyl/number/extended_layout.h"
#include "parcyl/number/extended_operands.h"
#include "parcyl/number/positive_extended.h"
#include "parcyl/number/power_of_ten_tables.h"
#include "parcyl/number/scale_power_of_ten.h"
#include "parcyl/number/x87_reference.h"

namespace parcyl {
namespace {

long SampleCount() {
  const char* setting = std::getenv("PARCYL_NUMBER_TEXT_CHECK_COUNT");
  return setting != nullptr ? std::atol(setting) : 100'000;
}

std::string Describe(std::uint16_t sign_exponent, std::uint64_t significand) {
  char text[24];
  char* end = std::to_chars(text, text + 4, sign_exponent, 16).ptr;
  *end++ = ':';
  end = std::to_chars(end, text + sizeof text, significand, 16).ptr;
  return std::string(text, end);
}

SoftExtended SoftOf(PositiveExtended x) {
  const ExtendedBits bits = BitsOfPositive(x, false);
  return SoftExtended::FromBits(bits.sign_exponent, bits.significand);
}

PositiveExtended PositiveOfSoft(SoftExtended x) {
  return PositiveOf(ExtendedBits{x.significand(), x.sign_exponent()});
}

// Ours, a normal result, against the unit's bits.
::testing::AssertionResult Same(PositiveExtended ours, SoftExtended unit) {
  const ExtendedBits bits = BitsOfPositive(ours, false);
  if (IsNormalExponent(ours.exponent) && bits.sign_exponent == unit.sign_exponent() &&
      bits.significand == unit.significand()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "ours " << Describe(bits.sign_exponent, bits.significand) << ", unit "
                                       << Describe(unit.sign_exponent(), unit.significand());
}

// Significands where a rounding goes wrong if anything does: the ends of the
// binade, alternating bits, the table's own entries.
std::vector<std::uint64_t> EdgeSignificands() {
  std::vector<std::uint64_t> edges = {
      0x8000'0000'0000'0000, 0x8000'0000'0000'0001, 0x8000'0000'0000'0002, 0xFFFF'FFFF'FFFF'FFFF,
      0xFFFF'FFFF'FFFF'FFFE, 0xFFFF'FFFF'FFFF'FFF0, 0xAAAA'AAAA'AAAA'AAAB, 0xC000'0000'0000'0000,
      0xCCCC'CCCC'CCCC'CCCD, 0xB504'F333'F9DE'6484, 0x8000'0000'8000'0000, 0xFFFF'FFFF'0000'0001,
  };
  for (const PositiveExtended& p : kPowerOfTenParts1) edges.push_back(p.significand);
  for (const PositiveExtended& p : kPowerOfTenParts2) edges.push_back(p.significand);
  for (const PositiveExtended& p : kPowerOfTenParts3) edges.push_back(p.significand);
  return edges;
}

class NumberTextArithmetic : public ::testing::Test {
 protected:
  void SetUp() override { x87::LoadDefaultControlWord(); }

  PositiveExtended RandomPositive(int low, int high) {
    const SoftExtended x = operands_.NextPositive(low, high);
    return {x.significand() | kExtendedIntegerBit, (x.sign_exponent() & 0x7FFF) - 16383 - 63};
  }
  std::uint64_t Random() { return random_(); }

  ExtendedOperands operands_{20261212};
  std::mt19937_64 random_{7};
};

// The integer tables are the Extended tables' own bits, and each reciprocal
// is its significand's.
TEST(PowerOfTenParts, AreTheTablesBitsWithTheirReciprocals) {
  const auto check = [](const Extended* values, const PositiveExtended* parts, const std::uint64_t* reciprocals,
                        int count) {
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(SignificandOf(values[i]), parts[i].significand) << i;
      EXPECT_EQ(SignExponentOf(values[i]), BitsOfPositive(parts[i], false).sign_exponent) << i;
      EXPECT_EQ(reciprocals[i], ReciprocalOf(parts[i].significand)) << i;
    }
  };
  check(kPowersOfTen1, kPowerOfTenParts1, kPowerOfTenReciprocals1, 32);
  check(kPowersOfTen2, kPowerOfTenParts2, kPowerOfTenReciprocals2, 15);
  check(kPowersOfTen3, kPowerOfTenParts3, kPowerOfTenReciprocals3, 9);
}

TEST_F(NumberTextArithmetic, ProductsAndQuotientsMatchTheUnit) {
  const auto check = [](PositiveExtended a, PositiveExtended b) {
    EXPECT_TRUE(Same(RoundedProduct(a, b), x87::Multiply(SoftOf(a), SoftOf(b))));
    EXPECT_TRUE(Same(RoundedQuotient(a, b, ReciprocalOf(b.significand)), x87::Divide(SoftOf(a), SoftOf(b))));
  };
  const std::vector<std::uint64_t> edges = EdgeSignificands();
  for (const std::uint64_t a : edges) {
    for (const std::uint64_t b : edges) check({a, 100}, {b, -3000});
  }
  for (long i = 0; i < SampleCount(); ++i) check(RandomPositive(-8000, 8000), RandomPositive(-8000, 8000));
}

// v * 10, then + digit, as two operations on the unit.
SoftExtended UnitStep(PositiveExtended v, unsigned digit) {
  return x87::Add(x87::Multiply(SoftOf(v), FromInt64(10)), FromInt64(digit));
}

TEST_F(NumberTextArithmetic, MantissaStepsMatchTheUnit) {
  // Whole numbers from 2^60 on: exponents -3 to 3 keep the digit in play
  // (and ties: 10v with exactly half a unit dropped), larger ones do not.
  const std::vector<std::uint64_t> edges = EdgeSignificands();
  for (const std::uint64_t s : edges) {
    for (int exponent = -3; exponent <= 8; ++exponent) {
      const std::uint64_t whole = exponent < 0 ? s & ~((std::uint64_t{1} << -exponent) - 1) : s;
      const PositiveExtended v{whole | kExtendedIntegerBit, exponent};
      for (unsigned digit = 0; digit <= 9; ++digit) {
        EXPECT_TRUE(Same(RoundedTimesTenPlusDigit(v, digit), UnitStep(v, digit))) << s << "e" << exponent;
      }
    }
  }
  // The integer-to-rounded handover: the least v that leaves the integer.
  const PositiveExtended first = PositiveOfInteger((UINT64_MAX - 9) / 10 + 1);
  for (unsigned digit = 0; digit <= 9; ++digit) EXPECT_TRUE(Same(RoundedTimesTenPlusDigit(first, digit), UnitStep(first, digit)));

  for (long i = 0; i < SampleCount(); ++i) {
    const int exponent = static_cast<int>(Random() % 40) - 3;
    const std::uint64_t s = Random() | kExtendedIntegerBit;
    const PositiveExtended v{exponent < 0 ? s & ~((std::uint64_t{1} << -exponent) - 1) : s, exponent};
    const auto digit = static_cast<unsigned>(Random() % 10);
    EXPECT_TRUE(Same(RoundedTimesTenPlusDigit(v, digit), UnitStep(v, digit)));
  }
}

// The table steps as the unit takes them, each operation rounded by itself.
SoftExtended UnitScale(PositiveExtended x, int n) {
  if (n <= kScaleToZeroExponent) return SoftExtended{};
  SoftExtended value = SoftOf(x);
  if (n == 0) return value;
  const int a = n < 0 ? -n : n;
  const auto apply = [&value, n](PositiveExtended factor) {
    value = n > 0 ? x87::Multiply(value, SoftOf(factor)) : x87::Divide(value, SoftOf(factor));
  };
  apply(kPowerOfTenParts1[a % 32]);
  if ((a / 32) % 16 != 0) apply(kPowerOfTenParts2[(a / 32) % 16 - 1]);
  if (a / 512 != 0) apply(kPowerOfTenParts3[a / 512 - 1]);
  return value;
}

::testing::AssertionResult SameScale(PositiveExtended x, int n) {
  const ExtendedBits ours = ScaledBits(x, n);
  const SoftExtended unit = UnitScale(x, n);
  if (ours.sign_exponent == unit.sign_exponent() && ours.significand == unit.significand()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << Describe(BitsOfPositive(x, false).sign_exponent, x.significand) << " e"
                                       << n << ": ours " << Describe(ours.sign_exponent, ours.significand)
                                       << ", unit " << Describe(unit.sign_exponent(), unit.significand());
}

TEST_F(NumberTextArithmetic, ScalingMatchesTheUnitOverTheWholeRange) {
  // Every split of the exponent on edge significands, at the middle of the
  // range and at both of its ends, where results overflow, turn denormal
  // and vanish.
  const std::vector<std::uint64_t> edges = EdgeSignificands();
  const int exponents[] = {-63, kLowestNormalExponent, kLowestNormalExponent + 5000, kHighestNormalExponent,
                           kHighestNormalExponent - 5000};
  const int scales[] = {0,     1,     -1,    27,    28,    -28,   31,    32,    -32,   33,    511,   512,
                        -512,  513,   4932,  4933,  -4932, -4951, -4966, -4967, 5119,  -5119, -5120, -4950};
  for (const std::uint64_t s : edges) {
    for (const int exponent : exponents) {
      for (const int n : scales) EXPECT_TRUE(SameScale({s, exponent}, n));
    }
  }
  for (long i = 0; i < SampleCount(); ++i) {
    const PositiveExtended x = RandomPositive(-16382, 16384);
    const int n = static_cast<int>(Random() % 10239) - 5119;
    EXPECT_TRUE(SameScale(x, n));
  }
}

struct Form {
  std::string digits;
  int exponent;
  bool negative;
};

// DecimalFormOf's steps on the unit: k from the binary exponent, the scaled
// value set right by one step, fistp, the cut.
Form UnitForm(SoftExtended x) {
  const PositiveExtended magnitude = PositiveOfSoft(x);
  const int e = (x.sign_exponent() & 0x7FFF) - 16383;
  int k = static_cast<int>((std::int64_t{e} * 1292913986) >> 32) + 1;
  SoftExtended scaled = UnitScale(magnitude, 18 - k);
  if (x87::Compare(scaled, SoftOf({0xDE0B6B3A76400008, -4})) > 0) {
    scaled = UnitScale(magnitude, 18 - ++k);
  } else if (x87::Compare(scaled, SoftOf({0xB1A2BC2EC4FFFFC0, -7})) < 0) {
    scaled = UnitScale(magnitude, 18 - --k);
  }
  std::int64_t image = x87::ToInt64Nearest(scaled);
  if (image >= 1'000'000'000'000'000'000) {
    image = 100'000'000'000'000'000;
    ++k;
  }
  std::int64_t cut = image / 1000 + ((image / 100) % 10 >= 5 ? 1 : 0);
  if (cut == 1'000'000'000'000'000) {
    cut = 100'000'000'000'000;
    ++k;
  }
  std::string digits = std::to_string(cut);
  while (digits.back() == '0') digits.pop_back();
  return {digits, k, (x.sign_exponent() & 0x8000) != 0};
}

::testing::AssertionResult SameForm(SoftExtended x) {
  const DecimalForm ours = DecimalFormOf(Extended(ExtendedFromBits(x.sign_exponent(), x.significand())));
  const Form unit = UnitForm(x);
  const std::string our_digits(ours.digits, ours.digit_count);
  const std::string& unit_digits = unit.digits;
  if (our_digits == unit_digits && ours.exponent == unit.exponent && ours.negative == unit.negative) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << Describe(x.sign_exponent(), x.significand()) << ": ours " << our_digits
                                       << "e" << ours.exponent << ", unit " << unit_digits << "e" << unit.exponent;
}

TEST_F(NumberTextArithmetic, DecimalFormsMatchTheUnit) {
  // Edge significands at every binary exponent of the range, then random
  // finite values of either sign.
  const std::vector<std::uint64_t> edges = {0x8000'0000'0000'0000, 0xFFFF'FFFF'FFFF'FFFF, 0xDE0B'6B3A'7640'0007,
                                            0xDE0B'6B3A'7640'0008, 0xB1A2'BC2E'C4FF'FFC0, 0xE35F'A931'A000'0000};
  for (int e = -16382; e <= 16383; ++e) {
    for (const std::uint64_t s : edges) {
      EXPECT_TRUE(SameForm(SoftExtended::FromBits(static_cast<std::uint16_t>(e + 16383), s)));
    }
  }
  for (long i = 0; i < SampleCount(); ++i) {
    const SoftExtended x = operands_.NextPositive(-16382, 16384);
    const auto sign = static_cast<std::uint16_t>((Random() & 1) != 0 ? 0x8000 : 0);
    EXPECT_TRUE(SameForm(SoftExtended::FromBits(x.sign_exponent() | sign, x.significand() | kExtendedIntegerBit)));
  }
}

}  // namespace
}  // namespace parcyl
