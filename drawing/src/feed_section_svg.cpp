// The section's SVG sheet, written with QXmlStreamWriter as the rib's is
// (rib_svg.cpp says why not QSvgGenerator).
#include <QXmlStreamWriter>

#include "drawing_texts.h"
#include "file_starts.h"
#include "feed_section_style.h"
#include "parcyl/drawing/feed_section_files.h"

namespace parcyl::drawing {
namespace {

using detail::Mm;

// Writes the section's elements into an open SVG at 1:1 in millimetres. It holds references to the
// writer and the section, so both must outlive it, and each Begin needs its End.
class SectionSheet {
 public:
  SectionSheet(QXmlStreamWriter& xml, const FeedSection& s) : xml_(xml), s_(s) {}

  // X shifts the bounds' left edge to 0. Y flips, since SVG's y runs down: with top_mm = 300, a
  // point at y = 250 lands at 50.
  double X(const ModelPoint& p) const { return p.x_mm - s_.bounds.left_mm; }
  double Y(const ModelPoint& p) const { return s_.bounds.top_mm - p.y_mm; }

  // A group of `id` drawn with `pen` (its width in model mm: the sheet is 1:1).
  void Begin(const char* id, const detail::SectionPen& pen) {
    xml_.writeStartElement(QStringLiteral("g"));
    xml_.writeAttribute(QStringLiteral("id"), QLatin1String(id));
    xml_.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    xml_.writeAttribute(QStringLiteral("stroke"), pen.colour.name());
    xml_.writeAttribute(QStringLiteral("stroke-width"), Mm(pen.width_mm));
    // Dashes are three text heights long with one-height gaps: a 5 mm text height gives 15 mm
    // dashes and 5 mm gaps.
    if (pen.dashed) xml_.writeAttribute(QStringLiteral("stroke-dasharray"), Mm(3 * s_.text_height_mm) + QLatin1Char(' ') + Mm(s_.text_height_mm));
  }
  void End() { xml_.writeEndElement(); }

  void Line(const ModelLine& l) {
    xml_.writeEmptyElement(QStringLiteral("line"));
    xml_.writeAttribute(QStringLiteral("x1"), Mm(X(l.from)));
    xml_.writeAttribute(QStringLiteral("y1"), Mm(Y(l.from)));
    xml_.writeAttribute(QStringLiteral("x2"), Mm(X(l.to)));
    xml_.writeAttribute(QStringLiteral("y2"), Mm(Y(l.to)));
  }

  void Polyline(const std::vector<ModelPoint>& points) {
    QString list;
    for (const ModelPoint& p : points) {
      if (!list.isEmpty()) list += QLatin1Char(' ');
      list += Mm(X(p)) + QLatin1Char(',') + Mm(Y(p));
    }
    xml_.writeEmptyElement(QStringLiteral("polyline"));
    xml_.writeAttribute(QStringLiteral("points"), list);
  }

  void Circle(ModelPoint centre, double radius, bool filled) {
    xml_.writeEmptyElement(QStringLiteral("circle"));
    xml_.writeAttribute(QStringLiteral("cx"), Mm(X(centre)));
    xml_.writeAttribute(QStringLiteral("cy"), Mm(Y(centre)));
    xml_.writeAttribute(QStringLiteral("r"), Mm(radius));
    // Only a filled circle overrides the group's fill of none, and always with the feed colour,
    // whatever pen the group has.
    if (filled) xml_.writeAttribute(QStringLiteral("fill"), detail::kFeedPen.colour.name());
  }

  void Text(const ModelText& t, const QString& text) {
    xml_.writeStartElement(QStringLiteral("text"));
    xml_.writeAttribute(QStringLiteral("x"), Mm(X(t.at)));
    xml_.writeAttribute(QStringLiteral("y"), Mm(Y(t.at)));
    // Any anchor other than start or centre is written as end.
    xml_.writeAttribute(QStringLiteral("text-anchor"), t.anchor == TextAnchor::kStart    ? QStringLiteral("start")
                                                       : t.anchor == TextAnchor::kCentre ? QStringLiteral("middle")
                                                                                         : QStringLiteral("end"));
    xml_.writeCharacters(text);
    xml_.writeEndElement();
  }

