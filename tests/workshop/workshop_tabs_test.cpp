// The tabs at work: the profile table and its step, the edge taper's spin
// box, the fit of typed points and its errors.
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QTableView>
#include <QTableWidget>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "parcyl/project/feed_figures.h"
#include "workshop_fixture.h"

namespace parcyl::testing {
namespace {

class WorkshopTabsTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    OpenWorkshop();
    Compute("1000", "2000", "1296");
    ASSERT_TRUE(ShowsTabs());
  }

  QAbstractItemModel* ProfileModel() const { return WorkshopControl<QTableView>("profileTable")->model(); }
  QString ProfileCell(int row, int column) const {
    return ProfileModel()->index(row, column).data().toString();
  }

  QAbstractItemModel* PointsModel() const { return WorkshopControl<QTableView>("pointsTable")->model(); }
  QString PointsCell(int row, int column) const { return PointsModel()->index(row, column).data().toString(); }

  // Types into a cell of the points table as the user would: its text.
  void Type(int row, int column, const QString& text) {
    QAbstractItemModel* model = PointsModel();
    ASSERT_TRUE(model->setData(model->index(row, column), text));
  }
  // The feed of the "Облучатель" tab: cos^q ψ is the first of its list.
  void ChooseCosQFeed() { WorkshopControl<QComboBox>("modelCombo")->setCurrentIndex(0); }

  void TypePoints(const std::vector<std::pair<QString, QString>>& rows) {
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
      Type(row, 0, rows[static_cast<std::size_t>(row)].first);
      Type(row, 1, rows[static_cast<std::size_t>(row)].second);
    }
  }
};

TEST_F(WorkshopTabsTest, ProfileTableRunsFromRimToRimAtTheStep) {
  // −500, −490, …, 500: the rims are multiples of 10 mm themselves.
  ASSERT_EQ(ProfileModel()->rowCount(), 101);
  // y = −500: depth D²/16F = 171.875, 0 below the rim line, s = −536.98.
  EXPECT_EQ(ProfileCell(0, 0), QStringLiteral("-500,0"));
  EXPECT_EQ(ProfileCell(0, 1), QStringLiteral("171,9"));
  EXPECT_EQ(ProfileCell(0, 2), QStringLiteral("0,0"));
  EXPECT_EQ(ProfileCell(0, 3), QStringLiteral("-537,0"));
  // y = 100: 100²/4F = 6.875, 171.875 − 6.875 = 165.
  EXPECT_EQ(ProfileCell(60, 0), QStringLiteral("100,0"));
  EXPECT_EQ(ProfileCell(60, 1), QStringLiteral("6,9"));
  EXPECT_EQ(ProfileCell(60, 2), QStringLiteral("165,0"));

  // A step that does not divide D/2: the multiples of 30 and both rims.
  WorkshopControl<QDoubleSpinBox>("stepSpin")->setValue(30);
  ASSERT_EQ(ProfileModel()->rowCount(), 2 * 16 + 1 + 2);
  EXPECT_EQ(ProfileCell(0, 0), QStringLiteral("-500,0"));
  EXPECT_EQ(ProfileCell(1, 0), QStringLiteral("-480,0"));
}

TEST_F(WorkshopTabsTest, ProfileTableCopiesWithItsTitlesAndLocaleNumbers) {
  WorkshopControl<QPushButton>("copyButton")->click();
  const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1 + 101);
  EXPECT_EQ(lines[0].split(u'\t').size(), 4);
  EXPECT_EQ(lines[1], QStringLiteral("-500,0\t171,9\t0,0\t-537,0"));
}

TEST_F(WorkshopTabsTest, TooFineAStepIsRefusedInWords) {
  // 1000 mm at 0.1 mm would need 10,001 rows: allowed. A run of D = 100 m would not be.
  Compute("100000", "2000", "1296");
  WorkshopControl<QDoubleSpinBox>("stepSpin")->setValue(0.1);
  EXPECT_EQ(ProfileModel()->rowCount(), 0);
  EXPECT_TRUE(WorkshopText("profileStatus").contains(QStringLiteral("не больше 100001")))
      << WorkshopText("profileStatus").toStdString();
  EXPECT_FALSE(WorkshopControl<QPushButton>("saveCsvButton")->isEnabled());
}

