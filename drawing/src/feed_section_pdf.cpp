// The section on one page: the construction in words, then the drawing at
// a scale of the usual series.
#include <QPainterPath>
#include <QPdfWriter>
#include <array>
#include <cmath>

#include "drawing_texts.h"
#include "file_starts.h"
#include "feed_section_style.h"
#include "page_canvas.h"
#include "parcyl/drawing/feed_section_files.h"

namespace parcyl::drawing {
namespace {

using detail::PageCanvas;

constexpr double kTitleMm = 4.5;
constexpr double kTextMm = 3;
constexpr double kFooterMm = 8;
const QColor kTextColour(0, 0, 0);

// Builds the page's text, one paragraph per entry, the first being the title that Paint sets
// larger. Numbers go through the locale with two decimals unless a count is given: three for the
// frequency and one for the corner angle.
QStringList Description(const FeedSection& s, const QLocale& locale) {
  const auto n = [&locale](double v, int decimals = 2) { return detail::LocaleNumber(locale, v, decimals); };
  const design::ReflectorInputs& r = s.inputs.feed.reflector;
  const design::FeedConstruction& c = s.built;
  QStringList lines;
  lines << QStringLiteral("Сечение рефлектора и облучателя");
  // The wavelength comes from the built construction, the other five values straight from the
  // reflector inputs.
  lines << QStringLiteral("D = %1 мм, W = %2 мм, f = %3 МГц (λ = %4 мм), F = %5 мм, H = %6 мм")
               .arg(n(r.aperture_mm), n(r.width_mm), n(r.frequency_mhz, 3), n(c.wavelength_mm), n(r.focal_length_mm),
                    n(r.depth_mm));
  const auto& feed = s.inputs.feed.feed;
  // Only a screen or a corner feed gets its geometry described; any other feed alternative is
  // described as a bare row of dipoles.
  if (const auto* screen = std::get_if<design::ScreenFeed>(&feed)) {
    lines << QStringLiteral("Облучатель: диполи на расстоянии s = %1 мм перед полосой-экраном шириной b = %2 мм и "
                            "длиной %3 мм")
                 .arg(n(screen->spacing_mm), n(screen->width_mm), n(c.conductor_length_mm));
  } else if (const auto* corner = std::get_if<design::CornerFeed>(&feed)) {
    lines << QStringLiteral("Облучатель: диполи на расстоянии s = %1 мм от вершины уголкового отражателя "
                            "α = %2°, стороны L = %3 мм, длина %4 мм")
                 .arg(n(corner->spacing_mm), n(corner->angle_deg, 1), n(corner->side_mm), n(c.conductor_length_mm));
  } else {
    lines << QStringLiteral("Облучатель: ряд диполей без экрана");
  }
  // The first arg fills %1 with the integer count; the five-value arg then fills the lowest
  // remaining markers, %2 to %6.
  lines << QStringLiteral("Диполи: %1 шт. длиной %2 мм из проводника диаметром %3 мм, шаг %4 мм, центры крайних "
                          "в %5 мм от торцов, зазор между концами соседних %6 мм")
               .arg(c.dipole_count)
               .arg(n(c.dipole_length_mm), n(c.diameter_mm), n(c.spacing_mm), n(c.first_centre_mm), n(c.end_gap_mm));
  const double x = s.inputs.feed.phase_centre_mm;
  // The sign of phase_centre_mm picks the wording. Positive puts the phase centre behind the
  // dipoles, negative in front with the sign dropped (−12 reads as 12 mm in front), and zero on
  // them.
  const QString where = x > 0   ? QStringLiteral("в %1 мм за ними").arg(n(x))
                        : x < 0 ? QStringLiteral("в %1 мм перед ними").arg(n(-x))
                                : QStringLiteral("на них");
  lines << QStringLiteral("Фазовый центр на фокальной линии, F = %1 мм над вершиной; диполи на высоте h = %2 мм "
                          "(фазовый центр %3). Длина диполя — оценка, подогнать по резонансу.")
               .arg(n(c.phase_centre_above_vertex_mm), n(c.dipoles_above_vertex_mm), where);
  const StrutMount m = s.inputs.struts;
  // A kNone mount shows no struts whatever strut_count says; a zero count with any mount also
  // gives the no-struts line.
  const int count = m == StrutMount::kNone ? 0 : s.inputs.strut_count;
  const QString from = m == StrutMount::kFromRims ? QStringLiteral("от краёв рефлектора") : QStringLiteral("от вершины");
  lines << (count == 0 ? QStringLiteral("Стойки не показаны")
                       : QStringLiteral("Стойки в сечении: %1, %2 к облучателю").arg(count).arg(from));
  return lines;
}

// Pen widths are paper millimetres but are applied under the model transform, which shrinks by
// 1/n, so the width is multiplied by n. For example, 0.5 mm at 1:10 is stroked 5 model mm wide and
// prints 0.5 mm.
void SetPen(PageCanvas& canvas, const detail::SectionPen& pen, double denominator) {
  canvas.SetPen(pen.colour, pen.width_mm * denominator, pen.dashed ? Qt::DashLine : Qt::SolidLine);
}

QPointF At(const ModelPoint& p) { return {p.x_mm, p.y_mm}; }

// Needs at least one point, as the path starts at front().
void Polyline(QPainter& p, const std::vector<ModelPoint>& points) {
  QPainterPath path;
  path.moveTo(At(points.front()));
  for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(At(points[i]));
  p.drawPath(path);
}

bool Paint(QPdfWriter& writer, const FeedSection& s, const QLocale& locale, Paper paper) {
  QPageLayout layout = TemplatePageLayout(paper);
  layout.setOrientation(QPageLayout::Landscape);
  if (!writer.setPageLayout(layout)) return false;
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  // Device pixels per millimetre; at the 1200 dpi PdfBytes sets, that is about 47.2.
  PageCanvas canvas(painter, writer.logicalDpiX() / 25.4);
  const QSizeF page = layout.paintRect(QPageLayout::Millimeter).size();

  painter.setTransform(canvas.PageToDevice());
  double y = 0;
  const QStringList lines = Description(s, locale);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Each paragraph's height plus a 1 mm gap moves y down, so the next one starts below it.
    y += canvas.Paragraph(QPointF(0, y), page.width(), lines[i], i == 0 ? kTitleMm : kTextMm, kTextColour) + 1;
  }

