// What every drawing's SVG sheet and PDF share, written once: the SVG's
// root element sized 1:1 in millimetres with its title, and a PDF painted
// into memory at 1200 dpi.
#pragma once

#include <QByteArray>
#include <QPdfWriter>
#include <QString>
#include <QXmlStreamWriter>
#include <functional>
#include <optional>

#include "parcyl/drawing/rib_drawing.h"

namespace parcyl::drawing::detail {

// Millimetres to 0.1 µm, trailing zeros dropped, always with a point.
QString Mm(double value);

// The document, the open <svg> element of `bounds`' size in mm with a
// viewBox in mm, and its <title>; the caller writes the groups and ends
// the element and the document.
void StartSvgSheet(QXmlStreamWriter& xml, const ModelBox& bounds, const QString& title);

// The PDF's bytes, or none when `paint` fails.
std::optional<QByteArray> PdfBytes(const QString& title, const std::function<bool(QPdfWriter&)>& paint);

}  // namespace parcyl::drawing::detail