TEST_F(WorkshopTabsTest, TheEdgeTaperMovesTheEfficienciesTheWayPhysicsDoes) {
  // A stronger taper wastes less power past the rims and uses the aperture
  // less evenly: the spillover efficiency rises, the taper efficiency falls.
  // The taper is cos^q's; the other feeds have patterns of their own.
  ChooseCosQFeed();
  const QLocale russian(QLocale::Russian);
  auto percent = [&](const char* label) {
    return russian.toDouble(WorkshopText(label).chopped(2));  // "91,8 %"
  };
  const double taper_10 = percent("taperEfficiency");
  const double spill_10 = percent("spilloverEfficiency");
  const QString beam_10 = WorkshopText("profileBeam");

  WorkshopControl<QDoubleSpinBox>("taperSpin")->setValue(20);

  EXPECT_EQ(WorkshopText("edgeTaper"), QStringLiteral("20,0 дБ"));
  EXPECT_LT(percent("taperEfficiency"), taper_10);
  EXPECT_GT(percent("spilloverEfficiency"), spill_10);
  EXPECT_NE(WorkshopText("profileBeam"), beam_10);
  EXPECT_TRUE(WorkshopText("patternFigures").contains(WorkshopText("profileBeam")));
}

TEST_F(WorkshopTabsTest, AnEdgeTaperBelowTheSpaceTaperIsExplained) {
  // ψ₀ = 69.0°: the cylindrical wave alone tapers the edge by 1.7 dB.
  ChooseCosQFeed();
  WorkshopControl<QDoubleSpinBox>("taperSpin")->setValue(1);
  EXPECT_TRUE(WorkshopText("estimatesProblem").contains(QStringLiteral("больше 1,7 дБ")))
      << WorkshopText("estimatesProblem").toStdString();
  EXPECT_EQ(WorkshopText("gain"), QString());
}

TEST_F(WorkshopTabsTest, FitsTypedPointsOfAKnownParabola) {
  // d(u) = 156.25 − (u − 500)²/1600: F = 400, the vertex at 500 and 156.25 deep.
  TypePoints({{"100", "56,25"},
              {"300", "131,25"},
              {"500", "156.25"},  // a point is read as well as a comma
              {"700", "131,25"},
              {"900", "56,25"}});
  const QString results = WorkshopText("fitResults");
  EXPECT_TRUE(results.contains(QStringLiteral("F = 400,0 мм"))) << results.toStdString();
  EXPECT_TRUE(results.contains(QStringLiteral("u₀ = 500,0 мм"))) << results.toStdString();
  EXPECT_TRUE(results.contains(QStringLiteral("СКО 0,0 мм"))) << results.toStdString();
  // The design's F is 363.6: the feed goes 36.4 mm further from the vertex.
  EXPECT_TRUE(results.contains(QStringLiteral("на 36,4 мм дальше от вершины"))) << results.toStdString();
  // Left where the design puts it, the feed loses its defocus: the
  // document's figure (feed_figures.h), as the tab writes it.
  const auto loss = project::DefocusLossDb(form_->Workshop()->Document().Inputs(), 400);
  ASSERT_TRUE(std::holds_alternative<double>(loss));
  // (At D = 4.3 λ physical optics' defocus is a rough figure, and the tab says so.)
  EXPECT_TRUE(results.contains(QStringLiteral("грубая оценка"))) << results.toStdString();
  EXPECT_TRUE(results.contains(QStringLiteral("Если оставить облучатель по расчету, на 363,6 мм над вершиной, "
                                              "усиление будет на %1 дБ меньше")
                                   .arg(QString::number(std::get<double>(loss), 'f', 2).replace(u'.', u','))))
      << results.toStdString();
  EXPECT_EQ(WorkshopText("fitStatus"), QString());
}

