// A design that outlives the program: the Файл menu's files, the question
// before changes go, the recovery copy that "Выход" leaves and the next
// start offers, undo of every edit of the points, and the settings that new
// designs start with.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "parcyl/design/input_ranges.h"
#include "parcyl/project/design_file.h"
#include "workshop/recovery_offer.h"
#include "workshop_fixture.h"

namespace parcyl::testing {
namespace {

using Unsaved = workshop::DocumentQuestions::UnsavedAnswer;
using Recovered = workshop::DocumentQuestions::RecoveredAnswer;

// The worked example of reflector_fit.h: F = 400 at u₀ = 500.
const QString kSurvey = QStringLiteral("100\t56,25\n300\t131,25\n500\t156,25\n700\t131,25\n900\t56,25\n");
const std::vector<design::DepthPoint> kSurveyPoints = {
    {100, 56.25}, {300, 131.25}, {500, 156.25}, {700, 131.25}, {900, 56.25}};

class WorkshopFilesTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    OpenWorkshop();
    Compute("1000", "2000", "1420");
    ASSERT_TRUE(ShowsTabs());
  }

  workshop::WorkshopWindow& Window() const { return *form_->Workshop(); }
  const project::DesignInputs& Inputs() const { return Window().Document().Inputs(); }
  bool Modified() const { return Window().Document().IsModified(); }

  void Trigger(const char* name) {
    auto* action = Window().findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    ASSERT_TRUE(action->isEnabled()) << name;
    action->trigger();
    Settle();
  }

  void Paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    WorkshopControl<QPushButton>("pasteButton")->click();
    Settle();
  }

  QString SavedPath(const char* name) const { return paths_.folder.filePath(QString::fromLatin1(name)); }

  // Every input a builder sets, away from its default.
  void EditEverything() {
    auto* mode = WorkshopControl<QComboBox>("focalModeCombo");
    mode->setCurrentIndex(2);  // F/D
    WorkshopControl<QDoubleSpinBox>("focalValueSpin")->setValue(0.45);
    WorkshopControl<QDoubleSpinBox>("thicknessSpin")->setValue(1.5);
    WorkshopControl<QDoubleSpinBox>("ribDepthSpin")->setValue(42);
    WorkshopControl<QComboBox>("paperCombo")->setCurrentIndex(1);  // A3
    WorkshopControl<QDoubleSpinBox>("taperSpin")->setValue(12.5);
    WorkshopControl<QDoubleSpinBox>("stepSpin")->setValue(25);
    Paste(kSurvey);
  }

  static project::DesignInputs Edited() {
    project::DesignInputs in = project::DefaultDesignInputs({1000, 2000, 1420, 0, 0});
    in.focal = {project::FocalMode::kFocalRatio, 0.45};
    in.rib = {1.5, 42, drawing::Paper::A3};
    in.feed.edge_taper_db = 12.5;
    in.profile_step_mm = 25;
    in.points = std::make_shared<const std::vector<design::DepthPoint>>(kSurveyPoints);
    return in;
  }

  // The inputs but the run's F and H, which the main window computed.
  static void ExpectEdited(const project::DesignInputs& in) {
    project::DesignInputs expected = Edited();
    expected.run.focal_length_mm = in.run.focal_length_mm;
    expected.run.depth_mm = in.run.depth_mm;
    EXPECT_TRUE(in == expected);
    EXPECT_NEAR(in.run.focal_length_mm, 4000.0 / 11, 1e-9);
  }
};

