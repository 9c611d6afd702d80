// The SVG sheet, written with QXmlStreamWriter: QSvgGenerator can name no
// groups and sizes its sheet in pixels, so it cannot give the 1:1 file with
// <g id="cut"> and <g id="marks"> this has to be.
#include <QXmlStreamWriter>

#include "drawing_texts.h"
#include "file_starts.h"
#include "parcyl/drawing/template_files.h"

namespace parcyl::drawing {
namespace {

using detail::Mm;

// Turns model millimetres (y up from the vertex) into sheet millimetres (y down from the top of
// `bounds`). It holds references, so it must not outlive `xml` or the drawing.
class SheetWriter {
 public:
  SheetWriter(QXmlStreamWriter& xml, const RibDrawing& d) : xml_(xml), d_(d) {}

  double X(const ModelPoint& p) const { return p.x_mm - d_.bounds.left_mm; }
  // The y axis is flipped: with top_mm 520, a model point at y 100 lands 420 mm down the sheet.
  double Y(const ModelPoint& p) const { return d_.bounds.top_mm - p.y_mm; }

  void Line(ModelPoint a, ModelPoint b) {
    xml_.writeEmptyElement(QStringLiteral("line"));
    xml_.writeAttribute(QStringLiteral("x1"), Mm(X(a)));
    xml_.writeAttribute(QStringLiteral("y1"), Mm(Y(a)));
    xml_.writeAttribute(QStringLiteral("x2"), Mm(X(b)));
    xml_.writeAttribute(QStringLiteral("y2"), Mm(Y(b)));
  }

  void Cross(ModelPoint c) {
    const double h = d_.cross_half_mm;
    Line({c.x_mm - h, c.y_mm}, {c.x_mm + h, c.y_mm});
    Line({c.x_mm, c.y_mm - h}, {c.x_mm, c.y_mm + h});
  }

  // The list takes the form "x,y x,y …", with about 20 characters reserved per point. An SVG
  // polygon closes itself, so the cut's last point joins its first.
  void Polygon(const std::vector<ModelPoint>& points) {
    QString list;
    list.reserve(static_cast<qsizetype>(points.size() * 20));
    for (const ModelPoint& p : points) {
      if (!list.isEmpty()) list += QLatin1Char(' ');
      list += Mm(X(p));
      list += QLatin1Char(',');
      list += Mm(Y(p));
    }
    xml_.writeEmptyElement(QStringLiteral("polygon"));
    xml_.writeAttribute(QStringLiteral("points"), list);
  }

 private:
  QXmlStreamWriter& xml_;
  const RibDrawing& d_;
};

}  // namespace

// StartSvgSheet opens the sheet with `bounds` as its size. After it, the cut group and the marks
// group are written in turn, and the final end element closes what StartSvgSheet left open.
QByteArray RibSvg(const RibDrawing& d, const QLocale& locale) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  detail::StartSvgSheet(xml, d.bounds, QStringLiteral("Шаблон ребра рефлектора 1:1"));

  SheetWriter sheet(xml, d);
  // Black, 0.35 mm stroke, no fill: the outline to cut along.
  xml.writeStartElement(QStringLiteral("g"));
  xml.writeAttribute(QStringLiteral("id"), QStringLiteral("cut"));
  xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
  xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#000000"));
  xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("0.35"));
  sheet.Polygon(d.cut);
  xml.writeEndElement();

  // Blue, 0.25 mm stroke, matching the DXF layer MARKS.
  xml.writeStartElement(QStringLiteral("g"));
  xml.writeAttribute(QStringLiteral("id"), QStringLiteral("marks"));
  xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
  xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#0046c8"));
  xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("0.25"));
  sheet.Line(d.axis.from, d.axis.to);
  sheet.Line(d.rim_line.from, d.rim_line.to);
  sheet.Cross(d.vertex);
  sheet.Cross(d.focus);
  xml.writeStartElement(QStringLiteral("text"));
  // SVG places the text's baseline start at x, y, the same point as in the DXF.
  xml.writeAttribute(QStringLiteral("x"), Mm(sheet.X(d.focus_label)));
  xml.writeAttribute(QStringLiteral("y"), Mm(sheet.Y(d.focus_label)));
  // The font size is the em; capitals are about 0.72 of it.
  xml.writeAttribute(QStringLiteral("font-size"), Mm(d.label_height_mm / 0.72));
  xml.writeAttribute(QStringLiteral("font-family"), QStringLiteral("DejaVu Sans, sans-serif"));
  xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#0046c8"));
  xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
  // Unlike the DXF's fixed "F = … mm", the number here follows the given locale.
  xml.writeCharacters(detail::FocusLabel(locale, d.inputs.reflector.focal_length_mm));
  xml.writeEndElement();
  xml.writeEndElement();

  // Closes the element StartSvgSheet opened; the document ends once all the opened elements are
  // closed.
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

}  // namespace parcyl::drawing