TEST_F(WorkshopTabsTest, ReadsPointsFromACsvFileAndNamesABadLineOfIt) {
  const QString good = paths_.folder.filePath(QStringLiteral("good.csv"));
  const QString bad = paths_.folder.filePath(QStringLiteral("bad.csv"));
  for (const auto& [path, text] :
       {std::pair{good, QByteArray("position_mm,depth_mm\n100,56.25\n300,131.25\n"
                                   "500,156.25\n700,131.25\n900,56.25\n")},
        std::pair{bad, QByteArray("position_mm,depth_mm\n100,56.25\n300,1,5\n")}}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  paths_.open_from = good;
  WorkshopControl<QPushButton>("openCsvButton")->click();
  EXPECT_TRUE(WorkshopText("fitResults").contains(QStringLiteral("F = 400,0 мм")))
      << WorkshopText("fitResults").toStdString();
  EXPECT_EQ(PointsCell(4, 0), QStringLiteral("900"));

  paths_.open_from = bad;
  WorkshopControl<QPushButton>("openCsvButton")->click();
  EXPECT_EQ(WorkshopText("fitResults"), QString());
  EXPECT_EQ(WorkshopText("fitStatus"),
            QStringLiteral("Строка 3 файла: значений 3, а нужно 2 (запятая между значениями и точка в дробях)."));
}

// The export of a spreadsheet under Russian settings: ';' between cells and
// the decimal comma, read as the command line reads it.
TEST_F(WorkshopTabsTest, ReadsARussianSpreadsheetExport) {
  const QString path = paths_.folder.filePath(QStringLiteral("russian.csv"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("position_mm;depth_mm\r\n100;56,25\r\n300;131,25\r\n500;156,25\r\n700;131,25\r\n900;56,25\r\n");
  file.close();
  paths_.open_from = path;
  WorkshopControl<QPushButton>("openCsvButton")->click();
  EXPECT_TRUE(WorkshopText("fitResults").contains(QStringLiteral("F = 400,0 мм")))
      << WorkshopText("fitResults").toStdString() << WorkshopText("fitStatus").toStdString();
  EXPECT_EQ(PointsModel()->rowCount(), 5 + 3);
}

// 10^6 points, the reader's limit, of d(u) = 156.25 − (u − 500)²/1600 with
// a deviation of ±1 mm: read and fitted in the background while the
// interface goes on answering (a timer keeps firing), then shown whole.
TEST_F(WorkshopTabsTest, OpensAMillionPointsWhileTheInterfaceAnswers) {
  const QString path = paths_.folder.filePath(QStringLiteral("survey.csv"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray text = "position_mm,depth_mm\n";
    for (int i = 0; i < 1'000'000; ++i) {
      const double u = i / 1000.0;
      text += QByteArray::number(u, 'f', 3) + ',' +
              QByteArray::number(156.25 - (u - 500) * (u - 500) / 1600 + (i % 2 == 0 ? 1 : -1), 'f', 6) + '\n';
    }
    ASSERT_EQ(file.write(text), text.size());
  }
  paths_.open_from = path;
  auto* open = WorkshopControl<QPushButton>("openCsvButton");
  open->click();
  // The click returns at once: the file is read on a pool thread, and the
  // window says so meanwhile.
  const auto* status = form_->Workshop()->findChild<QLabel*>(QStringLiteral("fitStatus"));
  EXPECT_TRUE(status->text().startsWith(QStringLiteral("Читается"))) << status->text().toStdString();
  const auto* table = form_->Workshop()->findChild<QTableView*>(QStringLiteral("pointsTable"));
  EXPECT_EQ(table->model()->rowCount(), 3);  // the spare rows only, until the points arrive
  EXPECT_EQ(WorkshopText("fitStatus"), QString()) << WorkshopText("fitStatus").toStdString();
  const QString results = WorkshopText("fitResults");
  EXPECT_TRUE(results.contains(QStringLiteral("F = 400,0 мм"))) << results.toStdString();
  EXPECT_TRUE(results.contains(QStringLiteral("СКО 1,0 мм"))) << results.toStdString();
  EXPECT_EQ(PointsModel()->rowCount(), 1'000'000 + 3);
  EXPECT_EQ(PointsCell(999'999, 0), QStringLiteral("999,999"));
}

// Характеристики sets the two models side by side for the same feed (the
// default dipole-screen): at 4.7 λ physical optics, which leaves out the
// standing wave between feed and vertex, falls short of full wave by a dB
// or two (trough_po.h: 1.2 dB at F/D 0.35); the difference, and the
// verdict. With cos^q physical optics is the aperture model, the upper
// bound that full wave stays below. Above 100 λ the full wave is not
// solved in the window, and the tab says so. (Their figures are checked
// against closed forms and independent solutions in the design and
// document tests; here, what the tab shows.)
TEST_F(WorkshopTabsTest, PhysicalOpticsAndFullWaveStandSideBySide) {
  Compute("1000", "2000", "1420");
  const QLocale russian(QLocale::Russian);
  auto* table = WorkshopControl<QTableWidget>("comparisonTable");
  ASSERT_NE(table->item(0, 0), nullptr);
  ASSERT_NE(table->item(0, 1), nullptr);
  double optics = russian.toDouble(table->item(0, 0)->text());
  const double full = russian.toDouble(table->item(0, 1)->text());
  EXPECT_GT(full, optics);
  EXPECT_LT(full, optics + 2);
  EXPECT_TRUE(WorkshopText("fullWaveModel").contains(QStringLiteral("тот же облучатель")));
  EXPECT_TRUE(table->item(4, 0)->text().endsWith(QStringLiteral("дБ")));  // physical optics' back lobe

  ChooseCosQFeed();
  table = WorkshopControl<QTableWidget>("comparisonTable");
  optics = russian.toDouble(table->item(0, 0)->text());
  EXPECT_LT(full, optics);
  EXPECT_GT(full, optics - 1.5);
  EXPECT_TRUE(WorkshopText("fullWaveModel").contains(QStringLiteral("другой облучатель")));
  ASSERT_NE(table->item(0, 2), nullptr);
  EXPECT_NEAR(russian.toDouble(table->item(0, 2)->text().chopped(3)), full - optics, 0.011);  // "-0,47 дБ"
  EXPECT_TRUE(table->item(4, 1)->text().endsWith(QStringLiteral("дБ")));  // the level behind: only full wave has it
  EXPECT_TRUE(WorkshopText("fullWaveVerdict").startsWith(QStringLiteral("Верьте полной волне")));
  EXPECT_TRUE(WorkshopControl<QPushButton>("fullWaveButton")->isHidden());
  EXPECT_TRUE(WorkshopControl<QWidget>("fullWaveProgress")->isHidden());
  EXPECT_TRUE(WorkshopText("fullWaveFigures").contains(QStringLiteral("позади отражателя")));

  Compute("30000", "2000", "1420");  // 142 λ
  EXPECT_TRUE(WorkshopText("fullWaveVerdict").contains(QStringLiteral("до 100 λ"))) << WorkshopText("fullWaveVerdict").toStdString();
  EXPECT_EQ(WorkshopControl<QTableWidget>("comparisonTable")->item(0, 1), nullptr);
  EXPECT_NE(WorkshopControl<QTableWidget>("comparisonTable")->item(0, 0), nullptr);
}

// The largest size the estimates take, 10,000 wavelengths each way: the
// run returns at once, the window says it is computing and greys the
// estimates, and they arrive later (seconds here) while the window answers.
TEST_F(WorkshopTabsTest, TheLargestSizeIsComputedInTheBackground) {
  if (const char* emulator = std::getenv("PARCYL_TEST_EMULATOR"); emulator != nullptr && *emulator != '\0') {
    GTEST_SKIP() << "under " << emulator << " this takes many minutes; the native build runs it";
  }
  Compute("100000", "100000", "29979");
  const auto* window = form_->Workshop();
  EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("busyLabel"))->isHidden());
  EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("estimatesTab"))->isEnabled());
  // WorkshopText waits for the jobs, as the user waits for the busy sign to go.
  EXPECT_TRUE(WorkshopText("gain").contains(QStringLiteral("дБи"))) << WorkshopText("estimatesProblem").toStdString();
  EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("busyLabel"))->isHidden());
  EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("estimatesTab"))->isEnabled());
}

