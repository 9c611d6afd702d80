// The PDF read by a real reader: poppler renders the tile at 300 dpi and
// the scale bar and the rib's rim-to-rim span are measured in pixels; its
// text layer gives the page texts.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>

#include "drawing_fixture.h"
#include "parcyl/design/rib_outline.h"
#include "parcyl/drawing/template_files.h"

namespace parcyl::drawing {
namespace {

constexpr int kDpi = 300;
constexpr double kMmPerPixel = 25.4 / kDpi;

bool Black(QRgb p) { return qRed(p) < 128 && qGreen(p) < 128 && qBlue(p) < 128; }

// The longest run of black pixels on any row in [top, bottom), in pixels,
// with the partly covered pixels at its ends counted by their darkness.
double LongestBlackRun(const QImage& image, int top, int bottom) {
  double longest = 0;
  for (int y = top; y < bottom; ++y) {
    int x = 0;
    while (x < image.width()) {
      if (!Black(image.pixel(x, y))) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < image.width() && Black(image.pixel(x, y))) ++x;
      double run = x - start;
      // Anti-aliased ends: the coverage of the neighbours.
      if (start > 0) run += 1 - qGray(image.pixel(start - 1, y)) / 255.0;
      if (x < image.width()) run += 1 - qGray(image.pixel(x, y)) / 255.0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

// The centres of the leftmost and rightmost black strokes in rows
// [top, bottom), which must cross nothing else black.
std::pair<double, double> OuterStrokeCentres(const QImage& image, int top, int bottom) {
  std::vector<bool> column(static_cast<std::size_t>(image.width()), false);
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Black(image.pixel(x, y))) column[static_cast<std::size_t>(x)] = true;
  int a = 0;
  while (a < image.width() && !column[static_cast<std::size_t>(a)]) ++a;
  int a_end = a;
  while (a_end < image.width() && column[static_cast<std::size_t>(a_end)]) ++a_end;
  int b = image.width() - 1;
  while (b > 0 && !column[static_cast<std::size_t>(b)]) --b;
  int b_start = b;
  while (b_start > 0 && column[static_cast<std::size_t>(b_start)]) --b_start;
  return {(a + a_end - 1) / 2.0, (b_start + 1 + b) / 2.0};
}

class PdfTemplate : public test::DrawingTest {
 protected:
  // Page `page` of the PDF at 300 dpi.
  QImage Render(const QString& pdf, int page) {
    const QString prefix = Path(QStringLiteral("page"));
    Run(QStringLiteral(PARCYL_PDFTOPPM), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-f"),
                                          QString::number(page), QStringLiteral("-l"), QString::number(page),
                                          QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
  }
};

// D = 150 fits one tile: the whole span is on the page. On A4 (landscape
// here) the footer lies in the last 10 + 11 mm of the page.
TEST_F(PdfTemplate, ScaleBarAndRibAreFullSize) {
  for (const Paper paper : {Paper::A4, Paper::Letter}) {
    SCOPED_TRACE(static_cast<int>(paper));
    const RibDrawing d = test::Rib(150);
    const QString pdf = Path(QStringLiteral("rib.pdf"));
    const auto bytes = TemplatePdf(d, paper, QLocale(QLocale::Russian));
    ASSERT_TRUE(std::holds_alternative<QByteArray>(bytes));
    Save(pdf, std::get<QByteArray>(bytes));
    const QImage tile = Render(pdf, 2);
    ASSERT_FALSE(tile.isNull());

    const auto plan = std::get<TemplatePlan>(PlanTemplate(d, TemplatePageLayout(paper)));
    const double mm_to_px = 1 / kMmPerPixel;
    const int footer_top = static_cast<int>((kPageMarginMm + plan.tile_mm.height()) * mm_to_px) + 2;
    const int footer_bottom = static_cast<int>((kPageMarginMm + plan.printable_mm.height()) * mm_to_px);
    const int bar_rows_end = footer_top + static_cast<int>(10 * mm_to_px);  // the 100 mm bar's row
    const double bar_mm = LongestBlackRun(tile, footer_top, bar_rows_end) * kMmPerPixel;
    EXPECT_NEAR(bar_mm, 100, 0.2);
    RecordProperty("bar_mm", std::to_string(bar_mm));
    if (paper == Paper::Letter) {
      const double inch_bar_mm = LongestBlackRun(tile, bar_rows_end, footer_bottom) * kMmPerPixel;
      EXPECT_NEAR(inch_bar_mm, 101.6, 0.2);
      RecordProperty("inch_bar_mm", std::to_string(inch_bar_mm));
    }

    // Rows between the back line and the vertex, where only the rib's two
    // sides are black: 10 mm above the back line (model y = −t − b + 10).
    const double row_mm = kPageMarginMm + d.bounds.top_mm - (-2 - 30 + 10);
    const int row = static_cast<int>(row_mm * mm_to_px);
    const auto [left, right] = OuterStrokeCentres(tile, row - 20, row + 20);
    const design::ProfilePoint rim = design::OffsetPoint(4 * 150.0 / 11, 75, 2);
    EXPECT_NEAR((right - left) * kMmPerPixel, 2 * rim.y_mm, 0.2);
    RecordProperty("span_mm", std::to_string((right - left) * kMmPerPixel));
  }
}

TEST_F(PdfTemplate, PageTextsInRussianWithTheLocalesNumbers) {
  const QString pdf = Path(QStringLiteral("rib.pdf"));
  const auto bytes = TemplatePdf(test::Rib(1000), Paper::A4, QLocale(QLocale::Russian));
  ASSERT_TRUE(std::holds_alternative<QByteArray>(bytes));
  Save(pdf, std::get<QByteArray>(bytes));
  const QString text = Run(QStringLiteral(PARCYL_PDFTOTEXT), {pdf, QStringLiteral("-")});
  // pdftotext ends each page with a form feed: 13 pages.
  EXPECT_EQ(text.count(QLatin1Char('\f')), 13);
  const QString overview = text.section(QLatin1Char('\f'), 0, 0);
  for (const char* words : {"печатать в масштабе 100 %", "D = 1000 мм", "F = 363,64 мм", "H = 171,88 мм",
                            "t = 2 мм", "b = 30 мм", "W = 2000 мм", "f = 1296 МГц"}) {
    EXPECT_TRUE(overview.contains(QString::fromUtf8(words))) << words;
  }
  const QString second_tile = text.section(QLatin1Char('\f'), 2, 2);
  EXPECT_TRUE(second_tile.contains(QStringLiteral("Лист 2 из 12, ряд 1, столбец 2"))) << second_tile.toStdString();
  EXPECT_TRUE(second_tile.contains(QStringLiteral("Масштаб 100 мм")));
  const QString last = text.section(QLatin1Char('\f'), 12, 12);
  EXPECT_TRUE(last.contains(QStringLiteral("Лист 12 из 12, ряд 3, столбец 4"))) << last.toStdString();
}

}  // namespace
}  // namespace parcyl::drawing
