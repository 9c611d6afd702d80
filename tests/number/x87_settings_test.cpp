// On the x87 unit a caller may run with another precision or rounding in
// the control words: the number texts give the same value whatever the
// caller's settings, hand them back unchanged and leave no exception flag
// set, also when the text is refused. x86-64 only; number_from_text_test
// checks the rounding direction through <cfenv> on every processor.
#include <gtest/gtest.h>

#include <cctype>
#include <cfenv>
#include <cstdint>
#include <string>

#include "parcyl/number/errors.h"
#include "parcyl/number/number_from_text.h"
#include "parcyl/number/x87_env.h"
#include "number/mark_fixture.h"

namespace parcyl {
namespace {

using NumberFromTextTest = testing::CommaMark;

class FlagsAndSettings : public NumberFromTextTest, public ::testing::WithParamInterface<const char*> {};

// Whatever the outcome, the caller's settings come back and no exception
// flag is left set, also when the caller runs with other settings.
TEST_P(FlagsAndSettings, AreLeftAsTheCallerHadThem) {
  const char* text = GetParam();
  const std::uint16_t x87 = X87ControlWord();
  for (const std::uint16_t word : {std::uint16_t{0x037F}, std::uint16_t{0x027F} /* 53-bit */,
                                   std::uint16_t{0x0B7F} /* upward */}) {
    SetX87ControlWord(word);
    std::fesetround(word == 0x0B7F ? FE_UPWARD : FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
    const std::uint32_t mxcsr = Mxcsr();
    Extended value = -1;
    try {
      value = NumberFromText(text);
    } catch (const EConvertError&) {
    }
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << text;
    EXPECT_EQ(X87ControlWord(), word) << text;
    EXPECT_EQ(Mxcsr(), mxcsr) << text;
    SetX87ControlWord(0x037F);
    std::fesetround(FE_TONEAREST);
    if (value != -1) {
      // The same value under any caller's settings.
      const Extended reference = NumberFromText(text);
      EXPECT_TRUE(value == reference || (IsNan(value) && IsNan(reference))) << text;
    }
  }
  SetX87ControlWord(x87);
}

// Each text names its test, in the characters a test name may hold:
// "12,5" is 12_5, "1e-4940" is 1e_4940, "" is empty.
INSTANTIATE_TEST_SUITE_P(NumberFromText, FlagsAndSettings,
                         ::testing::Values("12,5", "0,1", "1e4932", "1e4933", "1e-4940", "1e-4999", "abc", "",
                                           "3,14159265358979323846", "1e500"),
                         [](const auto& param_info) {
                           std::string name = param_info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name.empty() ? std::string("empty") : name;
                         });

}  // namespace
}  // namespace parcyl
