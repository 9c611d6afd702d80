// The "Облучатель" tab at work on the 1420 MHz trough of 1 m × 2 m at
// F/D 0.35: choosing a model recomputes and the tabs show its figures, the
// best F/D is taken as an undoable edit, a measured file's fault is said in
// words, and the drawing and the NEC deck are written whole, or not at all
// with the reason. (The figures themselves are held to closed forms, full
// wave and nec2c in the design and project tests.)
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <cerrno>
#include <cstring>

#include "parcyl/files/write_faults.h"
#include "workshop_fixture.h"

namespace parcyl::testing {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WorkshopFeedTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    ASSERT_TRUE(paths_.folder.isValid());
    OpenWorkshop();
    Compute("1000", "2000", "1420");
    ASSERT_TRUE(ShowsTabs());
    WorkshopControl<QComboBox>("focalModeCombo")->setCurrentIndex(2);  // F/D
    WorkshopControl<QDoubleSpinBox>("focalValueSpin")->setValue(0.35);
    Settle();
  }

  project::DesignDocument& Document() const { return form_->Workshop()->Document(); }

  // The model box's entries: cos-q, line, dipole-screen, corner, measured, slot.
  void ChooseModel(int index) { WorkshopControl<QComboBox>("modelCombo")->setCurrentIndex(index); }

  void Press(const char* button) {
    WorkshopControl<QPushButton>(button)->click();
    Settle();
  }
  QString InFolder(const char* name) const { return paths_.folder.filePath(QString::fromLatin1(name)); }
  void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
};

// A new design's feed is the dipole-screen: 18 dipoles 111,1 mm apart
// (feed_construction.h's worked example). Each model chosen is an edit
// that the tabs follow: its name, its own settings' rows, its figures.
TEST_F(WorkshopFeedTest, ChoosingAModelRecomputesAndTheTabsShowItsFigures) {
  EXPECT_EQ(Document().Inputs().feed.model, project::FeedModel::kDipoleScreen);
  EXPECT_EQ(WorkshopText("feedName"), QStringLiteral("диполи перед полосой"));
  EXPECT_TRUE(WorkshopText("construction").contains(QStringLiteral("18 шт.")))
      << WorkshopText("construction").toStdString();
  EXPECT_TRUE(WorkshopText("construction").contains(QStringLiteral("шаг 111,1 мм")));
  EXPECT_TRUE(WorkshopText("construction").contains(QStringLiteral("Полоса 105,6 × 2000,0 мм на высоте 381,9 мм")))
      << WorkshopText("construction").toStdString();
  EXPECT_TRUE(WorkshopControl<QDoubleSpinBox>("screenWidthSpin")->isHidden() == false);
  EXPECT_TRUE(WorkshopControl<QDoubleSpinBox>("screenWidthSpin")->text().contains(QStringLiteral("105,6")))
      << WorkshopControl<QDoubleSpinBox>("screenWidthSpin")->text().toStdString();  // по λ: b = λ/2
  EXPECT_TRUE(WorkshopControl<QPushButton>("saveNecButton")->isEnabled());
  const QString screen_gain = WorkshopText("gain");

  ChooseModel(3);  // corner
  EXPECT_EQ(Document().Inputs().feed.model, project::FeedModel::kCorner);
  EXPECT_EQ(WorkshopText("feedName"), QStringLiteral("уголковый"));
  EXPECT_TRUE(WorkshopText("construction").contains(QStringLiteral("Вершина угла")));
  EXPECT_NE(WorkshopText("gain"), screen_gain);
  EXPECT_FALSE(WorkshopControl<QDoubleSpinBox>("screenWidthSpin")->isHidden() == false);
  EXPECT_TRUE(WorkshopControl<QDoubleSpinBox>("cornerSideSpin")->isHidden() == false);

  ChooseModel(0);  // cos-q: a pattern, nothing to build or draw
  EXPECT_EQ(WorkshopText("feedName"), QStringLiteral("cos^q (по спаду к краю)"));
  EXPECT_TRUE(WorkshopText("construction").contains(QStringLiteral("строить нечего")));
  EXPECT_FALSE(WorkshopControl<QPushButton>("saveDrawingButton")->isEnabled());
  EXPECT_FALSE(WorkshopControl<QPushButton>("saveNecButton")->isEnabled());
  EXPECT_TRUE(WorkshopControl<QDoubleSpinBox>("edgeTaperSpin")->isHidden() == false);
  EXPECT_EQ(WorkshopText("edgeTaper"), QStringLiteral("10,0 дБ"));

  // Undo takes the feed back, and the tab follows: the two quick choices
  // are one step (DesignDocument::kMergeWindowMs), back to the screen.
  Document().UndoStack().undo();
  Settle();
  EXPECT_EQ(WorkshopControl<QComboBox>("modelCombo")->currentIndex(), 2);
  EXPECT_EQ(WorkshopText("feedName"), QStringLiteral("диполи перед полосой"));
}

