// Tiling: the sheet's size, the page counts and the orientation chosen, the
// overlaps, and the refusal past 400 pages.
#include "parcyl/drawing/template_pages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "drawing_fixture.h"
#include "parcyl/drawing/template_files.h"

namespace parcyl::drawing {
namespace {

using test::Rib;

// The drawing of D = 1000, t = 2, b = 30: across, the outline's edges at
// ±(500 + 2·0.6875/√(1 + 0.6875²)) = ±501.133 and a 5 mm border; along the
// axis, from 5 mm below the axis's start (10 mm below the back line at
// −32) to 5 mm above its end (F + 12, past the focus cross).
TEST(RibDrawing, SheetSizeOfTheWorkedExample) {
  const RibDrawing d = Rib(1000);
  EXPECT_NEAR(d.bounds.Width(), 2 * (500 + 2 * 0.6875 / std::sqrt(1 + 0.6875 * 0.6875)) + 10, 1e-9);
  EXPECT_NEAR(d.bounds.bottom_mm, -32 - 10 - 5, 1e-12);
  EXPECT_NEAR(d.bounds.top_mm, 4000.0 / 11 + 12 + 5, 1e-9);
  EXPECT_NEAR(d.bounds.Height(), 427.636, 5e-4);
}

// Printable areas with 10 mm margins: A4 190 × 277, A3 277 × 400, Letter
// 195.9 × 259.4, Legal 195.9 × 335.6; less the footer (11 mm, 15 with the
// inch bar) for the drawing, and 10 mm of overlap between tiles. For
// D = 1000 (1012.3 × 427.6 mm): on A4 portrait 6 columns × 2 rows and
// landscape 4 × 3 tie at 12, and the drawing is wide: landscape. On Letter
// portrait 6 × 2 beats landscape 5 × 3.
TEST(PlanTemplate, PagesAndOrientation) {
  struct Case {
    double d;
    Paper paper;
    QPageLayout::Orientation orientation;
    int rows, columns;
  };
  const Case cases[] = {
      {150, Paper::A4, QPageLayout::Landscape, 1, 1},     {1000, Paper::A4, QPageLayout::Landscape, 3, 4},
      {1000, Paper::A3, QPageLayout::Landscape, 2, 3},    {1000, Paper::Letter, QPageLayout::Portrait, 2, 6},
      {3000, Paper::A4, QPageLayout::Landscape, 7, 12},   {3000, Paper::Legal, QPageLayout::Portrait, 4, 17},
      {10000, Paper::A3, QPageLayout::Portrait, 10, 38},  // 381 pages: still allowed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "D=" << c.d << " paper " << static_cast<int>(c.paper));
    const RibDrawing d = Rib(c.d);
    const auto planned = PlanTemplate(d, TemplatePageLayout(c.paper));
    const auto* plan = std::get_if<TemplatePlan>(&planned);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->layout.orientation(), c.orientation);
    EXPECT_EQ(plan->rows, c.rows);
    EXPECT_EQ(plan->columns, c.columns);
    EXPECT_EQ(plan->Pages(), c.rows * c.columns + 1);
    EXPECT_EQ(plan->inch_bar, c.paper == Paper::Letter || c.paper == Paper::Legal);

    // The tiles cover the sheet, and one column or row fewer would not.
    const QRectF last = plan->TileRect(c.rows - 1, c.columns - 1);
    EXPECT_GE(last.right(), d.bounds.Width());
    EXPECT_GE(last.bottom(), d.bounds.Height());
    if (c.columns > 1) {
      EXPECT_LT(plan->TileRect(0, c.columns - 2).right(), d.bounds.Width());
    }
    if (c.rows > 1) {
      EXPECT_LT(plan->TileRect(c.rows - 2, 0).bottom(), d.bounds.Height());
    }
    // Neighbours overlap by 10 mm.
    if (c.columns > 1) {
      EXPECT_NEAR(plan->TileRect(0, 0).right() - plan->TileRect(0, 1).left(), kTileOverlapMm, 1e-9);
    }
    if (c.rows > 1) {
      EXPECT_NEAR(plan->TileRect(0, 0).bottom() - plan->TileRect(1, 0).top(), kTileOverlapMm, 1e-9);
    }
  }
}

// A printer's own margins set the printable area.
TEST(PlanTemplate, TakesThePaperAndMarginsOfTheDevice) {
  const QPageLayout printer(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 6, 7, 8),
                            QPageLayout::Millimeter);
  const auto plan = std::get<TemplatePlan>(PlanTemplate(Rib(150), printer));
  EXPECT_EQ(plan.layout.orientation(), QPageLayout::Landscape);
  EXPECT_NEAR(plan.printable_mm.width(), 297 - 5 - 7, 1e-6);
  EXPECT_NEAR(plan.printable_mm.height(), 210 - 6 - 8, 1e-6);
  EXPECT_NEAR(plan.tile_mm.height(), plan.printable_mm.height() - plan.footer_mm, 1e-9);
}

// D = 10 m on A4 needs 22 × 38 tiles at best: 837 pages.
class TooLarge : public test::DrawingTest {};

TEST_F(TooLarge, RefusedPastFourHundredPages) {
  const RibDrawing d = Rib(10000);
  const auto planned = PlanTemplate(d, TemplatePageLayout(Paper::A4));
  const auto* refused = std::get_if<TooManyPages>(&planned);
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->pages, 837);
  EXPECT_EQ(refused->limit, kMaxTemplatePages);

  const auto pdf = TemplatePdf(d, Paper::A4, QLocale(QLocale::Russian));
  ASSERT_TRUE(std::holds_alternative<TooManyPages>(pdf));
  EXPECT_EQ(std::get<TooManyPages>(pdf).pages, 837);
}

}  // namespace
}  // namespace parcyl::drawing
