// The numbers and words the drawings write.
#pragma once

#include <QLocale>
#include <QString>
#include <string>

#include "parcyl/drawing/feed_section.h"

namespace parcyl::drawing::detail {

// `value` with at most `decimals` decimals, trailing zeros dropped and no
// group separators: 363.636 → "363,64" (Russian), "363.64" (English);
// 1000 → "1000".
QString LocaleNumber(const QLocale& locale, double value, int decimals);

// The same with a point under every locale, by std::to_chars: for the
// files a cutter's or a CAD program's software reads.
std::string PlainNumber(double value, int decimals);

// "F = 363,64 мм": the focus's distance from the vertex.
QString FocusLabel(const QLocale& locale, double focal_length_mm);

// A dimension's text: "b = 105,63 мм", "α = 90°"; and as plain ASCII for
// DXF: "b = 105.63 mm", "alpha = 90 deg".
QString DimensionText(const QLocale& locale, DimensionKind kind, double value);
std::string DimensionTextAscii(DimensionKind kind, double value);

// The smallest number of the series 1, 2, 2.5, 4, 5 × 10^k not below
// `value` (> 0): the drawings' scales and magnifications.
double RoundUpToScaleSeries(double value);

// "Облучатель, увеличение ×5"; "Feed, enlarged x5" for DXF.
QString DetailCaption(const QLocale& locale, double magnification);
std::string DetailCaptionAscii(double magnification);

}  // namespace parcyl::drawing::detail