TEST_F(WorkshopFilesTest, SavesAndOpensEveryInputOfTheDesign) {
  EditEverything();
  ExpectEdited(Inputs());
  EXPECT_TRUE(Modified());
  EXPECT_TRUE(Window().windowTitle().startsWith(QStringLiteral("Новый проект")));

  paths_.save_to = SavedPath("trough");  // no extension: .parcyl is added
  Trigger("saveAsAction");
  EXPECT_TRUE(questions_.problems.empty()) << questions_.problems.front().toStdString();
  EXPECT_EQ(Window().FilePath(), SavedPath("trough.parcyl"));
  EXPECT_FALSE(Modified());
  EXPECT_TRUE(Window().windowTitle().startsWith(QStringLiteral("trough.parcyl[*]")));
  EXPECT_FALSE(Window().isWindowModified());

  // A new design forgets it all but the remembered paper and thickness.
  Trigger("newAction");
  EXPECT_TRUE(questions_.asked.empty());
  EXPECT_TRUE(Inputs().points->empty());
  EXPECT_EQ(Inputs().focal.mode, project::FocalMode::kFollowRun);
  EXPECT_EQ(Inputs().rib.paper, drawing::Paper::A3);
  EXPECT_EQ(Inputs().rib.thickness_mm, 1.5);
  EXPECT_EQ(Inputs().rib.rib_depth_mm, 30);

  paths_.open_from = SavedPath("trough.parcyl");
  Trigger("openAction");
  ExpectEdited(Inputs());
  EXPECT_FALSE(Modified());
  EXPECT_EQ(Window().FilePath(), SavedPath("trough.parcyl"));
  // The window's controls show the opened design.
  EXPECT_EQ(WorkshopControl<QComboBox>("focalModeCombo")->currentIndex(), 2);
  auto* focal = WorkshopControl<QDoubleSpinBox>("focalValueSpin");
  EXPECT_EQ(focal->value(), 0.45);
  // The value box is the F/D box, as if the builder had chosen F/D: a step
  // down is 0.44, never 0.
  EXPECT_EQ(focal->decimals(), 3);
  EXPECT_EQ(focal->minimum(), design::kMinFocalRatio);
  focal->stepDown();
  Settle();
  EXPECT_EQ(Inputs().focal.value, 0.44);
  Trigger("undoAction");
  EXPECT_EQ(Inputs().focal.value, 0.45);
  EXPECT_EQ(focal->value(), 0.45);
  EXPECT_EQ(WorkshopControl<QDoubleSpinBox>("thicknessSpin")->value(), 1.5);
  EXPECT_EQ(WorkshopControl<QComboBox>("paperCombo")->currentIndex(), 1);
  EXPECT_EQ(WorkshopControl<QTableView>("pointsTable")->model()->rowCount(), 5 + 3);
  EXPECT_TRUE(WorkshopText("fitResults").contains(QStringLiteral("F = 400,0 мм")));
  // An opened design keeps its own run: a new run of the main window is
  // not taken until the builder ticks the box.
  EXPECT_FALSE(WorkshopControl<QCheckBox>("followRunsCheck")->isChecked());
  Compute("600", "600", "2400");
  EXPECT_EQ(Inputs().run.aperture_mm, 1000);
  EXPECT_TRUE(WorkshopText("runSummary").startsWith(QStringLiteral("Проект: D = 1000")));
  WorkshopControl<QCheckBox>("followRunsCheck")->setChecked(true);
  Settle();
  EXPECT_EQ(Inputs().run.aperture_mm, 600);
  EXPECT_TRUE(Modified());
  // Taking the run is a step to undo.
  Trigger("undoAction");
  EXPECT_EQ(Inputs().run.aperture_mm, 1000);
}

TEST_F(WorkshopFilesTest, TheRecentFilesMenuOpensASavedDesign) {
  Paste(kSurvey);
  paths_.save_to = SavedPath("recent.parcyl");
  Trigger("saveAsAction");
  Trigger("newAction");
  auto* recent = Window().findChild<QMenu*>(QStringLiteral("recentMenu"));
  ASSERT_NE(recent, nullptr);
  emit recent->aboutToShow();  // as when the menu opens
  ASSERT_EQ(recent->actions().size(), 1);
  EXPECT_EQ(recent->actions().front()->text(), SavedPath("recent.parcyl"));
  recent->actions().front()->trigger();
  Settle();
  EXPECT_EQ(*Inputs().points, kSurveyPoints);
}