// The focal length chosen above the tabs: every tab follows it, the depth
// is D²/16F of the same parabola, and the rim angle 2·atan(D/4F); at
// F/D = 0.25 the cos^q feed's refusal says why.
TEST_F(WorkshopTabsTest, TheChosenFocalLengthReachesEveryTab) {
  ChooseCosQFeed();
  WorkshopControl<QComboBox>("focalModeCombo")->setCurrentIndex(2);  // F/D
  WorkshopControl<QDoubleSpinBox>("focalValueSpin")->setValue(0.5);
  EXPECT_TRUE(WorkshopText("runSummary").contains(QStringLiteral("F = 500,0 мм (задано), H = 125,0 мм")))
      << WorkshopText("runSummary").toStdString();
  EXPECT_EQ(WorkshopText("focalRatio"), QStringLiteral("0,500"));
  EXPECT_EQ(WorkshopText("rimAngle"), QStringLiteral("53,1°"));  // 2·atan(1000/2000)
  EXPECT_EQ(ProfileCell(0, 1), QStringLiteral("125,0"));          // the rim's depth
  EXPECT_TRUE(WorkshopText("patternFigures").contains(QStringLiteral("ψ₀ = 53,1°")))
      << WorkshopText("patternFigures").toStdString();

  WorkshopControl<QComboBox>("focalModeCombo")->setCurrentIndex(1);  // F in mm, from F = 500 as it stands
  EXPECT_EQ(WorkshopControl<QDoubleSpinBox>("focalValueSpin")->value(), 500);
  WorkshopControl<QDoubleSpinBox>("focalValueSpin")->setValue(250);  // F/D = 0.25
  EXPECT_TRUE(WorkshopText("estimatesProblem").contains(QStringLiteral("F/D больше 0,25")))
      << WorkshopText("estimatesProblem").toStdString();

  WorkshopControl<QComboBox>("focalModeCombo")->setCurrentIndex(0);  // back to the run's
  EXPECT_TRUE(WorkshopText("runSummary").contains(QStringLiteral("F = 363,6 мм, H = 171,9 мм")))
      << WorkshopText("runSummary").toStdString();
  EXPECT_EQ(WorkshopText("estimatesProblem"), QString());
}

