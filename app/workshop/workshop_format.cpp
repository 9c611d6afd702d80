#include "workshop_format.h"

#include <algorithm>
#include <cmath>

namespace parcyl::workshop {
namespace {

QLocale WithoutGroupSeparators(QLocale locale) {
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  return locale;
}

}  // namespace

WorkshopFormat::WorkshopFormat() : WorkshopFormat(QLocale()) {}

WorkshopFormat::WorkshopFormat(QLocale locale) : locale_(WithoutGroupSeparators(std::move(locale))) {}

QString WorkshopFormat::Fixed(double value, int decimals) const {
  // A value that rounds to zero shows as "0,0", not "-0,0": a sign there
  // would tell the builder of a side that is not there.
  const QString text = locale_.toString(value, 'f', decimals);
  if (text.startsWith(locale_.negativeSign()) && locale_.toDouble(text) == 0) {
    return text.mid(locale_.negativeSign().size());
  }
  return text;
}

QString WorkshopFormat::Millimetres(double mm) const { return Length(mm) + QStringLiteral(" мм"); }

QString WorkshopFormat::Degrees(double degrees) const { return Fixed(degrees, 1) + QStringLiteral("°"); }

QString WorkshopFormat::Decibels(double db) const { return Fixed(db, 1) + QStringLiteral(" дБ"); }

QString WorkshopFormat::Percent(double ratio) const { return Fixed(100 * ratio, 1) + QStringLiteral(" %"); }

// Six significant digits, but every digit of a whole number below 10⁹:
// 1000000 reads better as itself than as 1E+06.
QString WorkshopFormat::Value(double value) const {
  const double magnitude = std::abs(value);
  const int integer_digits =
      magnitude >= 1 && magnitude < 1e9 ? static_cast<int>(std::log10(magnitude)) + 1 : 0;
  return locale_.toString(value, 'g', std::max(6, integer_digits));
}

}  // namespace parcyl::workshop
