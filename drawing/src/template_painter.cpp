// Paints the overview page and the tiles of a template plan.
//
// Every drawing call works in millimetres; one transform per page takes them
// to the device's pixels, so the same code serves a PDF at 1200 dpi and a
// printer at its own resolution. Texts are set with the transform reset and
// a pixel size worked out from their height in millimetres, so that no scale
// touches the font twice.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "drawing_texts.h"
#include "page_canvas.h"
#include "parcyl/design/geometry.h"
#include "parcyl/drawing/template_pages.h"

namespace parcyl::drawing {
namespace {

using detail::PageCanvas;

const QColor kCutColour(0, 0, 0);
const QColor kMarkColour(0, 70, 200);
const QColor kGuideColour(200, 0, 120);  // alignment marks and the seams
const QColor kTextColour(0, 0, 0);
const QColor kGridColour(120, 120, 120);

constexpr double kCutPenMm = 0.35;
constexpr double kMarkPenMm = 0.25;
constexpr double kGuidePenMm = 0.2;
constexpr double kTextMm = 3.5;     // letter height of the page texts
constexpr double kBarHeightMm = 1.5;
constexpr double kAlignmentSpacingMm = 50;  // between the crosses along a seam
constexpr double kAlignmentRadiusMm = 3;

QTransform ModelToSheet(const RibDrawing& d) {
  return QTransform(1, 0, 0, -1, -d.bounds.left_mm, d.bounds.top_mm);
}

QPointF At(const ModelPoint& p) { return {p.x_mm, p.y_mm}; }

// The rib in model coordinates under the current transform. `pen_scale`
// keeps the pens at their printed width on a reduced drawing; the focus's
// label is `label_mm` high on paper whatever the scale.
void DrawRib(PageCanvas& canvas, const RibDrawing& d, const QLocale& locale, double pen_scale, double label_mm) {
  QPainter& p = canvas.painter();
  QPainterPath outline;
  outline.moveTo(At(d.cut.front()));
  for (std::size_t i = 1; i < d.cut.size(); ++i) outline.lineTo(At(d.cut[i]));
  outline.closeSubpath();
  canvas.SetPen(kCutColour, kCutPenMm * pen_scale);
  p.drawPath(outline);

  canvas.SetPen(kMarkColour, kMarkPenMm * pen_scale);
  p.drawLine(At(d.axis.from), At(d.axis.to));
  p.drawLine(At(d.rim_line.from), At(d.rim_line.to));
  const double c = d.cross_half_mm;
  for (const ModelPoint& centre : {d.vertex, d.focus}) {
    p.drawLine(QPointF(centre.x_mm - c, centre.y_mm), QPointF(centre.x_mm + c, centre.y_mm));
    p.drawLine(QPointF(centre.x_mm, centre.y_mm - c), QPointF(centre.x_mm, centre.y_mm + c));
  }
  canvas.Text(At(d.focus_label), detail::FocusLabel(locale, d.inputs.reflector.focal_length_mm), label_mm,
              kMarkColour);
}

// Crosses in a circle along the middle of every overlap strip, at the same
// sheet positions on both tiles that share it, and one where four tiles
// meet. Along a seam they keep clear of the crossing strips, where they
// would crowd the corner's own cross. Sheet coordinates.
void DrawAlignmentMarks(PageCanvas& canvas, const TemplatePlan& plan, const QRectF& tile) {
  QPainter& p = canvas.painter();
  canvas.SetPen(kGuideColour, kGuidePenMm);
  const double radius = kAlignmentRadiusMm;
  const auto cross = [&](double x, double y) {
    if (!tile.adjusted(-radius, -radius, radius, radius).contains(x, y)) return;
    p.drawEllipse(QPointF(x, y), radius, radius);
    p.drawLine(QPointF(x - radius - 1, y), QPointF(x + radius + 1, y));
    p.drawLine(QPointF(x, y - radius - 1), QPointF(x, y + radius + 1));
  };
  const double half = kTileOverlapMm / 2;
  // The middles of the strips between columns and between rows.
  std::vector<double> seam_x, seam_y;
  for (int c = 1; c < plan.columns; ++c) seam_x.push_back(plan.TileRect(0, c).left() + half);
  for (int row = 1; row < plan.rows; ++row) seam_y.push_back(plan.TileRect(row, 0).top() + half);
  const auto clear_of = [&](const std::vector<double>& seams, double v) {
    return std::none_of(seams.begin(), seams.end(),
                        [&](double seam) { return std::abs(v - seam) < half + 2 * radius; });
  };
  const double s = kAlignmentSpacingMm;
  const double width = plan.TileRect(0, plan.columns - 1).right();
  const double height = plan.TileRect(plan.rows - 1, 0).bottom();
  for (const double x : seam_x) {
    for (double y = s / 2; y < height; y += s) {
      if (clear_of(seam_y, y)) cross(x, y);
    }
    for (const double y : seam_y) cross(x, y);
  }
  for (const double y : seam_y) {
    for (double x = s / 2; x < width; x += s) {
      if (clear_of(seam_x, x)) cross(x, y);
    }
  }
  // Where this tile's neighbours begin: lay the next sheet up to this line.
  canvas.SetPen(kGuideColour, kGuidePenMm, Qt::DashLine);
  for (int c = 1; c < plan.columns; ++c) {
    const double x = plan.TileRect(0, c).left();
    if (x > tile.left() && x < tile.right()) p.drawLine(QPointF(x, tile.top()), QPointF(x, tile.bottom()));
  }
  for (int row = 1; row < plan.rows; ++row) {
    const double y = plan.TileRect(row, 0).top();
    if (y > tile.top() && y < tile.bottom()) p.drawLine(QPointF(tile.left(), y), QPointF(tile.right(), y));
  }
}

// A solid bar `length` long under the tile, with its caption after it.
void DrawBar(PageCanvas& canvas, double top, double length, const QString& caption) {
  QPainter& p = canvas.painter();
  p.fillRect(QRectF(0, top, length, kBarHeightMm), kCutColour);
  canvas.Text(QPointF(length + 3, top + kBarHeightMm), caption, 3, kTextColour);
}

void PaintTile(PageCanvas& canvas, const RibDrawing& d, const TemplatePlan& plan, int row, int column,
               const QLocale& locale) {
  QPainter& p = canvas.painter();
  const QRectF tile = plan.TileRect(row, column);
  const QTransform sheet_to_device = QTransform::fromTranslate(-tile.left(), -tile.top()) * canvas.PageToDevice();

  p.save();
  p.setTransform(sheet_to_device);
  p.setClipRect(tile);
  p.setTransform(ModelToSheet(d) * sheet_to_device);
  DrawRib(canvas, d, locale, 1, d.label_height_mm);
  p.setTransform(sheet_to_device);
  DrawAlignmentMarks(canvas, plan, tile);
  p.restore();

  // The footer, in page millimetres.
  p.setTransform(canvas.PageToDevice());
  const double top = plan.tile_mm.height();
  const int number = row * plan.columns + column + 1;
  canvas.Text(QPointF(0, top + 4.5),
              QStringLiteral("Лист %1 из %2, ряд %3, столбец %4")
                  .arg(number).arg(plan.Tiles()).arg(row + 1).arg(column + 1),
              kTextMm, kTextColour);
  DrawBar(canvas, top + 6.5, 100, QStringLiteral("Масштаб 100 мм"));
  if (plan.inch_bar) {
    DrawBar(canvas, top + 10.5, 4 * 25.4,
            QStringLiteral("4 дюйма (%1 мм)").arg(detail::LocaleNumber(locale, 4 * 25.4, 1)));
  }
}

void PaintOverview(PageCanvas& canvas, const RibDrawing& d, const TemplatePlan& plan, const QLocale& locale) {
  QPainter& p = canvas.painter();
  p.setTransform(canvas.PageToDevice());
  const design::ReflectorInputs& r = d.inputs.reflector;
  const auto n = [&locale](double v, int decimals = 2) { return detail::LocaleNumber(locale, v, decimals); };
  const auto figures = design::ComputeFigures(r);
  const auto& fig = std::get<design::ReflectorFigures>(figures);  // MakeRibDrawing checked the inputs

  const QString lines[] = {
      QStringLiteral("Шаблон ребра рефлектора в натуральную величину — обзор"),
      QStringLiteral("D = %1 мм, W = %2 мм, f = %3 МГц").arg(n(r.aperture_mm), n(r.width_mm), n(r.frequency_mhz, 3)),
      QStringLiteral("F = %1 мм, H = %2 мм, t = %3 мм, b = %4 мм")
          .arg(n(r.focal_length_mm), n(r.depth_mm), n(d.inputs.thickness_mm), n(d.inputs.rib_depth_mm)),
      QStringLiteral("Развертка листа %1 мм, угол раскрыва %2°")
          .arg(n(fig.developed_width_mm), n(fig.rim_angle_deg, 1)),
      QStringLiteral("Листов шаблона: %1 (рядов: %2, столбцов: %3), бумага %4, %5, наложение %6 мм")
          .arg(plan.Tiles()).arg(plan.rows).arg(plan.columns)
          .arg(plan.layout.pageSize().name(),
               plan.layout.orientation() == QPageLayout::Landscape ? QStringLiteral("альбомная")
                                                                    : QStringLiteral("книжная"),
               n(kTileOverlapMm)),
      QStringLiteral("Внимание: печатать в масштабе 100 %, без подгонки под размер страницы; на каждом листе "
                     "проверьте линейкой полосу «Масштаб 100 мм». Листы складывать по меткам совмещения, "
                     "край следующего листа — по штриховой линии."),
  };
  double y = 0;
  for (const QString& line : lines) {
    y += canvas.Paragraph(QPointF(0, y), plan.printable_mm.width(), line, &line == &lines[0] ? 4.5 : kTextMm,
                          kTextColour);
    y += 1;
  }

  // The whole drawing and its tile grid, which may reach past it, scaled to
  // the rest of the page, centred.
  const double top = y + 2;
  const QSizeF room(plan.printable_mm.width(), plan.printable_mm.height() - top);
  const QRectF grid = plan.TileRect(0, 0).united(plan.TileRect(plan.rows - 1, plan.columns - 1));
  const QSizeF shown = grid.united(QRectF(QPointF(0, 0), plan.sheet_mm)).size();
  const double scale = std::min(room.width() / shown.width(), room.height() / shown.height());
  const QPointF origin((room.width() - scale * shown.width()) / 2, top);
  const QTransform sheet_to_device =
      QTransform::fromScale(scale, scale) * QTransform::fromTranslate(origin.x(), origin.y()) * canvas.PageToDevice();

  p.setTransform(ModelToSheet(d) * sheet_to_device);
  DrawRib(canvas, d, locale, 1 / scale, 3);

  p.setTransform(sheet_to_device);
  canvas.SetPen(kGridColour, 0.2 / scale, Qt::DashLine);
  for (int row = 0; row < plan.rows; ++row) {
    for (int column = 0; column < plan.columns; ++column) {
      const QRectF tile = plan.TileRect(row, column);
      p.drawRect(tile);
      canvas.Text(tile.center() + QPointF(0, 1.5 / scale), QString::number(row * plan.columns + column + 1), 3,
                  kGridColour, PageCanvas::Anchor::Centre);
    }
  }
}

}  // namespace

bool PaintTemplate(QPagedPaintDevice& device, const RibDrawing& drawing, const TemplatePlan& plan,
                   const QLocale& locale) {
  if (!device.setPageLayout(plan.layout)) return false;
  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  PageCanvas canvas(painter, device.logicalDpiX() / 25.4);
  PaintOverview(canvas, drawing, plan, locale);
  for (int row = 0; row < plan.rows; ++row) {
    for (int column = 0; column < plan.columns; ++column) {
      device.newPage();
      painter.resetTransform();
      PaintTile(canvas, drawing, plan, row, column, locale);
    }
  }
  return painter.end();
}

}  // namespace parcyl::drawing