// The question before changes go: Cancel keeps everything; Discard goes
// back to the saved design; Save writes it first.
TEST_F(WorkshopFilesTest, ClosingWithChangesAsksToSaveThem) {
  Paste(kSurvey);
  questions_.unsaved_answer = Unsaved::kCancel;
  EXPECT_FALSE(Window().close());
  EXPECT_TRUE(Window().isVisible());
  ASSERT_EQ(questions_.asked, std::vector<QString>{QStringLiteral("unsaved: Новый проект")});
  EXPECT_TRUE(Modified());

  questions_.unsaved_answer = Unsaved::kSave;
  paths_.save_to = SavedPath("closed.parcyl");
  Window().close();
  Settle();
  EXPECT_FALSE(Window().isVisible());
  EXPECT_FALSE(Modified());
  const auto saved = project::ReadDesignFile(SavedPath("closed.parcyl").toStdString());
  ASSERT_TRUE(std::holds_alternative<project::DesignFile>(saved));
  EXPECT_EQ(*std::get<project::DesignFile>(saved).inputs.points, kSurveyPoints);

  // Reopened, edited, and closed without saving: the saved points again.
  OpenWorkshop();
  WorkshopControl<QPushButton>("clearButton")->click();
  Settle();
  EXPECT_TRUE(Inputs().points->empty());
  questions_.asked.clear();
  questions_.unsaved_answer = Unsaved::kDiscard;
  Window().close();
  Settle();
  EXPECT_EQ(questions_.asked, std::vector<QString>{QStringLiteral("unsaved: closed.parcyl")});
  EXPECT_FALSE(Window().isVisible());
  EXPECT_FALSE(Modified());
  EXPECT_EQ(*Inputs().points, kSurveyPoints);

  // Without changes nothing is asked.
  OpenWorkshop();
  questions_.asked.clear();
  EXPECT_TRUE(Window().close());
  EXPECT_TRUE(questions_.asked.empty());
}

// A save that fails says why and leaves the design unsaved.
TEST_F(WorkshopFilesTest, AFailedSaveKeepsTheChanges) {
  Paste(kSurvey);
  paths_.save_to = paths_.folder.filePath(QStringLiteral("no-such-folder/trough.parcyl"));
  Trigger("saveAsAction");
  ASSERT_EQ(questions_.problems.size(), 1u);
  EXPECT_TRUE(questions_.problems.front().contains(QStringLiteral("no-such-folder/trough.parcyl")))
      << questions_.problems.front().toStdString();
  EXPECT_TRUE(Modified());
  EXPECT_TRUE(Window().FilePath().isEmpty());
  // Closing after it asks again, and a failed save keeps the window open.
  questions_.unsaved_answer = Unsaved::kSave;
  Window().close();
  Settle();
  EXPECT_TRUE(Window().isVisible());
}

// A file that is not a design as this program writes it: said in words,
// and the open design stays as it was.
TEST_F(WorkshopFilesTest, AFileThatCannotBeOpenedChangesNothing) {
  Paste(kSurvey);
  paths_.save_to = SavedPath("good.parcyl");
  Trigger("saveAsAction");
  const project::DesignInputs before = Inputs();
  QByteArray whole = project::DesignFileBytes({before, true});
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* said;
  };
  QByteArray newer = whole;
  const int next = project::kDesignFileVersion + 1;
  newer.replace("\"version\": " + QByteArray::number(project::kDesignFileVersion),
                "\"version\": " + QByteArray::number(next));
  const std::string newer_said = "более новой версией программы (формат " + std::to_string(next) + ")";
  const Case cases[] = {
      {"empty.parcyl", "", "поврежден или обрезан"},
      {"truncated.parcyl", whole.left(whole.size() / 2), "поврежден или обрезан"},
      {"points.csv", "position_mm,depth_mm\n100,56.25\n", "поврежден или обрезан"},
      {"other.json", R"({"name": "not a design"})", "не проект антенны"},
      {"newer.parcyl", newer, newer_said.c_str()},
      {"bad.parcyl", R"({"format": "parcyl-design", "version": 1, "run": {"aperture_mm": -1}})", "run.aperture_mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = paths_.folder.filePath(QString::fromLatin1(c.name));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(c.bytes), c.bytes.size());
    file.close();
    questions_.problems.clear();
    Window().OpenFile(path);
    Settle();
    ASSERT_EQ(questions_.problems.size(), 1u);
    EXPECT_TRUE(questions_.problems.front().contains(QString::fromUtf8(c.said)))
        << questions_.problems.front().toStdString();
    EXPECT_TRUE(Inputs() == before);
    EXPECT_EQ(Window().FilePath(), SavedPath("good.parcyl"));
    EXPECT_FALSE(Modified());
  }
  EXPECT_TRUE(questions_.asked.empty());
  questions_.problems.clear();
  Window().OpenFile(paths_.folder.filePath(QStringLiteral("missing.parcyl")));
  Settle();
  ASSERT_EQ(questions_.problems.size(), 1u);
  EXPECT_TRUE(questions_.problems.front().contains(QStringLiteral("No such file or directory")));

  // With changes, opening asks first; Cancel opens nothing.
  WorkshopControl<QPushButton>("clearButton")->click();
  Settle();
  questions_.problems.clear();
  Window().OpenFile(SavedPath("good.parcyl"));
  Settle();
  EXPECT_EQ(questions_.asked, std::vector<QString>{QStringLiteral("unsaved: good.parcyl")});
  EXPECT_TRUE(Inputs().points->empty());
  // Discard: the file's points.
  questions_.unsaved_answer = Unsaved::kDiscard;
  Window().OpenFile(SavedPath("good.parcyl"));
  Settle();
  EXPECT_EQ(*Inputs().points, kSurveyPoints);
  EXPECT_FALSE(Modified());
}

