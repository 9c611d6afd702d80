// The numbers and words the drawings write.
#pragma once

#include <QLocale>
#include <QString>

namespace parcyl::drawing::detail {

// `value` with at most `decimals` decimals, trailing zeros dropped and no
// group separators: 363.636 → "363,64" (Russian), "363.64" (English);
// 1000 → "1000".
QString LocaleNumber(const QLocale& locale, double value, int decimals);

// "F = 363,64 мм": the focus's distance from the vertex.
QString FocusLabel(const QLocale& locale, double focal_length_mm);

}  // namespace parcyl::drawing::detail
