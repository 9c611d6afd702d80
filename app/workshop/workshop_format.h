// How the workshop window writes its numbers: in the user's locale (a
// decimal comma under Russian settings), without group separators, lengths
// to 0.1 mm and angles to 0.1°.
//
//   WorkshopFormat format(QLocale(QLocale::Russian));
//   format.Millimetres(1073.96)  -> "1074,0 мм"
//   format.Degrees(69.02)        -> "69,0°"
//   format.Fixed(0.93219, 3)     -> "0,932"
//   format.Value(1e6)            -> "1000000" (any magnitude, for messages)
//   format.Value(1e200)          -> "1E+200"
#pragma once

#include <QLocale>
#include <QString>

namespace parcyl::workshop {

class WorkshopFormat {
 public:
  // The locale of the program's user: QLocale(), read when it is made.
  WorkshopFormat();
  explicit WorkshopFormat(QLocale locale);

  const QLocale& Locale() const { return locale_; }

  QString Fixed(double value, int decimals) const;
  // 0.1 mm, without and with the unit.
  QString Length(double mm) const { return Fixed(mm, 1); }
  QString Millimetres(double mm) const;
  QString Degrees(double degrees) const;
  QString Decibels(double db) const;
  QString Percent(double ratio) const;
  // Six significant digits (whole numbers below 10⁹ in full), in the
  // locale; for the values a message quotes.
  QString Value(double value) const;

 private:
  QLocale locale_;
};

}  // namespace parcyl::workshop