// Every edit of the points is a step to undo and redo.
TEST_F(WorkshopFilesTest, ClearingAndPastingAreUndone) {
  Paste(kSurvey);
  WorkshopControl<QPushButton>("clearButton")->click();
  Settle();
  EXPECT_TRUE(Inputs().points->empty());
  Trigger("undoAction");
  EXPECT_EQ(*Inputs().points, kSurveyPoints);
  EXPECT_EQ(WorkshopControl<QTableView>("pointsTable")->model()->rowCount(), 5 + 3);
  EXPECT_TRUE(WorkshopText("fitResults").contains(QStringLiteral("F = 400,0 мм")));
  Trigger("undoAction");  // the paste
  EXPECT_TRUE(Inputs().points->empty());
  Trigger("redoAction");
  EXPECT_EQ(*Inputs().points, kSurveyPoints);
  // A typed cell too.
  auto* model = WorkshopControl<QTableView>("pointsTable")->model();
  ASSERT_TRUE(model->setData(model->index(0, 1), QStringLiteral("60")));
  Settle();
  EXPECT_EQ(Inputs().points->front().depth_mm, 60);
  Trigger("undoAction");
  EXPECT_EQ(Inputs().points->front().depth_mm, 56.25);
  EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("56,25"));
}

// Choosing how F is given changes nothing of the reflector until a value
// is typed: not even the box's rounding (F/D 0.364 is F = 364.0 mm, not
// the run's 363.6 mm). The choice is a step to undo.
TEST_F(WorkshopFilesTest, ChoosingAFocalModeKeepsTheRunsFocalLength) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    WorkshopControl<QComboBox>("focalModeCombo")->setCurrentIndex(mode);
    Settle();
    EXPECT_NEAR(project::ChosenReflector(Inputs()).focal_length_mm, 4000.0 / 11, 1e-12);
    EXPECT_TRUE(WorkshopText("runSummary").contains(QStringLiteral("F = 363,6 мм (задано)")))
        << WorkshopText("runSummary").toStdString();
    Trigger("undoAction");
    EXPECT_EQ(Inputs().focal.mode, project::FocalMode::kFollowRun);
    EXPECT_EQ(WorkshopControl<QComboBox>("focalModeCombo")->currentIndex(), 0);
    EXPECT_FALSE(WorkshopControl<QDoubleSpinBox>("focalValueSpin")->isVisible());
  }
}

// The main window's "Выход" asks nothing and ends the program; the design
// goes to its recovery copy, which the next start offers back.
TEST_F(WorkshopFilesTest, ExitKeepsARecoveryCopyThatTheNextStartOffers) {
  EditEverything();
  paths_.save_to = SavedPath("kept.parcyl");
  Trigger("saveAsAction");
  Paste(QStringLiteral("100\t50\n300\t130\n500\t150\n700\t130\n900\t50\n"));
  const project::DesignInputs unsaved = Inputs();
  EXPECT_TRUE(testing::EventLoopEndsAfter([this] { Control<QPushButton>("Button2")->click(); }));
  EXPECT_TRUE(questions_.asked.empty());
  form_.reset();  // the program's end

  // The next start.
  form_ = std::make_unique<TForm1>(*application_);
  form_->show();
  ScriptedQuestions at_start;
  at_start.recovered_answer = Recovered::kRestore;
  // What comes next (the file of the command line) waits for the restored
  // design, which is read in the background.
  int then_ran = 0;
  bool restored_first = false;
  workshop::OfferRecoveredDesigns(
      form_.get(), at_start,
      [this]() -> workshop::WorkshopWindow& {
        OpenWorkshop();
        return Window();
      },
      [&] {
        ++then_ran;
        restored_first = Modified();
      });
  ASSERT_EQ(at_start.asked.size(), 1u);
  EXPECT_TRUE(at_start.asked.front().contains(QStringLiteral("kept.parcyl"))) << at_start.asked.front().toStdString();
  ASSERT_NE(form_->Workshop(), nullptr);
  Settle();
  EXPECT_TRUE(Inputs() == unsaved);
  EXPECT_TRUE(Modified());
  EXPECT_EQ(Window().FilePath(), SavedPath("kept.parcyl"));
  EXPECT_EQ(then_ran, 1);
  EXPECT_TRUE(restored_first);
  // Restored once: the copy is the window's own now, and no other start
  // offers it while this one runs.
  ScriptedQuestions another_start;
  workshop::OfferRecoveredDesigns(form_.get(), another_start, []() -> workshop::WorkshopWindow& {
    ADD_FAILURE() << "nothing to restore";
    std::abort();
  });
  EXPECT_TRUE(another_start.asked.empty());
}

