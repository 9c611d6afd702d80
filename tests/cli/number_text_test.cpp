// The subcommands' fixed-point numbers: rounded as the digits say, and a
// value that rounds to zero written without a sign.
#include "subcommands/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace parcyl::cli {
namespace {

TEST(FixedText, RoundsToItsDecimalsAndGivesZeroNoSign) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {1073.957, 1, "1074.0"},
      {-1.6e-7, 2, "0.00"},  // a peak direction found to about 1e-7 deg
      {-0.0049, 2, "0.00"},
      {-0.0, 3, "0.000"},
      {-0.006, 2, "-0.01"},
      {-12.5, 1, "-12.5"},
      {-0.0004, 0, "0"},
      {0.0, 2, "0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

}  // namespace
}  // namespace parcyl::cli