 private:
  QXmlStreamWriter& xml_;
  const FeedSection& s_;
};

}  // namespace

QByteArray FeedSectionSvg(const FeedSection& s, const QLocale& locale) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  // The viewBox is the bounds in millimetres, so every coordinate below is model millimetres
  // passed through X and Y.
  detail::StartSvgSheet(xml, s.bounds, QStringLiteral("Сечение рефлектора и облучателя 1:1"));

  SectionSheet sheet(xml, s);
  sheet.Begin("reflector", detail::kReflectorPen);
  sheet.Polyline(s.profile);
  sheet.End();
  sheet.Begin("axes", detail::kAxesPen);
  sheet.Line(s.axis);
  sheet.Line(s.aperture);
  const double c = s.cross_half_mm;
  sheet.Line({{-c, s.focus.y_mm}, {c, s.focus.y_mm}});
  sheet.Line({{0, s.focus.y_mm - c}, {0, s.focus.y_mm + c}});
  sheet.End();
  sheet.Begin("feed", detail::kFeedPen);
  // The mark uses dipole_mark_radius_mm, not the dipole_radius_mm the DXF circle uses.
  sheet.Circle(s.dipole, s.dipole_mark_radius_mm, true);
  for (const auto& conductor : s.conductors) sheet.Polyline(conductor);
  sheet.End();
  if (s.detail) {
    // The detail reuses the feed pen, so it matches the feed's colour and width.
    sheet.Begin("detail", detail::kFeedPen);
    sheet.Circle(s.detail->dipole, s.detail->dipole_mark_radius_mm, true);
    for (const auto& conductor : s.detail->conductors) sheet.Polyline(conductor);
    const ModelPoint f = s.detail->focus;
    sheet.Line({{-c, f.y_mm}, {c, f.y_mm}});
    sheet.Line({{0, f.y_mm - c}, {0, f.y_mm + c}});
    // The caption needs its own group: the detail group's fill of none and its stroke would
    // otherwise leave the text as an outline.
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#000000"));
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
    xml.writeAttribute(QStringLiteral("font-size"), Mm(s.text_height_mm / 0.72));
    xml.writeAttribute(QStringLiteral("font-family"), QStringLiteral("DejaVu Sans, sans-serif"));
    sheet.Text(s.detail->caption, detail::DetailCaption(locale, s.detail->magnification));
    xml.writeEndElement();
    sheet.End();
  }
  sheet.Begin("struts", detail::kStrutPen);
  for (const ModelLine& strut : s.struts) sheet.Line(strut);
  sheet.End();
  sheet.Begin("rays", detail::kRayPen);
  for (const auto& ray : s.rays) sheet.Polyline(ray);
  sheet.End();
  // This group also carries the font attributes, which the dimension texts inherit from it.
  sheet.Begin("dimensions", detail::kDimensionPen);
  // The font size is the em; capitals are about 0.72 of it.
  xml.writeAttribute(QStringLiteral("font-size"), Mm(s.text_height_mm / 0.72));
  xml.writeAttribute(QStringLiteral("font-family"), QStringLiteral("DejaVu Sans, sans-serif"));
  for (const Dimension& d : s.dimensions) {
    for (const ModelLine& l : d.lines) sheet.Line(l);
    for (const ModelLine& l : d.arrows) sheet.Line(l);
  }
  // Texts are written after all lines in a nested group. It fills them in the dimension colour
  // with no stroke, overriding the outer group's fill of none.
  xml.writeStartElement(QStringLiteral("g"));
  xml.writeAttribute(QStringLiteral("fill"), detail::kDimensionPen.colour.name());
  xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
  for (const Dimension& d : s.dimensions) sheet.Text(d.text, detail::DimensionText(locale, d.kind, d.value));
  xml.writeEndElement();
  sheet.End();

  // Closes the svg element StartSvgSheet opened.
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

}  // namespace parcyl::drawing
