// The DXF read back by a real reader: ezdxf, through check_dxf.py.
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "parcyl/drawing/template_files.h"

namespace parcyl::drawing {
namespace {

// Each test gets the shared QGuiApplication and a fresh scratch folder from DrawingTest.
class Dxf : public test::DrawingTest {};

TEST_F(Dxf, MillimetresLayersAndTheOutlineOnTheOffsetCurve) {
  struct Case {
    double d, t, b;
  };
  // The 150 mm case takes a zero rib depth and a thin wall.
  for (const Case& c : {Case{1000, 2, 30}, Case{150, 0.5, 0}, Case{3000, 3, 80}}) {
    SCOPED_TRACE(c.d);
    const QString path = Path(QStringLiteral("rib.dxf"));
    const auto dxf = RibDxf(test::Rib(c.d, c.t, c.b));
    ASSERT_TRUE(std::holds_alternative<QByteArray>(dxf));
    Save(path, std::get<QByteArray>(dxf));
    // F is passed to the script with 17 significant digits, so it checks against the same double
    // that Rib computes from 4D/11.
    const QString report =
        Run(QStringLiteral(PARCYL_EZDXF_PYTHON),
            {QStringLiteral(PARCYL_CHECK_DXF), path, QString::number(4 * c.d / 11, 'g', 17), QString::number(c.d),
             QString::number(c.t), QString::number(c.b)});
    EXPECT_TRUE(report.startsWith(QLatin1String("units mm"))) << report.toStdString();
    // The report prints F to two decimals: D = 1000 gives "F = 363.64 mm".
    EXPECT_TRUE(report.contains(QStringLiteral("F = %1 mm").arg(4 * c.d / 11, 0, 'f', 2))) << report.toStdString();
  }
}

}  // namespace
}  // namespace parcyl::drawing