  // The drawing below the words, above the footer, centred.
  const double top = y + 3;
  // The drawing's room is the page less the words, a 3 mm gap and the footer.
  const QSizeF room(page.width(), page.height() - top - kFooterMm);
  const double fit = std::min(room.width() / s.bounds.Width(), room.height() / s.bounds.Height());
  // n is the scale denominator. 1/fit is the smallest one that fits, rounded up to the next value
  // of the series so the drawing still fits, and kept at least 1 so a small section is drawn 1:1
  // rather than enlarged.
  const double n = std::max(1.0, detail::RoundUpToScaleSeries(1 / fit));  // never enlarged
  const QPointF origin((room.width() - s.bounds.Width() / n) / 2, top);
  // Model y points up and page y down, hence −1/n. The translation sends the bounds' top-left
  // corner to origin, and PageToDevice then turns page millimetres into pixels.
  const QTransform model_to_device = QTransform(1 / n, 0, 0, -1 / n, origin.x() - s.bounds.left_mm / n,
                                                origin.y() + s.bounds.top_mm / n) *
                                     canvas.PageToDevice();
  painter.setTransform(model_to_device);
  // Rays go first so the reflector, axes and feed are painted over them.
  SetPen(canvas, detail::kRayPen, n);
  for (const auto& ray : s.rays) Polyline(painter, ray);
  SetPen(canvas, detail::kReflectorPen, n);
  Polyline(painter, s.profile);
  SetPen(canvas, detail::kAxesPen, n);
  painter.drawLine(At(s.axis.from), At(s.axis.to));
  painter.drawLine(At(s.aperture.from), At(s.aperture.to));
  const double c = s.cross_half_mm;
  painter.drawLine(QPointF(-c, s.focus.y_mm), QPointF(c, s.focus.y_mm));
  painter.drawLine(QPointF(0, s.focus.y_mm - c), QPointF(0, s.focus.y_mm + c));
  SetPen(canvas, detail::kStrutPen, n);
  for (const ModelLine& strut : s.struts) painter.drawLine(At(strut.from), At(strut.to));
  SetPen(canvas, detail::kFeedPen, n);
  for (const auto& conductor : s.conductors) Polyline(painter, conductor);
  // SetPen clears the brush, so the fill is set again just for the dipole mark.
  painter.setBrush(detail::kFeedPen.colour);
  painter.drawEllipse(At(s.dipole), s.dipole_mark_radius_mm, s.dipole_mark_radius_mm);
  if (s.detail) {
    const FeedDetail& detail = *s.detail;
    SetPen(canvas, detail::kAxesPen, n);
    painter.drawLine(QPointF(-c, detail.focus.y_mm), QPointF(c, detail.focus.y_mm));
    painter.drawLine(QPointF(0, detail.focus.y_mm - c), QPointF(0, detail.focus.y_mm + c));
    SetPen(canvas, detail::kFeedPen, n);
    for (const auto& conductor : detail.conductors) Polyline(painter, conductor);
    painter.setBrush(detail::kFeedPen.colour);
    painter.drawEllipse(At(detail.dipole), detail.dipole_mark_radius_mm, detail.dipole_mark_radius_mm);
    // Text sizes the font from page millimetres and ignores the model transform, so the
    // model-space height is divided by n.
    canvas.Text(At(detail.caption.at), detail::DetailCaption(locale, detail.magnification), s.text_height_mm / n,
                kTextColour, PageCanvas::Anchor::Centre);
  }
  SetPen(canvas, detail::kDimensionPen, n);
  for (const Dimension& d : s.dimensions) {
    for (const ModelLine& l : d.lines) painter.drawLine(At(l.from), At(l.to));
    for (const ModelLine& l : d.arrows) painter.drawLine(At(l.from), At(l.to));
  }
  // Texts come in a second pass, after every dimension line, so no line is painted across a text.
  for (const Dimension& d : s.dimensions) {
    const PageCanvas::Anchor anchor = d.text.anchor == TextAnchor::kStart    ? PageCanvas::Anchor::Start
                                      : d.text.anchor == TextAnchor::kCentre ? PageCanvas::Anchor::Centre
                                                                             : PageCanvas::Anchor::End;
    canvas.Text(At(d.text.at), detail::DimensionText(locale, d.kind, d.value), s.text_height_mm / n,
                detail::kDimensionPen.colour, anchor);
  }

  // The footer goes back to page millimetres, 2 mm above the page's bottom edge.
  painter.setTransform(canvas.PageToDevice());
  canvas.Text(QPointF(0, page.height() - 2),
              QStringLiteral("Масштаб 1:%1").arg(detail::LocaleNumber(locale, n, 1)), kTextMm, kTextColour);
  return painter.end();
}

}  // namespace

std::variant<QByteArray, RenderFailure> FeedSectionPdf(const FeedSection& section, Paper paper,
                                                       const QLocale& locale) {
  auto bytes = detail::PdfBytes(QStringLiteral("Сечение рефлектора и облучателя"),
                                [&](QPdfWriter& writer) { return Paint(writer, section, locale, paper); });
  // PdfBytes gives no bytes when Paint returns false: a rejected layout, a painter that would not
  // begin, or a failed end.
  if (!bytes) return RenderFailure{QStringLiteral("the PDF could not be painted")};
  return *std::move(bytes);
}

}  // namespace parcyl::drawing
