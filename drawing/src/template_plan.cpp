#include <QPageSize>
#include <algorithm>
#include <cmath>
#include <limits>

#include "parcyl/drawing/template_pages.h"

namespace parcyl::drawing {
namespace {

// The footer under each tile: the label, then the 100 mm bar, then the
// 4-inch bar where there is one (see template_painter.cpp).
constexpr double kFooterMm = 11;
constexpr double kInchFooterMm = 15;

// Tiles of `tile` millimetres, each overlapping the last by the overlap,
// to cover `length`.
double TilesFor(double length, double tile) {
  if (length <= tile) return 1;
  return 1 + std::ceil((length - tile) / (tile - kTileOverlapMm));
}

bool HasInchBar(const QPageLayout& layout) {
  const QPageSize::PageSizeId id = layout.pageSize().id();
  return id == QPageSize::Letter || id == QPageSize::Legal;
}

}  // namespace

QPageLayout TemplatePageLayout(Paper paper) {
  const QPageSize::PageSizeId ids[] = {QPageSize::A4, QPageSize::A3, QPageSize::Letter, QPageSize::Legal};
  const double m = kPageMarginMm;
  return QPageLayout(QPageSize(ids[static_cast<int>(paper)]), QPageLayout::Portrait, QMarginsF(m, m, m, m),
                     QPageLayout::Millimeter);
}

QRectF TemplatePlan::TileRect(int row, int column) const {
  return {column * (tile_mm.width() - kTileOverlapMm), row * (tile_mm.height() - kTileOverlapMm), tile_mm.width(),
          tile_mm.height()};
}

std::variant<TemplatePlan, TooManyPages> PlanTemplate(const RibDrawing& drawing, const QPageLayout& layout) {
  const bool inch = HasInchBar(layout);
  const double footer = inch ? kInchFooterMm : kFooterMm;
  const QSizeF sheet(drawing.bounds.Width(), drawing.bounds.Height());

  TemplatePlan best{};
  double best_pages = std::numeric_limits<double>::infinity();
  for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
    QPageLayout oriented = layout;
    oriented.setUnits(QPageLayout::Millimeter);
    oriented.setOrientation(orientation);
    const QSizeF printable = oriented.paintRect(QPageLayout::Millimeter).size();
    const QSizeF tile(printable.width(), printable.height() - footer);
    // A paper too small for the footer and an overlap has no tiles at all.
    if (tile.width() <= 2 * kTileOverlapMm || tile.height() <= 2 * kTileOverlapMm) continue;
    const double columns = TilesFor(sheet.width(), tile.width());
    const double rows = TilesFor(sheet.height(), tile.height());
    const double pages = rows * columns + 1;
    // On a tie, the orientation of the drawing itself: its overview is larger.
    const bool matches = (orientation == QPageLayout::Landscape) == (sheet.width() > sheet.height());
    if (pages < best_pages || (pages == best_pages && matches)) {
      best_pages = pages;
      best = {oriented, printable, tile, footer, inch, sheet, 0, 0};
      if (pages <= kMaxTemplatePages) {
        best.rows = static_cast<int>(rows);
        best.columns = static_cast<int>(columns);
      }
    }
  }
  if (!(best_pages <= kMaxTemplatePages)) {
    const double shown = std::min(best_pages, 2e9);
    return TooManyPages{static_cast<int>(shown), kMaxTemplatePages};
  }
  return best;
}

}  // namespace parcyl::drawing
