// The feed's cross-section (feed_section.h, feed_section_files.h): the
// layout's parts where the construction puts them, the rays reflected
// parallel to the axis, the dimension texts apart from each other, and the
// three files read back (Qt's XML reader and SVG renderer, ezdxf through
// check_section_dxf.py, poppler's pdftotext and pdftoppm).
#include "parcyl/drawing/feed_section.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "drawing_fixture.h"
#include "parcyl/design/illumination.h"
#include "parcyl/drawing/feed_section_files.h"

namespace parcyl::drawing {
namespace {

using K = DimensionKind;

constexpr double kFrequency = 1420;
const double kLambda = design::WavelengthMm(kFrequency);
// The screen's phase centre over the rim sector (feed_construction.h's
// worked example); any x does for the layout.
constexpr double kScreenX = 20.88;

// D = 1000 (or as given), W = 2000, F = 350, H = D²/16F.
design::ReflectorInputs Trough(double focal_mm = 350, double aperture_mm = 1000) {
  return {aperture_mm, 2000, kFrequency, focal_mm, aperture_mm * aperture_mm / (16 * focal_mm)};
}

FeedSection Section(const design::LineFeed& feed, double x, StrutMount struts, double focal_mm = 350,
                    double aperture_mm = 1000) {
  auto made = MakeFeedSection({{Trough(focal_mm, aperture_mm), feed, x}, struts});
  EXPECT_TRUE(std::holds_alternative<FeedSection>(made));
  return std::get<FeedSection>(made);
}

std::map<DimensionKind, double> Dimensions(const FeedSection& s) {
  std::map<DimensionKind, double> found;
  for (const Dimension& d : s.dimensions) EXPECT_TRUE(found.emplace(d.kind, d.value).second);
  return found;
}

bool Within(const ModelBox& box, ModelPoint p) {
  return p.x_mm >= box.left_mm && p.x_mm <= box.right_mm && p.y_mm >= box.bottom_mm && p.y_mm <= box.top_mm;
}

class FeedSectionTest : public test::DrawingTest {};

TEST_F(FeedSectionTest, EachFeedHasItsDimensionsWithTheConstructionsFigures) {
  const double h = 1e6 / 5600;
  struct Case {
    const char* name;
    design::LineFeed feed;
    double x;
    std::map<DimensionKind, double> expected;
  };
  const Case cases[] = {
      {"screen", design::DefaultScreenFeed(kLambda), kScreenX,
       {{K::kAperture, 1000}, {K::kDepth, h}, {K::kFocalLength, 350}, {K::kDipoleHeight, 350 - kScreenX},
        {K::kScreenWidth, kLambda / 2}, {K::kScreenSpacing, kLambda / 4}}},
      {"corner", design::DefaultCornerFeed(kLambda), -5.66,
       {{K::kAperture, 1000}, {K::kDepth, h}, {K::kFocalLength, 350}, {K::kDipoleHeight, 355.66},
        {K::kCornerAngle, 90}, {K::kCornerSide, kLambda}, {K::kCornerSpacing, kLambda / 2}}},
      {"line", design::DipoleRowFeed{}, 0, {{K::kAperture, 1000}, {K::kDepth, h}, {K::kDipoleHeight, 350}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FeedSection s = Section(c.feed, c.x, StrutMount::kFromRims);
    const auto found = Dimensions(s);
    ASSERT_EQ(found.size(), c.expected.size());
    for (const auto& [kind, value] : c.expected) {
      ASSERT_TRUE(found.contains(kind)) << static_cast<int>(kind);
      EXPECT_NEAR(found.at(kind), value, 1e-9) << static_cast<int>(kind);
    }
    EXPECT_NEAR(s.dipole.y_mm, 350 - c.x, 1e-9);
    EXPECT_DOUBLE_EQ(s.focus.y_mm, 350);
  }
}

// The profile from rim to rim on y = x²/4F; the struts from the rims to
// the strip's edges, or from the vertex up to the dipole; none.
TEST_F(FeedSectionTest, TheProfileAndTheStrutsStandWhereTheyBelong) {
  const design::ScreenFeed screen = design::DefaultScreenFeed(kLambda);
  const double strip_y = 350 - kScreenX + kLambda / 4;
  const FeedSection rims = Section(screen, kScreenX, StrutMount::kFromRims);
  EXPECT_NEAR(rims.profile.front().x_mm, -500, 1e-9);
  EXPECT_NEAR(rims.profile.back().y_mm, 1e6 / 5600, 1e-9);
  for (const ModelPoint& p : rims.profile) EXPECT_NEAR(p.y_mm, p.x_mm * p.x_mm / 1400, 1e-9);
  ASSERT_EQ(rims.struts.size(), 2u);
  for (const ModelLine& strut : rims.struts) {
    EXPECT_NEAR(std::abs(strut.from.x_mm), 500, 1e-9);
    EXPECT_NEAR(strut.from.y_mm, 1e6 / 5600, 1e-9);
    EXPECT_NEAR(std::abs(strut.to.x_mm), kLambda / 4, 1e-9);
    EXPECT_NEAR(strut.to.y_mm, strip_y, 1e-9);
    EXPECT_GT(strut.from.x_mm * strut.to.x_mm, 0);  // each to its own side
  }
  ASSERT_EQ(rims.conductors.size(), 1u);
  EXPECT_NEAR(rims.conductors[0].front().y_mm, strip_y, 1e-9);

  EXPECT_TRUE(Section(screen, kScreenX, StrutMount::kNone).struts.empty());
}

// n struts by hand: from the vertex, one up the axis to the dipole, or
// spread across the strip (the middle one of an odd n to the dipole); from
// the rims, the right rim takes the odd one out.
TEST_F(FeedSectionTest, StrutsOfEachCountEndWhereTheHeaderSays) {
  const design::ScreenFeed screen = design::DefaultScreenFeed(kLambda);
  const double e = kLambda / 4, strip = 350 - kScreenX + kLambda / 4;
  const auto ends = [&](StrutMount mount, int n) {
    auto made = MakeFeedSection({{Trough(), screen, kScreenX}, mount, n});
    EXPECT_TRUE(std::holds_alternative<FeedSection>(made));
    std::vector<std::pair<ModelPoint, ModelPoint>> lines;
    for (const ModelLine& l : std::get<FeedSection>(made).struts) lines.push_back({l.from, l.to});
    return lines;
  };
  const double dipole = 350 - kScreenX - std::get<FeedSection>(MakeFeedSection({{Trough(), screen, kScreenX}}))
                                             .dipole_mark_radius_mm;
  const double h = 1e6 / 5600;
  struct Case {
    StrutMount mount;
    int n;
    std::vector<std::pair<ModelPoint, ModelPoint>> expected;
  };
  const Case cases[] = {
      {StrutMount::kFromVertex, 1, {{{0, 0}, {0, dipole}}}},
      {StrutMount::kFromVertex, 2, {{{0, 0}, {-e, strip}}, {{0, 0}, {e, strip}}}},
      {StrutMount::kFromVertex, 3, {{{0, 0}, {-e, strip}}, {{0, 0}, {0, dipole}}, {{0, 0}, {e, strip}}}},
      {StrutMount::kFromRims, 1, {{{500, h}, {e, strip}}}},
      {StrutMount::kFromRims, 3, {{{500, h}, {e, strip}}, {{500, h}, {e / 2, strip}}, {{-500, h}, {-e, strip}}}},
      {StrutMount::kFromRims, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const auto got = ends(c.mount, c.n);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first.x_mm, c.expected[i].first.x_mm, 1e-9) << i;
      EXPECT_NEAR(got[i].first.y_mm, c.expected[i].first.y_mm, 1e-9) << i;
      EXPECT_NEAR(got[i].second.x_mm, c.expected[i].second.x_mm, 1e-9) << i;
      EXPECT_NEAR(got[i].second.y_mm, c.expected[i].second.y_mm, 1e-9) << i;
    }
  }
  for (const int n : {-1, design::kMaxStrutsPerStation + 1}) {
    const auto refused = MakeFeedSection({{Trough(), screen, kScreenX}, StrutMount::kFromRims, n});
    ASSERT_TRUE(std::holds_alternative<StrutCountProblem>(refused)) << n;
    EXPECT_EQ(std::get<StrutCountProblem>(refused).value, n);
    EXPECT_EQ(std::get<StrutCountProblem>(refused).limit, n < 0 ? 0 : design::kMaxStrutsPerStation);
  }
}

// A ray from the focus, reflected by the law of reflection off the
// profile's normal there, leaves parallel to the axis: the drawn ray turns
// straight up at the reflector. Rays inside the feed's shadow are left out.
TEST_F(FeedSectionTest, RaysLeaveTheReflectorParallelToTheAxis) {
  for (const double f : {250.0, 350.0, 600.0}) {
    SCOPED_TRACE(f);
    const FeedSection s = Section(design::DefaultCornerFeed(kLambda), 0, StrutMount::kNone, f);
    // The corner's plates reach L·sin 45° = 149.4 mm: all six rays (175 mm and out) pass.
    ASSERT_EQ(s.rays.size(), 6u);
    for (const auto& ray : s.rays) {
      ASSERT_EQ(ray.size(), 3u);
      const ModelPoint p = ray[1];
      EXPECT_NEAR(p.y_mm, p.x_mm * p.x_mm / (4 * f), 1e-9);
      double ux = p.x_mm - ray[0].x_mm, uy = p.y_mm - ray[0].y_mm;
      const double u = std::hypot(ux, uy);
      ux /= u;
      uy /= u;
      double nx = -p.x_mm / (2 * f), ny = 1;  // the normal of y = x²/4F
      const double n = std::hypot(nx, ny);
      nx /= n;
      ny /= n;
      const double dot = ux * nx + uy * ny;
      EXPECT_NEAR(ux - 2 * dot * nx, 0, 1e-12);
      EXPECT_NEAR(uy - 2 * dot * ny, 1, 1e-12);
      EXPECT_DOUBLE_EQ(ray[2].x_mm, p.x_mm);
      EXPECT_GT(ray[2].y_mm, p.y_mm);
    }
  }
  // A strip as wide as 0.8 of D shades the four inner rays.
  const FeedSection wide = Section(design::ScreenFeed{kLambda / 4, 800}, 0, StrutMount::kNone, 600);
  EXPECT_EQ(wide.rays.size(), 2u);
}

// Everything lies within the bounds, and no two texts' boxes (by the
// layout's own 0.6-of-height width) overlap, nor does a text cross the
// axis or a part of the feed.
TEST_F(FeedSectionTest, TextsStandApartAndEverythingIsWithinTheBounds) {
  struct Case {
    const char* name;
    design::LineFeed feed;
    double x, f, d;
  };
  for (const Case& c : {Case{"screen", design::DefaultScreenFeed(kLambda), kScreenX, 350, 1000},
                        Case{"corner", design::DefaultCornerFeed(kLambda), -5.66, 350, 1000},
                        Case{"line", design::DipoleRowFeed{}, 0, 350, 1000},
                        Case{"deep screen", design::DefaultScreenFeed(kLambda), kScreenX, 260, 1000},
                        Case{"shallow corner", design::DefaultCornerFeed(kLambda), 0, 900, 1000},
                        Case{"5 m, screen enlarged", design::DefaultScreenFeed(kLambda), kScreenX, 1300, 5000},
                        Case{"5 m, corner enlarged", design::DefaultCornerFeed(kLambda), -5.66, 1300, 5000},
                        Case{"20 m, screen enlarged", design::DefaultScreenFeed(kLambda), kScreenX, 7000, 20000}}) {
    SCOPED_TRACE(c.name);
    const FeedSection s = Section(c.feed, c.x, StrutMount::kFromRims, c.f, c.d);
    for (const auto& group : {s.profile}) {
      for (const ModelPoint& p : group) EXPECT_TRUE(Within(s.bounds, p));
    }
    for (const auto& ray : s.rays)
      for (const ModelPoint& p : ray) EXPECT_TRUE(Within(s.bounds, p));
    const double t = s.text_height_mm;
    std::vector<ModelBox> boxes;
    for (const Dimension& d : s.dimensions) {
      for (const auto& lines : {d.lines, d.arrows}) {
        for (const ModelLine& l : lines) {
          EXPECT_TRUE(Within(s.bounds, l.from));
          EXPECT_TRUE(Within(s.bounds, l.to));
        }
      }
      const double width = d.text.width_mm;
      EXPECT_GT(width, 3 * t);
      const double left = d.text.anchor == TextAnchor::kStart    ? d.text.at.x_mm
                          : d.text.anchor == TextAnchor::kCentre ? d.text.at.x_mm - width / 2
                                                                 : d.text.at.x_mm - width;
      boxes.push_back({left, d.text.at.y_mm - 0.2 * t, left + width, d.text.at.y_mm + t});
      EXPECT_TRUE(Within(s.bounds, {left, d.text.at.y_mm}));
      EXPECT_TRUE(Within(s.bounds, {left + width, d.text.at.y_mm + t}));
    }
    if (s.detail) {
      const ModelText& caption = s.detail->caption;
      boxes.push_back({caption.at.x_mm - caption.width_mm / 2, caption.at.y_mm - 0.2 * t,
                       caption.at.x_mm + caption.width_mm / 2, caption.at.y_mm + t});
      for (const auto& conductor : s.detail->conductors)
        for (const ModelPoint& p : conductor) EXPECT_TRUE(Within(s.bounds, p));
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const ModelBox& a = boxes[i];
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const ModelBox& b = boxes[j];
        const bool apart = a.right_mm <= b.left_mm || b.right_mm <= a.left_mm || a.top_mm <= b.bottom_mm ||
                           b.top_mm <= a.bottom_mm;
        EXPECT_TRUE(apart) << "texts " << i << " and " << j;
      }
      // The axis (X = 0) runs clear of every text.
      EXPECT_TRUE(a.right_mm <= 0 || a.left_mm >= 0 || a.bottom_mm >= s.axis.to.y_mm ||
                  a.top_mm <= s.axis.from.y_mm)
          << "text " << i;
    }
  }
}

// A feed too small beside the reflector for its dimensions is drawn again,
// enlarged, over D: the 1 m trough's screen is not, the 5 m trough's is (by
// 8 letters of D/90 = 55.6 mm over the screen's 112 mm: 3.97, so ×4), and
// its b and s dimensions measure the enlarged strip yet give its true size.
TEST_F(FeedSectionTest, ASmallFeedsDimensionsGoOnAnEnlargedView) {
  EXPECT_FALSE(Section(design::DefaultScreenFeed(kLambda), kScreenX, StrutMount::kNone).detail.has_value());
  EXPECT_FALSE(Section(design::DipoleRowFeed{}, 0, StrutMount::kNone, 1300, 5000).detail.has_value());

  const FeedSection s = Section(design::DefaultScreenFeed(kLambda), kScreenX, StrutMount::kNone, 1300, 5000);
  ASSERT_TRUE(s.detail.has_value());
  const FeedDetail& d = *s.detail;
  EXPECT_DOUBLE_EQ(d.magnification, 4);
  ASSERT_EQ(d.conductors.size(), 1u);
  const auto& strip = d.conductors[0];
  EXPECT_NEAR(strip.back().x_mm - strip.front().x_mm, 4 * kLambda / 2, 1e-9);
  EXPECT_NEAR(strip.front().y_mm - d.dipole.y_mm, 4 * kLambda / 4, 1e-9);
  EXPECT_NEAR(d.focus.y_mm - d.dipole.y_mm, 4 * kScreenX, 1e-9);
  // Over D's dimension line, and the enlarged dimensions there.
  const auto aperture = std::find_if(s.dimensions.begin(), s.dimensions.end(),
                                     [](const Dimension& x) { return x.kind == K::kAperture; });
  ASSERT_NE(aperture, s.dimensions.end());
  EXPECT_GT(d.dipole.y_mm - d.dipole_mark_radius_mm, aperture->text.at.y_mm + s.text_height_mm);
  for (const Dimension& x : s.dimensions) {
    if (x.kind == K::kScreenWidth) {
      EXPECT_NEAR(x.value, kLambda / 2, 1e-9);
      EXPECT_NEAR(x.lines[0].to.x_mm - x.lines[0].from.x_mm, 4 * kLambda / 2, 1e-9);
      EXPECT_GT(x.lines[0].from.y_mm, d.dipole.y_mm);
    }
    if (x.kind == K::kScreenSpacing) {
      EXPECT_NEAR(x.lines[0].to.y_mm - x.lines[0].from.y_mm, 4 * kLambda / 4, 1e-9);
    }
  }
}

TEST_F(FeedSectionTest, AFeedWithoutConstructionIsRefused) {
  const auto made = MakeFeedSection({{Trough(), design::CosQFeed{1}, 0}, StrutMount::kNone});
  ASSERT_TRUE(std::holds_alternative<design::FeedBuildProblem>(made));
  EXPECT_EQ(std::get<design::FeedBuildProblem>(made).kind, design::FeedBuildProblemKind::kNoConstruction);
}

// The SVG: a sheet of the bounds' size in mm, its groups, the dimension
// texts in the caller's locale, every coordinate on the sheet.
TEST_F(FeedSectionTest, TheSvgHoldsTheGroupsAndTheTextsOnItsSheet) {
  const FeedSection s = Section(design::DefaultScreenFeed(kLambda), kScreenX, StrutMount::kFromRims);
  const QByteArray bytes = FeedSectionSvg(s, QLocale(QLocale::Russian));
  QXmlStreamReader xml(bytes);
  QStringList groups, texts;
  double width = 0, height = 0;
  int checked = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto a = xml.attributes();
    const auto on_sheet = [&](const char* x, const char* y) {
      if (!a.hasAttribute(QLatin1String(x))) return;
      const double vx = a.value(QLatin1String(x)).toDouble(), vy = a.value(QLatin1String(y)).toDouble();
      EXPECT_TRUE(vx >= 0 && vx <= width && vy >= 0 && vy <= height) << vx << ", " << vy;
      ++checked;
    };
    if (xml.name() == QLatin1String("svg")) {
      width = a.value(QLatin1String("width")).chopped(2).toDouble();
      height = a.value(QLatin1String("height")).chopped(2).toDouble();
    } else if (xml.name() == QLatin1String("g") && a.hasAttribute(QLatin1String("id"))) {
      groups << a.value(QLatin1String("id")).toString();
    } else if (xml.name() == QLatin1String("line")) {
      on_sheet("x1", "y1");
      on_sheet("x2", "y2");
    } else if (xml.name() == QLatin1String("circle")) {
      on_sheet("cx", "cy");
    } else if (xml.name() == QLatin1String("polyline")) {
      for (const QString& pair : a.value(QLatin1String("points")).toString().split(QLatin1Char(' '))) {
        const QStringList xy = pair.split(QLatin1Char(','));
        ASSERT_EQ(xy.size(), 2);
        EXPECT_TRUE(xy[0].toDouble() >= 0 && xy[0].toDouble() <= width && xy[1].toDouble() >= 0 &&
                    xy[1].toDouble() <= height);
        ++checked;
      }
    } else if (xml.name() == QLatin1String("text")) {
      on_sheet("x", "y");
      texts << xml.readElementText();
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_NEAR(width, s.bounds.Width(), 1e-4);
  EXPECT_NEAR(height, s.bounds.Height(), 1e-4);
  EXPECT_GT(checked, 250);  // the profile's 201 points and the rest
  EXPECT_EQ(groups, (QStringList{"reflector", "axes", "feed", "struts", "rays", "dimensions"}));
  EXPECT_EQ(texts, (QStringList{"b = 105,63 мм", "s = 52,82 мм", "D = 1000 мм", "H = 178,57 мм", "F = 350 мм",
                                "h = 329,12 мм"}));
  QSvgRenderer renderer(bytes);
  EXPECT_TRUE(renderer.isValid());
}

// The DXF read by ezdxf: millimetres, the layers and their entities, the
// dipole's true radius, plain ASCII texts, every point within the bounds.
TEST_F(FeedSectionTest, TheDxfReadsBackWithItsLayersTextsAndExtent) {
  const FeedSection s = Section(design::DefaultCornerFeed(kLambda), -5.66, StrutMount::kFromVertex);
  const auto dxf = FeedSectionDxf(s);
  ASSERT_TRUE(std::holds_alternative<QByteArray>(dxf));
  const QString path = Path(QStringLiteral("section.dxf"));
  Save(path, std::get<QByteArray>(dxf));
  const QString report = Run(QStringLiteral(PARCYL_EZDXF_PYTHON), {QStringLiteral(PARCYL_CHECK_SECTION_DXF), path});
  const QStringList lines = report.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines[0], QStringLiteral("units mm"));
  for (const char* expected :
       {"layer REFLECTOR LWPOLYLINE 1", "layer FEED CIRCLE 1", "layer FEED LWPOLYLINE 1", "layer STRUTS LINE 2",
        "layer RAYS LWPOLYLINE 6", "layer DIMENSIONS TEXT 7", "text DIMENSIONS alpha = 90 deg",
        "text DIMENSIONS L = 211.27 mm", "text DIMENSIONS s = 105.63 mm", "text DIMENSIONS D = 1000 mm",
        "text DIMENSIONS F = 350 mm", "text DIMENSIONS h = 355.66 mm"}) {
    EXPECT_TRUE(lines.contains(QLatin1String(expected))) << expected << "\n" << report.toStdString();
  }
  const QString circle = lines.filter(QStringLiteral("circle ")).value(0);
  EXPECT_NEAR(circle.mid(7).toDouble(), kLambda / 200, 1e-6);
  const QStringList extent = lines.filter(QStringLiteral("extent ")).value(0).split(QLatin1Char(' '));
  ASSERT_EQ(extent.size(), 5);
  EXPECT_TRUE(Within(s.bounds, {extent[1].toDouble(), extent[2].toDouble()}));
  EXPECT_TRUE(Within(s.bounds, {extent[3].toDouble(), extent[4].toDouble()}));
}

// The PDF: whole (it ends with %%EOF), one page whose texts poppler reads,
// and no ink outside the paint rectangle (10 mm margins) on A4 landscape.
TEST_F(FeedSectionTest, ThePdfIsOnePageWithItsTextsInsideTheMargins) {
  const FeedSection s = Section(design::DefaultScreenFeed(kLambda), kScreenX, StrutMount::kFromRims);
  const auto pdf = FeedSectionPdf(s, Paper::A4, QLocale(QLocale::Russian));
  ASSERT_TRUE(std::holds_alternative<QByteArray>(pdf));
  const QByteArray& bytes = std::get<QByteArray>(pdf);
  EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
  const QString path = Path(QStringLiteral("section.pdf"));
  Save(path, bytes);
  const QString text = Run(QStringLiteral(PARCYL_PDFTOTEXT), {path, QStringLiteral("-")});
  for (const char* expected : {"Сечение рефлектора и облучателя", "Масштаб 1:5", "18 шт.", "98,56 мм", "111,11 мм",
                               "D = 1000 мм", "b = 105,63 мм", "s = 52,82 мм", "h = 329,12 мм", "H = 178,57 мм"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  }
  EXPECT_EQ(text.count(QLatin1Char('\f')), 1);  // one page

  constexpr int kDpi = 50;
  const QString prefix = Path(QStringLiteral("page"));
  Run(QStringLiteral(PARCYL_PDFTOPPM), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-singlefile"),
                                        QStringLiteral("-png"), path, prefix});
  const QImage page(prefix + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(page.width(), 297 * kDpi / 25.4, 1);  // landscape
  const int margin = static_cast<int>(std::floor(10 * kDpi / 25.4)) - 1;
  int ink = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (qGray(page.pixel(x, y)) > 250) continue;
      ++ink;
      EXPECT_TRUE(x >= margin && x < page.width() - margin && y >= margin && y < page.height() - margin)
          << x << ", " << y;
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(ink, 1000);
}

}  // namespace
}  // namespace parcyl::drawing
