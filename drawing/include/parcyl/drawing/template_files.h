// The rib template as the bytes of its files: the tiled PDF, one 1:1 SVG
// sheet, and a DXF for a cutter. Each is made whole in memory, so that the
// front ends write it through the one writer (parcyl/files/whole_file.h),
// whole or not at all, under any name the system takes, and so that no
// scratch file is ever left behind.
//
//   const auto drawing = MakeRibDrawing({{1000, 2000, 1296, 4000.0 / 11, 171.875}, 2, 30});
//   const auto& d = std::get<RibDrawing>(drawing);
//   const auto pdf = TemplatePdf(d, Paper::A4, QLocale(QLocale::Russian));  // QByteArray or why not
//   const QByteArray svg = RibSvg(d, QLocale(QLocale::Russian));
//   const auto dxf = RibDxf(d);
#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <variant>

#include "parcyl/drawing/rib_drawing.h"
#include "parcyl/drawing/template_pages.h"

namespace parcyl::drawing {

// A file that could not be made, in the system's or the painter's words.
struct RenderFailure {
  QString reason;
};

// The overview and the tiles (template_pages.h) on `paper` with 10 mm margins.
std::variant<QByteArray, TooManyPages, RenderFailure> TemplatePdf(const RibDrawing& drawing, Paper paper,
                                                                  const QLocale& locale);

// One sheet at 1:1: width and height in mm and a viewBox in mm, the bounds of
// the drawing. <g id="cut"> holds the outline as one closed <polygon> (black),
// <g id="marks"> the axis, the rim line, the crosses of the vertex and the
// focus and the focus's label (blue). Y runs downwards: the sheet's point
// (X, Y) is the model's (X + left, top − Y).
QByteArray RibSvg(const RibDrawing& drawing, const QLocale& locale);

// DXF (AutoCAD 2000 format, by dxflib) in model coordinates, millimetres
// ($INSUNITS 4): layer CUT holds the outline as one closed LWPOLYLINE,
// layer MARKS the axis, the rim line and the crosses as LINEs and the label
// "F = 363.64 mm" as TEXT (plain ASCII with a decimal point: a cutter's
// software reads no locale). dxflib writes only to a named file, so it
// writes into a file in memory (memfd_create), which nothing outlives.
std::variant<QByteArray, RenderFailure> RibDxf(const RibDrawing& drawing);

}  // namespace parcyl::drawing
