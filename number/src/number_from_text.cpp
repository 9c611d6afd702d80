#include "parcyl/number/number_from_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "digit_run.h"
#include "parcyl/number/decimal_mark.h"
#include "parcyl/number/errors.h"
#include "parcyl/number/exact_scale.h"
#include "parcyl/number/extended_layout.h"
#include "parcyl/number/fpu_env.h"
#include "parcyl/number/positive_extended.h"
#include "parcyl/number/scale_power_of_ten.h"

namespace parcyl {
namespace {

[[noreturn]] void ThrowNotANumber(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 40);
  message += '\'';
  message += text;
  message += "' is not a valid floating point value";
  throw EConvertError(std::move(message));
}

// Walks the text once; every character is looked at at most once, so the
// work is linear in the length whatever the text holds.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  std::size_t Position() const { return pos_; }
  bool Take(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  // The digit under the cursor, taken; -1 when there is none.
  int TakeDigit() {
    if (AtEnd()) return -1;
    const char c = text_[pos_];
    if (c < '0' || c > '9') return -1;
    ++pos_;
    return c - '0';
  }
  // The characters from the cursor on, for a reader that takes a run of
  // them and moves the cursor past it.
  const char* Here() const { return text_.data() + pos_; }
  const char* End() const { return text_.data() + text_.size(); }
  void MoveTo(const char* p) { pos_ = static_cast<std::size_t>(p - text_.data()); }
  void SkipSpaces() {
    while (Take(' ')) {
    }
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The mantissa v := v * 10 + digit. While v stays below 2^64 every step is
// exact in the 64-bit significand, so those steps are taken in an integer,
// eight digits at a time where they fit; the steps after that are rounded
// one by one, as the rule says, on the significand and exponent
// (positive_extended.h), until v passes the largest extended value and is
// infinite for good. "12345678901234567890" never leaves the integer;
// "123456789012345678901" takes its last step rounded.
class Mantissa {
 public:
  // Takes the run of digits that starts at p, in one pass, and returns
  // where it ends.
  const char* Append(const char* p, const char* const end) {
    if (!rounded_) {
      while (end - p >= 8 && exact_ <= kEightDigitsLimit) {
        const std::uint64_t word = LoadEightCharacters(p);
        if (!AllDigits(word)) break;
        exact_ = exact_ * 100'000'000 + EightDigitsValue(word);
        p += 8;
      }
      for (; p != end; ++p) {
        const auto digit = static_cast<unsigned>(*p - '0');
        if (digit > 9) return p;
        if (exact_ > kExactLimit) break;
        exact_ = exact_ * 10 + digit;
      }
      if (p == end) return p;
      value_ = PositiveOfInteger(exact_);
      rounded_ = true;
    }
    // While a unit of v * 10 is below 32 the digit may still count...
    for (; p != end && value_.exponent < 5; ++p) {
      const auto digit = static_cast<unsigned>(*p - '0');
      if (digit > 9) return p;
      if (!infinite_) {
        value_ = RoundedTimesTenPlusDigit(value_, digit);
        infinite_ = value_.exponent > kHighestNormalExponent;
      }
    }
    // ...after that only the count of digits does: the run is measured
    // first, eight characters at a time, and then v * 10 is taken that many
    // times. v only grows, and v * 10 past the largest value is infinity
    // (rounding to nearest), which + digit keeps.
    const char* const run = p;
    while (end - p >= 8 && AllDigits(LoadEightCharacters(p))) p += 8;
    while (p != end && static_cast<unsigned>(*p - '0') <= 9) ++p;
    for (std::ptrdiff_t steps = p - run; steps > 0 && !infinite_; --steps) {
      value_ = RoundedTimesTen(value_);
      infinite_ = value_.exponent > kHighestNormalExponent;
    }
    return p;
  }
  bool Exact() const { return !rounded_; }
  bool Infinite() const { return infinite_; }
  bool Zero() const { return !rounded_ && exact_ == 0; }
  std::uint64_t ExactValue() const { return exact_; }
  // A finite, nonzero v.
  PositiveExtended Value() const { return rounded_ ? value_ : PositiveOfInteger(exact_); }

 private:
  // Up to this, v * 10 + 9 still fits in 64 bits, and v * 10^8 + 99999999.
  static constexpr std::uint64_t kExactLimit = (UINT64_MAX - 9) / 10;
  static constexpr std::uint64_t kEightDigitsLimit = (UINT64_MAX - 99'999'999) / 100'000'000;
  std::uint64_t exact_ = 0;
  bool rounded_ = false;
  bool infinite_ = false;
  PositiveExtended value_;
};

}  // namespace

Extended NumberFromText(std::string_view text) {
  // Integer arithmetic throughout: no floating-point setting is read or
  // loaded, and no exception flag is raised. The flags are still clear on
  // every way out, a caller's own included; inside a calculation run the
  // run's scope clears them at its end instead, and reading the two status
  // words costs a few nanoseconds when nothing is set.
  struct ClearFlagsOnExit {
    ~ClearFlagsOnExit() { ClearFpuExceptionFlagsOutsideScopes(); }
  } const clear_flags_on_exit;
  const char mark = DecimalMark();
  Cursor in(text);

  // 1. Leading spaces, then one optional sign with no space after it.
  in.SkipSpaces();
  bool negative = false;
  if (in.Take('-')) {
    negative = true;
  } else {
    in.Take('+');
  }

  // 2. Integer digits, then the mark and fraction digits, all into one
  //    mantissa v; each v * 10 and each + digit is rounded by itself.
  const std::size_t mantissa_start = in.Position();
  Mantissa mantissa;
  in.MoveTo(mantissa.Append(in.Here(), in.End()));
  std::int64_t fraction_digits = 0;
  if (in.Take(mark)) {
    const char* const fraction = in.Here();
    in.MoveTo(mantissa.Append(fraction, in.End()));
    fraction_digits = in.Here() - fraction;
  }
  // A lone mark is a valid zero; a text with neither digit nor mark is not.
  if (in.Position() == mantissa_start) ThrowNotANumber(text);

  // 3. The exponent: stops right after the digit that reaches 500, so that
  //    a longer exponent leaves a digit unread and fails in step 4.
  int exponent = 0;
  if (in.Take('E') || in.Take('e')) {
    bool exponent_negative = false;
    if (in.Take('-')) {
      exponent_negative = true;
    } else {
      in.Take('+');
    }
    for (int d; exponent < kExponentStop && (d = in.TakeDigit()) >= 0;) exponent = exponent * 10 + d;
    if (exponent_negative) exponent = -exponent;
  }

  // 4. Trailing spaces, and nothing else.
  in.SkipSpaces();
  if (!in.AtEnd()) ThrowNotANumber(text);

  // 5. A short mantissa with a small scale is one exactly rounded operation
  //    (exact_scale.h). The value is built as its bits and becomes an
  //    Extended once, at the end: on the x87 path every Extended passed on
  //    goes through memory.
  const std::int64_t scale = exponent - fraction_digits;
  ExtendedBits magnitude;  // zero
  if (mantissa.Exact() && scale >= -kExactScaleLimit && scale <= kExactScaleLimit) {
    if (!mantissa.Zero()) magnitude = BitsOfPositive(ExactScaleParts(mantissa.ExactValue(), static_cast<int>(scale)), false);
  } else if (mantissa.Infinite()) {
    // 6. A mantissa that overflowed is refused even when the scale would
    //    bring it to zero.
    ThrowNotANumber(text);
  } else if (!mantissa.Zero()) {
    // 7. Otherwise the tables; a scaled value beyond the extended range is
    //    refused. Zero scales to zero.
    magnitude = ScaledBits(mantissa.Value(),
                           scale <= kScaleToZeroExponent ? kScaleToZeroExponent : static_cast<int>(scale));
    if (magnitude.BiasedExponent() == kExtendedExponentMask) ThrowNotANumber(text);
  }
  if (negative) magnitude.sign_exponent |= kExtendedSignBit;
  return FromBits(magnitude);
}

}  // namespace parcyl
