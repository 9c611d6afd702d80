/*
 * Checks that Ext arithmetic and StoreDouble throw EInvalidOp, EZeroDivide or EOverflow when an
 * operation itself makes an infinity or NaN, and not when one is already an operand or when a
 * result underflows. It also checks that StoreDouble rounds to the nearest double, that Ext steps
 * keep the extended range, and the error texts. OutcomeOf turns the thrown kind into an Outcome,
 * so each table row names the expected outcome next to its operation.
 */
#include "parcyl/number/checked_ext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

#include "parcyl/number/errors.h"

namespace parcyl {
namespace {

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr Extended kLargest = std::numeric_limits<Extended>::max();
constexpr Extended kNan = std::numeric_limits<Extended>::quiet_NaN();

enum class Outcome { kValue, kInvalid, kZeroDivide, kOverflow };

// Only the three math errors are caught. Any other exception leaves the test and fails it, and a
// normal return counts as kValue.
Outcome OutcomeOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const EInvalidOp&) {
    return Outcome::kInvalid;
  } catch (const EZeroDivide&) {
    return Outcome::kZeroDivide;
  } catch (const EOverflow&) {
    return Outcome::kOverflow;
  }
  return Outcome::kValue;
}

struct OperationCase {
  const char* name;
  std::function<void()> operation;
  Outcome outcome;
};

// Rows are grouped by cause. "inf/0" and "nan*10" stay kValue because the special value came in as
// an operand, and "min*min" and storing 1e-400 show that underflow is never reported.
TEST(CheckedExt, ErrorsComeFromTheResultOfEachOperation) {
  const OperationCase cases[] = {
      {"0/0", [] { Ext(0) / Ext(0); }, Outcome::kInvalid},
      {"-0/0", [] { Ext(-0.0L) / Ext(0); }, Outcome::kInvalid},
      {"inf-inf", [] { Ext(kInf) - Ext(kInf); }, Outcome::kInvalid},
      {"inf+-inf", [] { Ext(kInf) + Ext(-kInf); }, Outcome::kInvalid},
      {"0*inf", [] { Ext(0) * Ext(kInf); }, Outcome::kInvalid},
      {"inf/inf", [] { Ext(kInf) / Ext(-kInf); }, Outcome::kInvalid},
      {"1/0", [] { Ext(1) / Ext(0); }, Outcome::kZeroDivide},
      {"-5/-0", [] { Ext(-5) / Ext(-0.0L); }, Outcome::kZeroDivide},
      {"denormal/0", [] { Ext(LDBL_MIN / 8) / Ext(0); }, Outcome::kZeroDivide},
      {"max*2", [] { Ext(kLargest) * Ext(2); }, Outcome::kOverflow},
      {"max+max", [] { Ext(kLargest) + Ext(kLargest); }, Outcome::kOverflow},
      {"-max-max", [] { Ext(-kLargest) - Ext(kLargest); }, Outcome::kOverflow},
      {"max/0.5", [] { Ext(kLargest) / Ext(0.5L); }, Outcome::kOverflow},
      {"store 1e400", [] { StoreDouble(Ext(1e400L)); }, Outcome::kOverflow},
      {"store -1e309", [] { StoreDouble(Ext(-1e309L)); }, Outcome::kOverflow},
      // No error: infinities and NaNs that are operands already, underflow.
      {"inf/0", [] { Ext(kInf) / Ext(0); }, Outcome::kValue},
      {"inf*10", [] { Ext(-kInf) * Ext(10); }, Outcome::kValue},
      {"nan*10", [] { Ext(kNan) * Ext(10); }, Outcome::kValue},
      {"nan/0", [] { Ext(kNan) / Ext(0); }, Outcome::kValue},
      {"1/inf", [] { Ext(1) / Ext(kInf); }, Outcome::kValue},
      {"min*min", [] { Ext(LDBL_MIN) * Ext(LDBL_MIN); }, Outcome::kValue},
      {"store inf", [] { StoreDouble(Ext(kInf)); }, Outcome::kValue},
      {"store nan", [] { StoreDouble(Ext(kNan)); }, Outcome::kValue},
      {"store 1e-400", [] { StoreDouble(Ext(1e-400L)); }, Outcome::kValue},
      {"store DBL_MAX", [] { StoreDouble(Ext(DBL_MAX)); }, Outcome::kValue},
  };
  // The row's name goes with each failure, so one bad row does not hide the others.
  for (const auto& c : cases) EXPECT_EQ(OutcomeOf(c.operation), c.outcome) << c.name;
}

TEST(CheckedExt, StoreRoundsToTheNearestDouble) {
  EXPECT_EQ(StoreDouble(Ext(1) / Ext(3)), 1.0 / 3.0);
  // 1e-320 is below DBL_MIN but still has a subnormal double, so it is stored rather than flushed.
  EXPECT_EQ(StoreDouble(Ext(1e-320L)), 1e-320);  // subnormal
  // 1e-400 is below the smallest subnormal and rounds to zero with no error, matching the "store
  // 1e-400" row above.
  EXPECT_EQ(StoreDouble(Ext(1e-400L)), 0);
  // Just above DBL_MAX but rounding down to it is no overflow.
  EXPECT_EQ(StoreDouble(Ext(static_cast<Extended>(DBL_MAX) * (1 + 0x1p-60L))), DBL_MAX);
}

TEST(CheckedExt, ArithmeticIsExtendedWithEachStepRounded) {
  // 1e308 * 10 overflows a double but not an extended; storing it does.
  const Ext big = Ext(1e308L) * Ext(10);
  // 1e309 fits in Extended, so the product is finite and equals the native long double result.
  EXPECT_EQ(big.value(), 1e308L * 10);
  // Dividing by 100 brings 1e309 back to 1e307, which a double can hold, so storing does not
  // throw.
  EXPECT_EQ(StoreDouble(big / Ext(100)), static_cast<double>(1e308L * 10 / 100));
}

// EOverflow is reachable as an EMathError through the Exception base, while EConvertError is not.
// A catch of EMathError therefore lets conversion errors through.
TEST(Errors, MessagesAndKinds) {
  EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation");
  EXPECT_EQ(EZeroDivide().Message(), "Floating point division by zero");
  EXPECT_EQ(EOverflow().Message(), "Floating point overflow");
  const EOverflow overflow;
  const Exception& base = overflow;
  EXPECT_NE(dynamic_cast<const EMathError*>(&base), nullptr);
  const EConvertError convert("x");
  const Exception& base2 = convert;
  EXPECT_EQ(dynamic_cast<const EMathError*>(&base2), nullptr);
}

// The rule, checked case by case: a last character whose code is above '.' gets a full stop. This
// covers letters, digits, '/', ':', '?' and the bytes of Cyrillic text. '.' itself and the
// characters below it ('!', ',', '-', ')', the quote, space) get none, and an empty message stays
// empty.
TEST(Errors, DialogTextAddsAFullStopAfterCharactersAboveIt) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
      {"Done.", "Done."},
      {"", ""},
      {"Wow!", "Wow!"},
      {"a,", "a,"},
      {"a-", "a-"},
      {"(a)", "(a)"},
      {"'a'", "'a'"},
      {"a ", "a "},
      {"path/", "path/."},
      {"a:", "a:."},
      {"a?", "a?."},
      {"7", "7."},
      {"Ошибка", "Ошибка."},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorDialogText(c.message), c.shown) << c.message;
}

}  // namespace
}  // namespace parcyl
