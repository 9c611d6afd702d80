/*
 * Gives the system locale's decimal point, from Qt's locale data, as UTF-8 text.
 */
#include "parcyl/locale/system_decimal_symbol.h"

#include <QLocale>

namespace parcyl {

std::optional<std::string> SystemDecimalSymbol() {
  // Always holds a value, so a caller's fallback for a missing setting is never taken from here.
  return QLocale::system().decimalPoint().toStdString();
}

}  // namespace parcyl
