/*
 * Formats the numbers, labels and captions the drawings write, each in two forms: a localized
 * QString for the pages and SVG, and a plain ASCII std::string with a decimal point for DXF. Both
 * number formatters round to a fixed count of decimals, then drop trailing zeros and turn "-0"
 * into "0". The label builders put the kind's symbol in front of such a number, and
 * RoundUpToScaleSeries picks a scale or magnification step.
 */
#include "drawing_texts.h"

#include <charconv>
#include <cmath>

namespace parcyl::drawing::detail {
namespace {

// The symbol of each dimension, in its text.
const char* Symbol(DimensionKind kind) {
  switch (kind) {
    case DimensionKind::kAperture: return "D";
    case DimensionKind::kDepth: return "H";
    case DimensionKind::kFocalLength: return "F";
    case DimensionKind::kDipoleHeight: return "h";
    case DimensionKind::kScreenWidth: return "b";
    case DimensionKind::kScreenSpacing: return "s";
    case DimensionKind::kCornerSide: return "L";
    case DimensionKind::kCornerSpacing: return "s";
    case DimensionKind::kCornerAngle: return "alpha";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

}  // namespace

QString LocaleNumber(const QLocale& locale, double value, int decimals) {
  // Works on a copy, so the caller's locale keeps its options while grouping is turned off here:
  // 1000 gives "1000", not "1 000".
  QLocale plain = locale;
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  QString text = plain.toString(value, 'f', decimals);
  // Zeros are stripped only when decimals were asked for; with 0 decimals, the integer's own zeros
  // (as in 1000) must stay.
  if (decimals > 0) {
    const QString mark = plain.decimalPoint();
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(mark)) text.chop(mark.size());
  }
  // A small negative value such as −0.001 at 2 decimals rounds to "-0.00", which is stripped to
  // "-0"; this line makes it "0".
  if (text == plain.negativeSign() + plain.zeroDigit()) text = plain.zeroDigit();
  return text;
}

std::string PlainNumber(double value, int decimals) {
  char text[48];
  // Fixed notation at the requested precision: 90.0 at 1 decimal gives "90.0", which becomes "90"
  // after stripping.
  char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
  if (decimals > 0) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  std::string s(text, end);
  return s == "-0" ? "0" : s;
}

QString FocusLabel(const QLocale& locale, double focal_length_mm) {
  return QStringLiteral("F = %1 мм").arg(LocaleNumber(locale, focal_length_mm, 2));
}

QString DimensionText(const QLocale& locale, DimensionKind kind, double value) {
  if (kind == DimensionKind::kCornerAngle) return QStringLiteral("α = %1°").arg(LocaleNumber(locale, value, 1));
  return QStringLiteral("%1 = %2 мм").arg(QLatin1String(Symbol(kind)), LocaleNumber(locale, value, 2));
}

std::string DimensionTextAscii(DimensionKind kind, double value) {
  if (kind == DimensionKind::kCornerAngle) return std::string(Symbol(kind)) + " = " + PlainNumber(value, 1) + " deg";
  return std::string(Symbol(kind)) + " = " + PlainNumber(value, 2) + " mm";
}

double RoundUpToScaleSeries(double value) {
  // Starts at the power of ten at or below `value`: 180 gives decade 100, and steps 100 and 200
  // are tried, so 200 is returned. For 6, no step of 1 to 5 reaches it, so the loop moves on to
  // 10.
  double decade = std::pow(10.0, std::floor(std::log10(value)));
  for (;; decade *= 10) {
    for (const double step : {1.0, 2.0, 2.5, 4.0, 5.0}) {
      // The tolerance lets a value a rounding error above a step, such as 2.5000000000001, still
      // take 2.5 instead of 4.
      if (step * decade >= value * (1 - 1e-12)) return step * decade;
    }
  }
}

QString DetailCaption(const QLocale& locale, double magnification) {
  return QStringLiteral("Облучатель, увеличение ×%1").arg(LocaleNumber(locale, magnification, 1));
}

std::string DetailCaptionAscii(double magnification) {
  return "Feed, enlarged x" + PlainNumber(magnification, 1);
}

}  // namespace parcyl::drawing::detail
