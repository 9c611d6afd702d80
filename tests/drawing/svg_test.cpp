// The SVG read back: its size in millimetres, its groups, and the outline's
// points on the true offset curve; and Qt SVG's renderer accepts it.
#include <gtest/gtest.h>

#include <QFile>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include "../design/numeric.h"
#include "drawing_fixture.h"
#include "parcyl/design/input_ranges.h"
#include "parcyl/drawing/template_files.h"

namespace parcyl::drawing {
namespace {

// Read collects the root's size attributes as written, each group's stroke, the cut polygon's
// points, and the number of lines and the label text in the marks group.
struct ReadSvg {
  QString width, height, view_box;
  QString cut_stroke, marks_stroke;
  std::vector<ModelPoint> polygon;  // sheet coordinates
  int marks_lines = 0;
  QString label;
};

// Only start elements are looked at, and group holds the id of the last g opened. An element
// therefore belongs to that group until the next g starts, and a later text element replaces the
// label.
ReadSvg Read(const QByteArray& bytes) {
  ReadSvg svg;
  QXmlStreamReader xml(bytes);
  QString group;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto a = xml.attributes();
    if (xml.name() == QLatin1String("svg")) {
      svg.width = a.value(QLatin1String("width")).toString();
      svg.height = a.value(QLatin1String("height")).toString();
      svg.view_box = a.value(QLatin1String("viewBox")).toString();
    } else if (xml.name() == QLatin1String("g")) {
      // A g whose id is not "cut" stores its stroke as the marks stroke.
      group = a.value(QLatin1String("id")).toString();
      (group == QLatin1String("cut") ? svg.cut_stroke : svg.marks_stroke) = a.value(QLatin1String("stroke")).toString();
    } else if (xml.name() == QLatin1String("polygon") && group == QLatin1String("cut")) {
      // The points attribute is read as space-separated x,y pairs in sheet millimetres.
      for (const QString& pair : a.value(QLatin1String("points")).toString().split(QLatin1Char(' '))) {
        const QStringList xy = pair.split(QLatin1Char(','));
        svg.polygon.push_back({xy[0].toDouble(), xy[1].toDouble()});
      }
    } else if (xml.name() == QLatin1String("line") && group == QLatin1String("marks")) {
      ++svg.marks_lines;
    } else if (xml.name() == QLatin1String("text") && group == QLatin1String("marks")) {
      svg.label = xml.readElementText();
    }
  }
  // A parse error fails the test, but Read still returns what it collected.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return svg;
}

class Svg : public test::DrawingTest {};

TEST_F(Svg, OneSheetAtFullSizeWithTheOutlineOnTheOffsetCurve) {
  for (const auto& [d_mm, t] : {std::pair{1000.0, 2.0}, {150.0, 0.5}, {3000.0, 3.0}}) {
    SCOPED_TRACE(d_mm);
    const RibDrawing d = test::Rib(d_mm, t);
    const QByteArray bytes = RibSvg(d, QLocale(QLocale::Russian));
    const ReadSvg svg = Read(bytes);

    ASSERT_TRUE(svg.width.endsWith(QLatin1String("mm")));
    ASSERT_TRUE(svg.height.endsWith(QLatin1String("mm")));
    // chopped(2) drops the "mm" suffix.
    const double width = svg.width.chopped(2).toDouble(), height = svg.height.chopped(2).toDouble();
    EXPECT_NEAR(width, d.bounds.Width(), 1e-4);
    EXPECT_NEAR(height, d.bounds.Height(), 1e-4);
    // The viewBox repeats the width and height numbers, so one user unit is one millimetre.
    EXPECT_EQ(svg.view_box, QStringLiteral("0 0 %1 %2").arg(svg.width.chopped(2), svg.height.chopped(2)));
    EXPECT_NE(svg.cut_stroke, svg.marks_stroke);
    EXPECT_EQ(svg.marks_lines, 6);  // axis, rim line, two crosses
    QLocale russian(QLocale::Russian);
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    // F = 4D/11 with two decimals and no group separator: D = 3000 gives 1090.909…, written
    // "1090,91".
    EXPECT_EQ(svg.label, QStringLiteral("F = %1 мм").arg(russian.toString(4 * d_mm / 11, 'f', 2)));

    // Back to the model (X + left, top − Y): the edge on the offset curve,
    // the two back corners on the back line.
    const double f = 4 * d_mm / 11;
    ASSERT_EQ(svg.polygon.size(), d.cut.size());
    // All points but the last two lie on the edge. Each is mapped back to the model (across = x +
    // left, along = top − y) and must lie t from the parabola of focal length f.
    for (std::size_t i = 0; i + 2 < svg.polygon.size(); ++i) {
      const double across = svg.polygon[i].x_mm + d.bounds.left_mm;
      const double along = d.bounds.top_mm - svg.polygon[i].y_mm;
      EXPECT_NEAR(design::test::SignedDistanceToParabola(f, along, across, 2 * t + 1), t,
                  design::kChordToleranceMm)
          << i;
    }
    // The last two points are the back corners, on the back line at −t − 30: −32 for t = 2.
    for (std::size_t i = svg.polygon.size() - 2; i < svg.polygon.size(); ++i) {
      EXPECT_NEAR(d.bounds.top_mm - svg.polygon[i].y_mm, -t - 30, 1e-4);
    }

    // Qt SVG must parse the bytes and see the same width in the viewBox.
    QSvgRenderer renderer(bytes);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_NEAR(renderer.viewBoxF().width(), width, 1e-3);
  }
}

// The label's number follows the caller's locale.
TEST_F(Svg, LabelInTheCallersLocale) {
  const RibDrawing d = test::Rib(1000);
  // 4000/11 = 363.636… rounds to 363.64; the C locale writes a point, Russian a comma.
  EXPECT_EQ(Read(RibSvg(d, QLocale::c())).label, QStringLiteral("F = 363.64 мм"));
  EXPECT_EQ(Read(RibSvg(d, QLocale(QLocale::Russian))).label, QStringLiteral("F = 363,64 мм"));
  EXPECT_EQ(Read(RibSvg(test::Rib(3000), QLocale(QLocale::Russian))).label, QStringLiteral("F = 1090,91 мм"));
}

}  // namespace
}  // namespace parcyl::drawing
