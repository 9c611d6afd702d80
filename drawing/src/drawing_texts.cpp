#include "drawing_texts.h"

namespace parcyl::drawing::detail {

QString LocaleNumber(const QLocale& locale, double value, int decimals) {
  QLocale plain = locale;
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  QString text = plain.toString(value, 'f', decimals);
  if (decimals > 0) {
    const QString mark = plain.decimalPoint();
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(mark)) text.chop(mark.size());
  }
  if (text == plain.negativeSign() + plain.zeroDigit()) text = plain.zeroDigit();
  return text;
}

QString FocusLabel(const QLocale& locale, double focal_length_mm) {
  return QStringLiteral("F = %1 мм").arg(LocaleNumber(locale, focal_length_mm, 2));
}

}  // namespace parcyl::drawing::detail
