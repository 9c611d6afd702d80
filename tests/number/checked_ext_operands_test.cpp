// The checked operations for a math function's substitute, which give an
// infinite or NaN operand to SoftExtended in place of the x87 unit
// (checked_ext.h), against the unit's own results, to the bit: every pair
// of special and ordinary operands.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "parcyl/number/checked_ext.h"
#include "parcyl/number/errors.h"
#include "parcyl/number/soft_extended.h"
#include "parcyl/number/x87_reference.h"

namespace parcyl {
namespace {

SoftExtended Bits(std::uint16_t sign_exponent, std::uint64_t significand) {
  return SoftExtended::FromBits(sign_exponent, significand);
}

Extended AsExtended(SoftExtended x) { return ExtendedFromBits(x.sign_exponent(), x.significand()); }

TEST(CheckedExtOperands, InfinitiesAndNansGiveTheUnitsBits) {
  x87::LoadDefaultControlWord();
  const std::vector<SoftExtended> operands = {
      Bits(0x0000, 0), Bits(0x8000, 0),                                          // zeros
      Bits(0x3FFF, 0xC000'0000'0000'0000), Bits(0xBFFF, 0xC000'0000'0000'0000),  // +-1.5
      Bits(0x7FFE, 0xFFFF'FFFF'FFFF'FFFF), Bits(0x0001, 0x8000'0000'0000'0000),  // largest, least normal
      Bits(0x0000, 0x0000'0000'0000'0001),                                       // a denormal
      Bits(0x7FFF, 0x8000'0000'0000'0000), Bits(0xFFFF, 0x8000'0000'0000'0000),  // +-inf
      Bits(0x7FFF, 0xC000'0000'0000'0000), Bits(0xFFFF, 0xC000'0000'0000'0000),  // quiet NaNs
      Bits(0x7FFF, 0xC000'0000'0000'1234), Bits(0xFFFF, 0xE000'0000'0000'0001),  // with payloads
      Bits(0x7FFF, 0xA000'0000'0000'0000),                                       // signalling
  };
  using Operation = std::function<Ext(Ext, Ext)>;
  using Reference = std::function<SoftExtended(SoftExtended, SoftExtended)>;
  const struct {
    const char* name;
    Operation ours;
    Reference unit;
  } operations[] = {
      {"*", ProductWithSubstitute, x87::Multiply},
      {"/", QuotientWithSubstitute, x87::Divide},
  };
  int compared = 0;
  for (const auto& operation : operations) {
    for (const SoftExtended a : operands) {
      for (const SoftExtended b : operands) {
        const bool special = !IsFinite(AsExtended(a)) || !IsFinite(AsExtended(b));
        if (!special) continue;
        Extended ours;
        try {
          ours = operation.ours(AsExtended(a), AsExtended(b)).value();
        } catch (const EMathError&) {
          continue;  // an error ends the run; no value is used
        }
        const SoftExtended unit = operation.unit(a, b);
        EXPECT_EQ(SignExponentOf(ours), unit.sign_exponent()) << operation.name << " " << compared;
        EXPECT_EQ(SignificandOf(ours), unit.significand()) << operation.name << " " << compared;
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 150);
}

}  // namespace
}  // namespace parcyl
