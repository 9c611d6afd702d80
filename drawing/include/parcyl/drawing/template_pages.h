// The 1:1 rib template on paper: an overview page, then the rib in tiles.
//
// Each tile prints a part of the drawing at full size in the page's paint
// rectangle (inside the margins), above a footer with its label ("Лист 2 из
// 6, ряд 1, столбец 2") and a 100 mm scale bar (Letter and Legal also get a
// 4-inch bar). Neighbouring tiles share a 10 mm strip, marked with
// alignment crosses drawn on both, and a dashed line where the neighbour's
// part begins. Portrait or landscape, whichever needs fewer pages (on a tie,
// the one shaped like the drawing). The overview comes first: the whole rib scaled to fit, the
// tile grid with the tiles' numbers, the figures D, W, f, F, H, t, b and the
// request to print at 100 %.
//
// The same code paints a PDF (template_files.h) and a printer:
//
//   QPrinter printer;                      // the window's, after its dialog
//   auto plan = PlanTemplate(drawing, printer.pageLayout());
//   if (const auto* p = std::get_if<TemplatePlan>(&plan))
//     PaintTemplate(printer, drawing, *p, QLocale(QLocale::Russian));
//
// There the paper and the margins are the printer's; PaintTemplate sets the
// chosen orientation on the device.
//
// Worked example: D = 1000, F = 4000/11, t = 2, b = 30 on A4 (10 mm margins):
// the drawing is 1012.3 × 427.6 mm. Landscape tiles show 277 × 179 mm of it
// (190 less the 11 mm footer), 4 columns × 3 rows; portrait ones 190 × 266,
// 6 columns × 2 rows: 12 tiles either way, so landscape, the shape of the
// drawing; 13 pages with the overview.
#pragma once

#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <string_view>
#include <variant>

#include "parcyl/drawing/rib_drawing.h"

namespace parcyl::drawing {

enum class Paper { A4, A3, Letter, Legal };

// Each paper's name in the command line and in design files, in the order
// of the enum.
struct PaperName {
  std::string_view name;
  Paper paper;
};
inline constexpr PaperName kPaperNames[] = {
    {"a4", Paper::A4}, {"a3", Paper::A3}, {"letter", Paper::Letter}, {"legal", Paper::Legal}};

// "a3" → Paper::A3; none for a name not in kPaperNames.
constexpr std::optional<Paper> PaperNamed(std::string_view name) {
  for (const PaperName& entry : kPaperNames) {
    if (entry.name == name) return entry.paper;
  }
  return std::nullopt;
}

// Paper::A3 → "a3".
constexpr std::string_view NameOfPaper(Paper paper) {
  for (const PaperName& entry : kPaperNames) {
    if (entry.paper == paper) return entry.name;
  }
  return kPaperNames[0].name;
}

inline constexpr double kPageMarginMm = 10;
inline constexpr double kTileOverlapMm = 10;
inline constexpr int kMaxTemplatePages = 400;  // the overview included

// The paper in portrait with 10 mm margins all round.
QPageLayout TemplatePageLayout(Paper paper);

struct TemplatePlan {
  QPageLayout layout;   // the chosen orientation; paper and margins as given
  QSizeF printable_mm;  // the paint rectangle of a page
  QSizeF tile_mm;       // the part of it that shows the drawing (above the footer)
  double footer_mm;
  bool inch_bar;        // Letter and Legal: a 4-inch bar beside the 100 mm one
  QSizeF sheet_mm;      // the whole drawing at 1:1
  int rows;
  int columns;

  int Tiles() const { return rows * columns; }
  int Pages() const { return Tiles() + 1; }
  // Where tile (row, column), both from 0, lies on the sheet: millimetres
  // from the drawing's top-left corner, Y downwards.
  QRectF TileRect(int row, int column) const;
};

struct TooManyPages {
  int pages;  // of the better orientation, the overview included
  int limit;  // kMaxTemplatePages
};

// Tiles for the device's paper and margins (its page size and margins are
// read from `layout`; its orientation is chosen here).
std::variant<TemplatePlan, TooManyPages> PlanTemplate(const RibDrawing& drawing, const QPageLayout& layout);

// Paints every page on `device`, which must not be painted on yet: sets the
// plan's layout, then the overview and the tiles, one page each. Numbers in
// the texts follow `locale` (a decimal comma under Russian). False when the
// device cannot be painted on (QPainter::begin fails).
bool PaintTemplate(QPagedPaintDevice& device, const RibDrawing& drawing, const TemplatePlan& plan,
                   const QLocale& locale);

}  // namespace parcyl::drawing
