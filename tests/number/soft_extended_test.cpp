// SoftExtended against the x87 unit, to the bit: the worked examples of the
// header, every pair of edge operands and a random sample through each
// operation and conversion; the logarithms and the exponential on zeros,
// infinities, NaNs and refused encodings to the bit, and elsewhere within
// one unit in the last place. scripts/soft-extended-check.sh runs the same
// comparison at length.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "parcyl/number/extended_operands.h"
#include "parcyl/number/soft_extended.h"
#include "parcyl/number/x87_reference.h"

namespace parcyl {
namespace {

std::string Describe(SoftExtended x) {
  char text[24];
  char* end = std::to_chars(text, text + 4, x.sign_exponent(), 16).ptr;
  *end++ = ':';
  end = std::to_chars(end, text + sizeof text, x.significand(), 16).ptr;
  return std::string(text, end);
}

::testing::AssertionResult Same(SoftExtended ours, SoftExtended unit) {
  if (SameBits(ours, unit)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "ours " << Describe(ours) << ", unit " << Describe(unit);
}

SoftExtended Bits(std::uint16_t sign_exponent, std::uint64_t significand) {
  return SoftExtended::FromBits(sign_exponent, significand);
}

// The distance in units in the last place between two finite values of the
// same sign.
std::uint64_t UnitsApart(SoftExtended a, SoftExtended b) {
  const auto position = [](SoftExtended x) {
    const int field = x.sign_exponent() & 0x7FFF;
    return field == 0 ? x.significand() : (std::uint64_t(field - 1) << 63) + x.significand();
  };
  // Positions of values above 2^-16381 overflow 64 bits; only differences
  // matter, and they wrap back.
  const std::uint64_t d = position(a) - position(b);
  return std::min(d, ~d + 1);
}

class SoftExtendedTest : public ::testing::Test {
 protected:
  void SetUp() override { x87::LoadDefaultControlWord(); }
};

TEST_F(SoftExtendedTest, WorkedExamplesOfTheHeader) {
  const SoftExtended one = FromDouble(1.0);
  const struct {
    const char* what;
    SoftExtended ours;
    SoftExtended unit;
    SoftExtended expected;
  } cases[] = {
      {"1 + 2^-64, a tie kept even", one + FromDouble(0x1p-64), x87::Add(one, FromDouble(0x1p-64)), one},
      {"1 + 1.5 * 2^-64", one + FromDouble(0x1.8p-64), x87::Add(one, FromDouble(0x1.8p-64)),
       Bits(0x3FFF, 0x8000'0000'0000'0001)},
      {"1 / 3", FromInt64(1) / FromInt64(3), x87::Divide(FromInt64(1), FromInt64(3)),
       Bits(0x3FFD, 0xAAAA'AAAA'AAAA'AAAB)},
      {"sqrt 2", Sqrt(FromInt64(2)), x87::Sqrt(FromInt64(2)), Bits(0x3FFF, 0xB504'F333'F9DE'6484)},
      {"log10 1000", Log10(FromInt64(1000)), x87::Log10(FromInt64(1000)), FromInt64(3)},
      {"two quiet NaNs", Bits(0x7FFF, 0xC000'0000'0000'0001) + Bits(0xFFFF, 0xC000'0000'0000'0002),
       x87::Add(Bits(0x7FFF, 0xC000'0000'0000'0001), Bits(0xFFFF, 0xC000'0000'0000'0002)),
       Bits(0xFFFF, 0xC000'0000'0000'0002)},
      {"0 / 0, the default NaN", FromInt64(0) / FromInt64(0), x87::Divide(FromInt64(0), FromInt64(0)),
       kSoftExtendedDefaultNan},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Same(c.ours, c.expected)) << c.what;
    EXPECT_TRUE(Same(c.unit, c.expected)) << c.what << " (the unit itself)";
  }
  EXPECT_EQ(std::bit_cast<std::uint64_t>(ToDouble(Bits(0, 1))), 0u);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(x87::ToDouble(Bits(0, 1))), 0u);
}

// The constants fldlg2, fldln2 and fldl2e load, which SoftExtended takes
// as log10 2, ln 2 and log2 e rounded to nearest: Log10(2) and Ln(2) are the
// constants themselves (log2 2 is exact), and log2 e =
// 1.44269504088896340736 is 0xB8AA3B295C17F0BB.BE8... * 2^-63, rounded up.
TEST_F(SoftExtendedTest, TheUnitsConstants) {
  long double lg2, ln2, l2e;
  asm("fldlg2" : "=t"(lg2));
  asm("fldln2" : "=t"(ln2));
  asm("fldl2e" : "=t"(l2e));
  EXPECT_TRUE(Same(Log10(FromInt64(2)), x87::FromLongDouble(lg2)));
  EXPECT_TRUE(Same(Ln(FromInt64(2)), x87::FromLongDouble(ln2)));
  EXPECT_TRUE(Same(x87::FromLongDouble(l2e), Bits(0x3FFF, 0xB8AA'3B29'5C17'F0BC)));
  EXPECT_TRUE(Same(Exp(FromInt64(1)), x87::Exp(FromInt64(1))));
}

// Every pair of the edge operands through every operation: zeros, denormals,
// pseudo-denormals, the extremes, ties beside one, infinities, NaNs of both
// kinds and the refused encodings.
TEST_F(SoftExtendedTest, EdgeOperandPairsMatchTheUnit) {
  const auto edges = EdgeExtendedOperands();
  for (const SoftExtended a : edges) {
    for (const SoftExtended b : edges) {
      SCOPED_TRACE(Describe(a) + " and " + Describe(b));
      EXPECT_TRUE(Same(a + b, x87::Add(a, b)));
      EXPECT_TRUE(Same(a - b, x87::Subtract(a, b)));
      EXPECT_TRUE(Same(a * b, x87::Multiply(a, b)));
      EXPECT_TRUE(Same(a / b, x87::Divide(a, b)));
      const auto order = a <=> b;
      const int ours = order < 0 ? -1 : order > 0 ? 1 : order == 0 ? 0 : 2;
      EXPECT_EQ(ours, x87::Compare(a, b));
      EXPECT_EQ(a == b, ours == 0);
    }
  }
}

TEST_F(SoftExtendedTest, EdgeOperandsThroughOneOperandFunctions) {
  for (const SoftExtended x : EdgeExtendedOperands()) {
    SCOPED_TRACE(Describe(x));
    EXPECT_TRUE(Same(Sqrt(x), x87::Sqrt(x)));
    EXPECT_TRUE(Same(Log10(x), x87::Log10(x)));
    EXPECT_TRUE(Same(Ln(x), x87::Ln(x)));
    EXPECT_TRUE(Same(Exp(x), x87::Exp(x)));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ToDouble(x)), std::bit_cast<std::uint64_t>(x87::ToDouble(x)));
    EXPECT_EQ(ToInt64Nearest(x), x87::ToInt64Nearest(x));
    EXPECT_EQ(ToInt64Truncated(x), x87::ToInt64Truncated(x));
    EXPECT_EQ(IsNan(x), x87::Compare(x, x) == 2);
  }
}

TEST_F(SoftExtendedTest, ConversionsAtTheirEdges) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const double doubles[] = {0.0, -0.0, 0x1p-1074, -0x1p-1074, 0x1.fffffffffffffp-1023, 0x1p-1022,
                            std::numeric_limits<double>::max(), kInfinity, -kInfinity,
                            std::bit_cast<double>(std::uint64_t{0x7FF8'0000'0000'0001}),  // quiet, payload 1
                            std::bit_cast<double>(std::uint64_t{0xFFF0'0000'0000'0001}),  // signalling
                            1.0 / 3};
  for (const double d : doubles) {
    EXPECT_TRUE(Same(FromDouble(d), x87::FromDouble(d))) << d;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ToDouble(FromDouble(d))), std::bit_cast<std::uint64_t>(x87::ToDouble(x87::FromDouble(d))));
  }
  const std::int64_t integers[] = {0, 1, -1, INT64_MAX, INT64_MIN, (std::int64_t{1} << 53) + 1, -(std::int64_t{1} << 62)};
  for (const std::int64_t n : integers) {
    EXPECT_TRUE(Same(FromInt64(n), x87::FromInt64(n))) << n;
    EXPECT_EQ(ToInt64Truncated(FromInt64(n)), n);
  }
  for (const std::uint64_t n : {std::uint64_t{0}, UINT64_MAX, std::uint64_t{1} << 63, (std::uint64_t{1} << 63) + 1}) {
    EXPECT_TRUE(Same(FromUint64(n), x87::FromUint64(n))) << n;
    EXPECT_EQ(ToUint64Truncated(FromUint64(n)), x87::ToUint64Truncated(x87::FromUint64(n)));
  }
  // Halves: ties go to even under fistp, toward zero under the cast.
  for (const double d : {0.5, 1.5, 2.5, -0.5, -2.5, 0x1p62, 4503599627370495.5}) {
    EXPECT_EQ(ToInt64Nearest(FromDouble(d)), x87::ToInt64Nearest(FromDouble(d))) << d;
    EXPECT_EQ(ToInt64Truncated(FromDouble(d)), x87::ToInt64Truncated(FromDouble(d))) << d;
  }
}

// A moderate random sample, weighted toward close exponents, ties and the
// ends of the range, through everything that must match to the bit.
TEST_F(SoftExtendedTest, RandomOperandsMatchTheUnit) {
  ExtendedOperands operands(20261212);
  for (int i = 0; i < 100'000; ++i) {
    const SoftExtended a = operands.Next();
    const SoftExtended b = operands.NextNear(a);
    SCOPED_TRACE(Describe(a) + " and " + Describe(b));
    ASSERT_TRUE(Same(a + b, x87::Add(a, b)));
    ASSERT_TRUE(Same(a - b, x87::Subtract(a, b)));
    ASSERT_TRUE(Same(a * b, x87::Multiply(a, b)));
    ASSERT_TRUE(Same(a / b, x87::Divide(a, b)));
    ASSERT_TRUE(Same(Sqrt(a), x87::Sqrt(a)));
    ASSERT_EQ(std::bit_cast<std::uint64_t>(ToDouble(a)), std::bit_cast<std::uint64_t>(x87::ToDouble(a)));
    ASSERT_EQ(ToInt64Nearest(a), x87::ToInt64Nearest(a));
    const double d = operands.NextDouble();
    ASSERT_TRUE(Same(FromDouble(d), x87::FromDouble(d)));
  }
}

// log10 of the powers of ten a run can meet: the floored decibels of a
// directivity of exactly 10^k must be 10k.
TEST_F(SoftExtendedTest, Log10OfPowersOfTenMatchesTheUnit) {
  double power = 1;
  for (int k = 0; k <= 22; ++k, power *= 10) {
    EXPECT_TRUE(Same(Log10(FromDouble(power)), x87::Log10(FromDouble(power)))) << "10^" << k;
  }
}

// The decibels a run shows are floor(double(10 log10 G)) for a double G, so
// a difference of one unit in log10 G could change them only where 10 log10 G
// lies within about 2^-60 of an integer n, i.e. for G within a few units of
// the double nearest 10^(n/10). Every such G of the double range, 17 beside
// each step: the floored decibels are the unit's.
TEST_F(SoftExtendedTest, FlooredDecibelsNearEveryStepAreTheUnits) {
  const SoftExtended ten = FromInt64(10);
  const auto floored_decibels = [&](SoftExtended log10_g) {
    const double decibels = ToDouble(log10_g * ten);
    return decibels < 0 && decibels != static_cast<double>(static_cast<std::int64_t>(decibels))
               ? static_cast<std::int64_t>(decibels) - 1
               : static_cast<std::int64_t>(decibels);
  };
  int differences = 0;
  for (int n = -3233; n <= 3083; ++n) {
    const double step = static_cast<double>(std::pow(10.0L, static_cast<long double>(n) / 10));
    double g = step;
    for (int i = 0; i < 8 && g > 0; ++i) g = std::nextafter(g, 0.0);
    for (int i = 0; i < 17 && g > 0 && g < std::numeric_limits<double>::infinity(); ++i, g = std::nextafter(g, INFINITY)) {
      const SoftExtended ours = Log10(FromDouble(g));
      const SoftExtended unit = x87::Log10(FromDouble(g));
      differences += SameBits(ours, unit) ? 0 : 1;
      ASSERT_EQ(floored_decibels(ours), floored_decibels(unit)) << g;
    }
  }
  EXPECT_LE(differences, 10);
}

// Away from one, the logarithms match the unit but for a few in ten
// thousand arguments, and those by one unit; the exponential over the
// arguments Pow2 gives it (2 ln|x|, |x| beyond 2^256) but for under one in a
// hundred, by one unit.
TEST_F(SoftExtendedTest, LogarithmsAndExponentialStayWithinOneUnit) {
  ExtendedOperands operands(7);
  int log_differences = 0;
  int exp_differences = 0;
  constexpr int kArguments = 20'000;
  for (int i = 0; i < kArguments; ++i) {
    double d = operands.NextDouble();
    if (!(d > 0) || d == std::numeric_limits<double>::infinity() || (d > 0.99 && d < 1.01)) d = 1000.0 + i;
    const SoftExtended x = FromDouble(d);
    for (const auto& [ours, unit] : {std::pair{Log10(x), x87::Log10(x)}, std::pair{Ln(x), x87::Ln(x)}}) {
      if (SameBits(ours, unit)) continue;
      ++log_differences;
      EXPECT_EQ(UnitsApart(ours, unit), 1u) << d;
    }
    const SoftExtended far = operands.NextPositive(256, 512);
    const SoftExtended twice_ln = FromInt64(2) * x87::Ln(FromDouble(ToDouble(far)));
    const SoftExtended ours = Exp(twice_ln);
    const SoftExtended unit = x87::Exp(twice_ln);
    if (SameBits(ours, unit)) continue;
    ++exp_differences;
    EXPECT_EQ(UnitsApart(ours, unit), 1u) << Describe(twice_ln);
  }
  EXPECT_LT(log_differences, 2 * kArguments / 1000);
  EXPECT_LT(exp_differences, kArguments / 100);
}

// What the calculation's code needs of the type in place of long double:
// integers convert implicitly and exactly, as FromInt64 and FromUint64 and
// the unit convert them; an x87 long double converts both ways by its bits;
// the limits are long double's; compound assignment is the operation.
TEST_F(SoftExtendedTest, StandsInForLongDouble) {
  const std::int64_t signed_values[] = {0, 1, -1, 10, -1296, INT64_MAX, INT64_MIN, INT64_MIN + 1, 0x7FFF'FFFF};
  for (const std::int64_t v : signed_values) {
    EXPECT_TRUE(Same(SoftExtended(v), FromInt64(v))) << v;
    EXPECT_TRUE(Same(SoftExtended(v), x87::FromLongDouble(static_cast<long double>(v)))) << v;
    EXPECT_TRUE(Same(SoftExtended(static_cast<int>(v % 100000)), FromInt64(v % 100000))) << v;
  }
  for (const std::uint64_t v : {std::uint64_t{0}, std::uint64_t{9}, UINT64_MAX, std::uint64_t{1} << 63}) {
    EXPECT_TRUE(Same(SoftExtended(v), FromUint64(v))) << v;
  }
  for (const long double v : {0.0L, -0.0L, 0.1L, 1.0L / 1100, 1e4901L, -1e-4940L, HUGE_VALL}) {
    const SoftExtended soft = v;
    EXPECT_TRUE(Same(soft, x87::FromLongDouble(v))) << Describe(soft);
    EXPECT_TRUE(Same(x87::FromLongDouble(static_cast<long double>(soft)), soft)) << Describe(soft);
  }
  using Soft = std::numeric_limits<SoftExtended>;
  using Unit = std::numeric_limits<long double>;
  static_assert(Soft::digits == Unit::digits && Soft::max_exponent == Unit::max_exponent &&
                Soft::min_exponent == Unit::min_exponent && Soft::digits10 == Unit::digits10 &&
                Soft::max_digits10 == Unit::max_digits10 && Soft::max_exponent10 == Unit::max_exponent10 &&
                Soft::min_exponent10 == Unit::min_exponent10);
  const std::pair<SoftExtended, long double> limits[] = {
      {Soft::min(), Unit::min()},           {Soft::max(), Unit::max()},
      {Soft::lowest(), Unit::lowest()},     {Soft::epsilon(), Unit::epsilon()},
      {Soft::round_error(), Unit::round_error()}, {Soft::infinity(), Unit::infinity()},
      {Soft::quiet_NaN(), Unit::quiet_NaN()},     {Soft::signaling_NaN(), Unit::signaling_NaN()},
      {Soft::denorm_min(), Unit::denorm_min()},
  };
  for (const auto& [soft, unit] : limits) EXPECT_TRUE(Same(soft, x87::FromLongDouble(unit)));

  SoftExtended x = 7;
  x *= 10;
  x += 3;
  x /= 3;
  x -= 0.5;
  EXPECT_TRUE(Same(x, ((SoftExtended(7) * 10 + 3) / 3) - FromDouble(0.5)));
}

// Where long double is IEEE binary128 (arm64) it converts through
// FromBinary128. GCC's __float128 is that format on x86-64 too, and the
// compiler's own runtime converts it to the x87 format: the two must agree
// on every encoding, NaNs included.
TEST_F(SoftExtendedTest, Binary128ConvertsAsTheCompilersRuntime) {
  __extension__ using Quad = __float128;
  const auto runtime = [](std::uint64_t high, std::uint64_t low) {
    const std::uint64_t words[2] = {low, high};
    Quad q;
    std::memcpy(&q, words, sizeof q);
    return x87::FromLongDouble(static_cast<long double>(q));
  };
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 48;  // half a unit of the 64-bit significand
  const std::pair<std::uint64_t, std::uint64_t> edges[] = {
      {0, 0},
      {0x8000'0000'0000'0000, 0},                       // -0
      {0x3FFF'0000'0000'0000, 0},                       // 1
      {0x3FFF'0000'0000'0000, kHalf},                   // 1 + half a unit: a tie, kept even
      {0x3FFF'0000'0000'0000, 3 * kHalf},               // 1 + 1.5 units: a tie, up to even
      {0x3FFF'0000'0000'0000, kHalf + 1},               // just above the tie
      {0x3FFF'FFFF'FFFF'FFFF, 0xFFFF'FFFF'FFFF'FFFF},   // just below 2: carries to 2
      {0x7FFE'FFFF'FFFF'FFFF, 0xFFFF'FFFF'FFFF'FFFF},   // the largest: beyond the extended range
      {0x7FFE'FFFF'FFFF'FFFF, 0xFFFE'0000'0000'0000},   // rounds down to the extended largest
      {0x0000'0000'0000'0000, 1},                       // the smallest denormal: to zero
      {0x0000'0000'0000'0000, kHalf},                   // half the extended smallest: to even, zero
      {0x0000'0000'0000'0000, kHalf + 1},               // above it: the extended smallest
      {0x0000'FFFF'FFFF'FFFF, 0xFFFF'FFFF'FFFF'FFFF},   // the largest denormal: the smallest normal
      {0x0001'0000'0000'0000, 0},                       // the smallest normal
      {0x7FFF'0000'0000'0000, 0},                       // +inf
      {0xFFFF'0000'0000'0000, 0},                       // -inf
      {0x7FFF'8000'0000'0000, 0},                       // quiet NaN
      {0xFFFF'8000'0000'0000, 0x1234'5678'9ABC'DEF0},   // quiet NaN with a payload
      {0x7FFF'0000'0000'0000, 1},                       // signalling NaN, lowest bit only
      {0x7FFF'4000'0000'0000, 0x8000'0000'0000'0000},   // signalling NaN
  };
  for (const auto& [high, low] : edges) {
    EXPECT_TRUE(Same(SoftExtended::FromBinary128(high, low), runtime(high, low))) << std::hex << high << ' ' << low;
  }
  std::mt19937_64 random(128);
  for (int i = 0; i < 100'000; ++i) {
    std::uint64_t high = random();
    std::uint64_t low = random();
    // Half the draws near the dropped bits' tie, which a random word rarely hits.
    if (i % 2 == 1) low = (low & ~((std::uint64_t{1} << 49) - 1)) | kHalf | (random() % 3 == 0 ? 0 : (random() & 7));
    ASSERT_TRUE(Same(SoftExtended::FromBinary128(high, low), runtime(high, low))) << std::hex << high << ' ' << low;
  }
}

}  // namespace
}  // namespace parcyl