// A design with no changes leaves no copy; "Удалить копию" removes one.
TEST_F(WorkshopFilesTest, OnlyUnsavedChangesLeaveACopy) {
  Paste(kSurvey);
  paths_.save_to = SavedPath("saved.parcyl");
  Trigger("saveAsAction");
  form_.reset();
  {
    ScriptedQuestions at_start;
    workshop::OfferRecoveredDesigns(nullptr, at_start, []() -> workshop::WorkshopWindow& { std::abort(); });
    EXPECT_TRUE(at_start.asked.empty());
  }
  form_ = std::make_unique<TForm1>(*application_);
  OpenWorkshop();
  Compute("1000", "2000", "1420");
  Paste(kSurvey);
  form_.reset();
  ScriptedQuestions first;
  first.recovered_answer = Recovered::kDiscard;
  workshop::OfferRecoveredDesigns(nullptr, first, []() -> workshop::WorkshopWindow& { std::abort(); });
  EXPECT_EQ(first.asked.size(), 1u);
  ScriptedQuestions second;
  workshop::OfferRecoveredDesigns(nullptr, second, []() -> workshop::WorkshopWindow& { std::abort(); });
  EXPECT_TRUE(second.asked.empty());
  form_ = std::make_unique<TForm1>(*application_);
}

// Two programs at once: each keeps its own copy, and neither offers the
// other's while it runs.
TEST_F(WorkshopFilesTest, TwoProgramsKeepTheirOwnCopies) {
  auto first = std::make_unique<project::RecoveryCopy>();
  project::RecoveryCopy second;
  ASSERT_TRUE(first->Usable());
  ASSERT_TRUE(second.Usable());
  EXPECT_NE(first->Path(), second.Path());
  project::DesignInputs a = project::DefaultDesignInputs({1000, 2000, 1420, 4000.0 / 11, 171.875});
  project::DesignInputs b = project::DefaultDesignInputs({600, 600, 2400, 2400.0 / 11, 103.125});
  first->Keep({a, true}, QStringLiteral("/home/builder/a.parcyl"));
  second.Keep({b, true}, QString());
  first->Flush();
  second.Flush();
  {
    project::OrphanCopies orphans;
    // The workshop window of this test holds a copy of its own too.
    for (const project::RecoveredDesign& design : orphans.Designs()) {
      EXPECT_NE(design.copy_path, first->Path());
      EXPECT_NE(design.copy_path, second.Path());
    }
  }
  const auto read = project::ReadDesignFile(QFile::encodeName(second.Path()).toStdString());
  ASSERT_TRUE(std::holds_alternative<project::DesignFile>(read));
  EXPECT_EQ(std::get<project::DesignFile>(read).inputs.run.aperture_mm, 600);
  // The first program ends (its lock goes with it); the second runs on.
  const QString first_path = first->Path();
  first.reset();
  project::OrphanCopies orphans;
  std::vector<QString> offered;
  for (const project::RecoveredDesign& design : orphans.Designs()) offered.push_back(design.copy_path);
  EXPECT_EQ(std::count(offered.begin(), offered.end(), first_path), 1);
  EXPECT_EQ(std::count(offered.begin(), offered.end(), second.Path()), 0);
  for (std::size_t i = 0; i < orphans.Designs().size(); ++i) {
    if (orphans.Designs()[i].copy_path == first_path) {
      EXPECT_EQ(orphans.Designs()[i].origin, QStringLiteral("/home/builder/a.parcyl"));
    }
  }
}

}  // namespace
}  // namespace parcyl::testing