// Waits out the merge window, so that the next edit is a step of its own.
void PastTheMergeWindow() {
  QElapsedTimer wait;
  wait.start();
  while (wait.elapsed() <= project::DesignDocument::kMergeWindowMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
}

// The polarisation is the dipole feeds' setting, an undoable edit: the
// dipoles across light the rims as cos ψ (trough_po.h), another gain, no
// gap between their ends and no NEC deck (its dipoles lie along). The slot
// is a model of its own, its wall "по λ" until set, always across.
TEST_F(WorkshopFeedTest, ThePolarisationAndTheSlotAreUndoableEdits) {
  auto* polarization = WorkshopControl<QComboBox>("polarizationCombo");
  EXPECT_FALSE(polarization->isHidden());
  EXPECT_EQ(polarization->currentIndex(), 0);
  const QString along_gain = WorkshopText("gain");
  PastTheMergeWindow();
  polarization->setCurrentIndex(1);
  Settle();
  EXPECT_EQ(Document().Inputs().feed.polarization, project::FeedPolarization::kAcross);
  EXPECT_NE(WorkshopText("gain"), along_gain);
  EXPECT_TRUE(WorkshopText("construction").contains(QStringLiteral("бок о бок")))
      << WorkshopText("construction").toStdString();
  EXPECT_FALSE(WorkshopControl<QPushButton>("saveNecButton")->isEnabled());

  PastTheMergeWindow();
  ChooseModel(5);  // slot
  Settle();
  EXPECT_EQ(Document().Inputs().feed.model, project::FeedModel::kSlot);
  EXPECT_EQ(WorkshopText("feedName"), QStringLiteral("щель в стенке"));
  EXPECT_TRUE(polarization->isHidden());
  auto* wall = WorkshopControl<QDoubleSpinBox>("slotWidthSpin");
  EXPECT_FALSE(wall->isHidden());
  EXPECT_TRUE(wall->text().contains(QStringLiteral("211,3"))) << wall->text().toStdString();  // по λ: b = λ
  EXPECT_TRUE(WorkshopText("construction").contains(QStringLiteral("Щель вдоль фокальной линии")))
      << WorkshopText("construction").toStdString();
  PastTheMergeWindow();
  wall->setValue(300);
  Settle();
  EXPECT_EQ(Document().Inputs().feed.slot_width_mm, 300.0);

  // Undo, step by step: the wall, the model, the polarisation.
  Document().UndoStack().undo();
  Settle();
  EXPECT_FALSE(Document().Inputs().feed.slot_width_mm);
  EXPECT_TRUE(wall->text().contains(QStringLiteral("по λ"))) << wall->text().toStdString();
  Document().UndoStack().undo();
  Settle();
  EXPECT_EQ(Document().Inputs().feed.model, project::FeedModel::kDipoleScreen);
  EXPECT_EQ(polarization->currentIndex(), 1);
  Document().UndoStack().undo();
  Settle();
  EXPECT_EQ(Document().Inputs().feed.polarization, project::FeedPolarization::kAlong);
  EXPECT_EQ(polarization->currentIndex(), 0);
  EXPECT_EQ(WorkshopText("gain"), along_gain);
}

// Crossed dipoles, the polarisation's third choice: the estimates set the
// two rows side by side with their beams compared, the pattern draws the
// second row's, and the tabs of one beam say they show the row along. An
// undo takes it all back.
TEST_F(WorkshopFeedTest, CrossedDipolesSetTheTwoBeamsSideBySide) {
  auto* polarization = WorkshopControl<QComboBox>("polarizationCombo");
  auto* crossed_group = WorkshopControl<QWidget>("crossedGroup");
  EXPECT_TRUE(crossed_group->isHidden());
  const QString along_gain = WorkshopText("gain");
  PastTheMergeWindow();
  polarization->setCurrentIndex(2);
  Settle();
  EXPECT_EQ(Document().Inputs().feed.polarization, project::FeedPolarization::kCrossed);
  EXPECT_EQ(WorkshopText("gain"), along_gain);  // the first row's figures stay
  EXPECT_FALSE(crossed_group->isHidden());
  const auto& result = *Document().EstimatesResult();
  ASSERT_TRUE(std::holds_alternative<project::Estimates>(result));
  const project::Estimates& estimates = std::get<project::Estimates>(result);
  ASSERT_TRUE(estimates.crossed.has_value());
  ASSERT_TRUE(estimates.crossed->difference.has_value());
  auto* table = WorkshopControl<QTableWidget>("crossedTable");
  // The gain row: along, across, and their difference, in the window's
  // decimal comma.
  const auto comma = [](double value) {
    return QString::number(value, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
  };
  const double difference = estimates.figures.gain_dbi - estimates.crossed->across.gain_dbi;
  EXPECT_EQ(table->item(0, 0)->text(), comma(estimates.figures.gain_dbi));
  EXPECT_EQ(table->item(0, 1)->text(), comma(estimates.crossed->across.gain_dbi));
  EXPECT_EQ(table->item(0, 2)->text(),
            (difference > 0 ? QStringLiteral("+") : QString()) + comma(difference) + QStringLiteral(" дБ"));
  EXPECT_TRUE(WorkshopText("crossedDifference").contains(QStringLiteral("Утечка")))
      << WorkshopText("crossedDifference").toStdString();
  EXPECT_TRUE(WorkshopText("construction").contains(QStringLiteral("Скрещенные: выше — ряд вдоль")))
      << WorkshopText("construction").toStdString();
  EXPECT_FALSE(estimates.crossed->profile_plane.isEmpty());
  EXPECT_TRUE(WorkshopText("patternFigures").contains(QStringLiteral("второй ряд (E поперек)")))
      << WorkshopText("patternFigures").toStdString();

  Document().UndoStack().undo();
  Settle();
  EXPECT_EQ(Document().Inputs().feed.polarization, project::FeedPolarization::kAlong);
  EXPECT_EQ(polarization->currentIndex(), 0);
  EXPECT_TRUE(crossed_group->isHidden());
  EXPECT_FALSE(WorkshopText("patternFigures").contains(QStringLiteral("второй ряд")));
}

// trough_po.h: the default screen on this trough is best at F/D 0.30.
TEST_F(WorkshopFeedTest, TheBestFocalRatioIsTakenAndUndone) {
  EXPECT_TRUE(WorkshopText("curveNote").contains(QStringLiteral("Лучшее F/D = 0,30")))
      << WorkshopText("curveNote").toStdString();
  // A step of its own: past the merge window of the F/D typed in SetUp.
  QElapsedTimer wait;
  wait.start();
  while (wait.elapsed() <= project::DesignDocument::kMergeWindowMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  Press("bestFocalButton");
  EXPECT_EQ(Document().Inputs().focal.mode, project::FocalMode::kFocalRatio);
  EXPECT_NEAR(Document().Inputs().focal.value, 0.30, 1e-12);
  EXPECT_EQ(WorkshopControl<QDoubleSpinBox>("focalValueSpin")->value(), 0.3);
  EXPECT_TRUE(WorkshopText("curveNote").contains(QStringLiteral("сейчас F/D = 0,300")))
      << WorkshopText("curveNote").toStdString();

  Document().UndoStack().undo();
  Settle();
  EXPECT_NEAR(Document().Inputs().focal.value, 0.35, 1e-12);
  EXPECT_EQ(WorkshopControl<QDoubleSpinBox>("focalValueSpin")->value(), 0.35);
}

// A measured pattern is read off the interface thread; a fault names its
// line, and the design keeps its feed; a good table becomes the feed.
TEST_F(WorkshopFeedTest, AMeasuredFilesFaultIsSaidInWords) {
  ChooseModel(4);
  paths_.open_from = InFolder("feed.csv");
  WriteFile(paths_.open_from, "angle_deg,level_db\n-60,-10\n0,0\n0,-1\n60,-10\n");
  Press("loadButton");
  EXPECT_TRUE(WorkshopText("feedStatus").contains(QStringLiteral("Строка 4 файла")))
      << WorkshopText("feedStatus").toStdString();
  EXPECT_TRUE(WorkshopText("feedStatus").contains(QStringLiteral("углы должны возрастать")))
      << WorkshopText("feedStatus").toStdString();
  EXPECT_TRUE(Document().Inputs().feed.measured_rows.empty());

  WriteFile(paths_.open_from, "angle_deg,level_db\n-60,-10\n0,x\n60,-10\n");
  Press("loadButton");
  EXPECT_TRUE(WorkshopText("feedStatus").contains(QStringLiteral("Строка 3")))
      << WorkshopText("feedStatus").toStdString();

  WriteFile(paths_.open_from, "angle_deg,level_db\n-90,-12\n0,0\n90,-12\n");
  Press("loadButton");
  EXPECT_EQ(WorkshopText("feedStatus"), QString());
  ASSERT_EQ(Document().Inputs().feed.measured_rows.size(), 3u);
  EXPECT_TRUE(WorkshopText("measuredSummary").startsWith(QStringLiteral("3 строк")));
  EXPECT_EQ(WorkshopText("feedName"), QStringLiteral("измеренная диаграмма"));
  EXPECT_TRUE(WorkshopText("gain").contains(QStringLiteral("дБи")));
}

// The drawing in each format by the name's extension and the NEC deck,
// each a whole file; a write that fails leaves the old file and says why.
TEST_F(WorkshopFeedTest, TheDrawingAndTheNecDeckAreWrittenWhole) {
  struct Save {
    const char* button;
    const char* name;
    QByteArray holds;
  };
  for (const Save& save : {Save{"saveDrawingButton", "section.pdf", "%%EOF"},
                           Save{"saveDrawingButton", "section.svg", "</svg>"},
                           Save{"saveDrawingButton", "section.dxf", "\nEOF"},
                           Save{"saveNecButton", "feed.nec", "\nEN"}}) {
    SCOPED_TRACE(save.name);
    paths_.save_to = InFolder(save.name);
    Press(save.button);
    const QByteArray bytes = ReadAll(paths_.save_to);
    // Each file's end is there: whole.
    EXPECT_TRUE(bytes.trimmed().endsWith(save.holds)) << bytes.right(40).toStdString();
    EXPECT_TRUE(WorkshopText("saveStatus").startsWith(QStringLiteral("Сохранено"))) << WorkshopText("saveStatus").toStdString();
    if (QByteArray(save.name).endsWith(".nec")) {
      EXPECT_TRUE(bytes.startsWith("CM "));
      EXPECT_TRUE(bytes.contains("\nGW 1 "));
    }
  }

  paths_.save_to = InFolder("feed.nec");
  files::FailWriteStep(files::WriteStep::kWrite, ENOSPC);
  const QByteArray before = ReadAll(paths_.save_to);
  Press("saveNecButton");
  files::ClearWriteFaults();
  EXPECT_EQ(ReadAll(paths_.save_to), before);
  EXPECT_EQ(WorkshopText("saveStatus"),
            QStringLiteral("Не удалось записать «%1»: %2.")
                .arg(QDir::toNativeSeparators(paths_.save_to), QString::fromLocal8Bit(std::strerror(ENOSPC))));

  paths_.save_to = InFolder("no-such-folder/section.svg");
  Press("saveDrawingButton");
  EXPECT_FALSE(QFileInfo::exists(paths_.save_to));
  EXPECT_TRUE(WorkshopText("saveStatus").startsWith(QStringLiteral("Не удалось записать")));
}

}  // namespace
}  // namespace parcyl::testing
