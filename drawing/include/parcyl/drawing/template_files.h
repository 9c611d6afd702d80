// The rib template written to files: the tiled PDF, one 1:1 SVG sheet, and
// a DXF for a cutter. Each file is written completely or not at all (a
// temporary file beside it, renamed over it at the end); a path that cannot
// be written is a failure with the system's reason, never a success.
//
//   const auto drawing = MakeRibDrawing({{1000, 2000, 1296, 4000.0 / 11, 171.875}, 2, 30});
//   const auto& d = std::get<RibDrawing>(drawing);
//   if (auto failure = WriteTemplatePdf("rib.pdf", d, Paper::A4, QLocale(QLocale::Russian))) …
//   if (auto failure = WriteRibSvg("rib.svg", d, QLocale(QLocale::Russian))) …
//   if (auto failure = WriteRibDxf("rib.dxf", d)) …
#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <optional>
#include <variant>

#include "parcyl/drawing/rib_drawing.h"
#include "parcyl/drawing/template_pages.h"

namespace parcyl::drawing {

struct WriteFailure {
  QString path;
  QString reason;  // the system's words, e.g. "Permission denied"
};

using TemplateFailure = std::variant<TooManyPages, WriteFailure>;

// The overview and the tiles (template_pages.h) on `paper` with 10 mm margins.
std::optional<TemplateFailure> WriteTemplatePdf(const QString& path, const RibDrawing& drawing, Paper paper,
                                                const QLocale& locale);

// One sheet at 1:1: width and height in mm and a viewBox in mm, the bounds of
// the drawing. <g id="cut"> holds the outline as one closed <polygon> (black),
// <g id="marks"> the axis, the rim line, the crosses of the vertex and the
// focus and the focus's label (blue). Y runs downwards: the sheet's point
// (X, Y) is the model's (X + left, top − Y).
QByteArray RibSvg(const RibDrawing& drawing, const QLocale& locale);
std::optional<WriteFailure> WriteRibSvg(const QString& path, const RibDrawing& drawing, const QLocale& locale);

// DXF (AutoCAD 2000 format, by dxflib) in model coordinates, millimetres
// ($INSUNITS 4): layer CUT holds the outline as one closed LWPOLYLINE,
// layer MARKS the axis, the rim line and the crosses as LINEs and the label
// "F = 363.64 mm" as TEXT (plain ASCII with a decimal point: a cutter's
// software reads no locale).
std::optional<WriteFailure> WriteRibDxf(const QString& path, const RibDrawing& drawing);

}  // namespace parcyl::drawing