// A folder, not a file: the system's reason, in words, and nothing computed.
TEST_F(WorkshopTabsTest, ShowsAReadErrorInWords) {
  paths_.open_from = paths_.folder.path();
  WorkshopControl<QPushButton>("openCsvButton")->click();
  EXPECT_EQ(WorkshopText("fitResults"), QString());
  const QString expected = QStringLiteral("Не удалось прочитать «%1»: %2.")
                               .arg(QDir::toNativeSeparators(paths_.folder.path()),
                                    QString::fromStdString(std::generic_category().message(EISDIR)));
  EXPECT_EQ(WorkshopText("fitStatus"), expected);
}

TEST_F(WorkshopTabsTest, PastesCellsCopiedFromASpreadsheet) {
  QApplication::clipboard()->setText(
      QStringLiteral("100\t56,25\n300\t131,25\n500\t156,25\n700\t131,25\n900\t56,25\n"));
  WorkshopControl<QPushButton>("pasteButton")->click();
  EXPECT_TRUE(WorkshopText("fitResults").contains(QStringLiteral("F = 400,0 мм")))
      << WorkshopText("fitResults").toStdString();
  // The same cells copied under English settings, and as the CSV text.
  for (const QString& text : {QStringLiteral("100\t56.25\n300\t131.25\n500\t156.25\n700\t131.25\n900\t56.25"),
                              QStringLiteral("position_mm,depth_mm\n100,56.25\n300,131.25\n500,156.25\n700,131.25\n"
                                             "900,56.25\n")}) {
    WorkshopControl<QPushButton>("clearButton")->click();
    QApplication::clipboard()->setText(text);
    WorkshopControl<QPushButton>("pasteButton")->click();
    EXPECT_TRUE(WorkshopText("fitResults").contains(QStringLiteral("F = 400,0 мм")))
        << text.toStdString() << WorkshopText("fitStatus").toStdString();
  }
}

