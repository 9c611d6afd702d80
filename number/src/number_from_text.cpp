#include "parcyl/number/number_from_text.h"

#include <cstdint>
#include <string>

#include "parcyl/number/decimal_mark.h"
#include "parcyl/number/errors.h"
#include "parcyl/number/exact_scale.h"
#include "parcyl/number/extended_layout.h"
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
  void SkipSpaces() {
    while (Take(' ')) {
    }
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The mantissa v := v * 10 + digit. While v stays below 2^64 every step is
// exact in the 64-bit significand, so those steps are taken in an integer;
// the steps after that are rounded one by one, as the rule says, on the
// significand and exponent (positive_extended.h), until v passes the
// largest extended value and is infinite for good.
// "12345678901234567890" never leaves the integer; "123456789012345678901"
// takes its last step rounded.
class Mantissa {
 public:
  void Append(int digit) {
    if (!rounded_) {
      if (exact_ <= kExactLimit) {
        exact_ = exact_ * 10 + static_cast<unsigned>(digit);
        return;
      }
      value_ = PositiveOfInteger(exact_);
      rounded_ = true;
    }
    if (infinite_) return;
    value_ = RoundedTimesTenPlusDigit(value_, static_cast<unsigned>(digit));
    // v only grows, and v * 10 past the largest value is infinity (rounding
    // to nearest), which + digit keeps.
    infinite_ = value_.exponent > kHighestNormalExponent;
  }
  bool Exact() const { return !rounded_; }
  bool Infinite() const { return infinite_; }
  bool Zero() const { return !rounded_ && exact_ == 0; }
  std::uint64_t ExactValue() const { return exact_; }
  // A finite, nonzero v.
  PositiveExtended Value() const { return rounded_ ? value_ : PositiveOfInteger(exact_); }

 private:
  // Up to this, v * 10 + 9 still fits in 64 bits.
  static constexpr std::uint64_t kExactLimit = (UINT64_MAX - 9) / 10;
  std::uint64_t exact_ = 0;
  bool rounded_ = false;
  bool infinite_ = false;
  PositiveExtended value_;
};

Extended Negated(Extended magnitude) {
  const ExtendedBits bits = BitsOf(magnitude);
  return ExtendedFromBits(static_cast<std::uint16_t>(bits.sign_exponent ^ kExtendedSignBit), bits.significand);
}

}  // namespace

Extended NumberFromText(std::string_view text) {
  // Integer arithmetic throughout: no floating-point setting is read or
  // loaded, and no exception flag is raised.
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
  for (int d; (d = in.TakeDigit()) >= 0;) mantissa.Append(d);
  std::int64_t fraction_digits = 0;
  if (in.Take(mark)) {
    for (int d; (d = in.TakeDigit()) >= 0; ++fraction_digits) mantissa.Append(d);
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
  //    (exact_scale.h).
  const std::int64_t scale = exponent - fraction_digits;
  Extended magnitude = 0;
  if (mantissa.Exact() && scale >= -kExactScaleLimit && scale <= kExactScaleLimit) {
    magnitude = *ExactScale(mantissa.ExactValue(), static_cast<int>(scale));
  } else if (mantissa.Infinite()) {
    // 6. A mantissa that overflowed is refused even when the scale would
    //    bring it to zero.
    ThrowNotANumber(text);
  } else if (!mantissa.Zero()) {
    // 7. Otherwise the tables; a scaled value beyond the extended range is
    //    refused. Zero scales to zero.
    magnitude = ScalePowerOfTen(mantissa.Value(),
                                scale <= kScaleToZeroExponent ? kScaleToZeroExponent : static_cast<int>(scale));
    // Read from the bits: a comparison on the unit would raise the
    // denormal flag for a denormal result.
    if (BitsOf(magnitude).BiasedExponent() == kExtendedExponentMask) ThrowNotANumber(text);
  }
  return negative ? Negated(magnitude) : magnitude;
}

}  // namespace parcyl