// A row with one cell pasted or typed is a row not yet finished: the fit
// of the others stands, and the row is named below it.
TEST_F(WorkshopTabsTest, AnEmptyCellIsARowNotYetFinished) {
  QApplication::clipboard()->setText(
      QStringLiteral("100\t56,25\n300\t\n500\t156,25\n700\t131,25\n900\t56,25\n1100\t-68,75\n"));  // d(1100) = 156.25 − 600²/1600
  WorkshopControl<QPushButton>("pasteButton")->click();
  EXPECT_EQ(PointsCell(1, 0), QStringLiteral("300"));
  EXPECT_EQ(PointsCell(1, 1), QString());
  EXPECT_TRUE(WorkshopText("fitResults").contains(QStringLiteral("F = 400,0 мм")))
      << WorkshopText("fitResults").toStdString() << WorkshopText("fitStatus").toStdString();
  EXPECT_EQ(WorkshopText("fitStatus"), QStringLiteral("Не заполнены до конца и пока не учтены строки: 2."));
  Type(1, 1, QStringLiteral("131,25"));
  EXPECT_EQ(WorkshopText("fitStatus"), QString());

  Type(6, 0, QStringLiteral("1000"));
  EXPECT_TRUE(WorkshopText("fitResults").contains(QStringLiteral("F = 400,0 мм")))
      << WorkshopText("fitResults").toStdString();
  EXPECT_EQ(WorkshopText("fitStatus"), QStringLiteral("Не заполнены до конца и пока не учтены строки: 7."));
  Type(6, 1, QStringLiteral("-1,0"));
  EXPECT_TRUE(WorkshopText("fitResults").contains(QStringLiteral("F = "))) << WorkshopText("fitResults").toStdString();
  EXPECT_EQ(WorkshopText("fitStatus"), QString());
}

// The largest deviation by its position along the straightedge, and Ruze's
// loss past λ/10 (23,1 мм at 1296 MHz) with its warning.
TEST_F(WorkshopTabsTest, GivesTheLargestDeviationsPositionAndWarnsBeyondRuzesRule) {
  // d(u) = 156.25 − (u − 500)²/1600, with ±40 mm alternately, and 60 mm at u = 700.
  TypePoints({{"100", "96,25"},
              {"200", "59,0625"},
              {"300", "171,25"},
              {"400", "110"},
              {"500", "196,25"},
              {"600", "110"},
              {"700", "191,25"},
              {"800", "59,0625"},
              {"900", "96,25"}});
  const QString results = WorkshopText("fitResults");
  EXPECT_TRUE(results.contains(QStringLiteral("при u = 700,0 мм (строка 7)"))) << results.toStdString();
  EXPECT_TRUE(results.contains(QStringLiteral("правило Рузе здесь уже не действует"))) << results.toStdString();
}

struct BadPoints {
  const char* name;
  std::vector<std::pair<QString, QString>> rows;
  const char* says;
};

class WorkshopFitErrorTest : public WorkshopTabsTest, public ::testing::WithParamInterface<BadPoints> {};

TEST_P(WorkshopFitErrorTest, NamesTheFaultAndComputesNothing) {
  TypePoints(GetParam().rows);
  EXPECT_EQ(WorkshopText("fitResults"), QString());
  EXPECT_TRUE(WorkshopText("fitStatus").contains(QString::fromUtf8(GetParam().says)))
      << WorkshopText("fitStatus").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Points, WorkshopFitErrorTest,
    ::testing::Values(BadPoints{"NotANumber",
                                {{"100", "56,25"}, {"300", "131,25"}, {"500", "abc"}, {"700", "131,25"}},
                                "Строка 3: «abc» в столбце d, мм — не число"},
                      BadPoints{"Underflow",
                                {{"100", "56,25"}, {"300", "1e-400"}, {"500", "1"}, {"700", "131,25"}},
                                "Строка 2: «1e-400» в столбце d, мм слишком мало"},
                      BadPoints{"TwoPositions",
                                {{"100", "1"}, {"900", "2"}, {"100", "3"}, {"900", "4"}},
                                "только в двух разных положениях"},
                      BadPoints{"ThreePoints",
                                {{"100", "56,25"}, {"300", "131,25"}, {"500", "156,25"}},
                                "не меньше 4 точек"},
                      BadPoints{"OnePosition",
                                {{"300", "1"}, {"300", "2"}, {"300", "3"}, {"300", "4"}},
                                "в одном положении"},
                      // Shallowest in the middle: the surface bulges towards the straightedge.
                      BadPoints{"Convex",
                                {{"100", "100"}, {"300", "25"}, {"500", "0"}, {"700", "25"}, {"900", "100"}},
                                "не вогнута"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace parcyl::testing
