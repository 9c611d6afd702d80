// How the workshop window opens and what it works from: the context menu,
// Ctrl+M, the help page's link; the last completed run, every new one, and
// the words for what is missing.
#include <QAction>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QTimer>
#include <QUrl>

#include "workshop_fixture.h"

namespace parcyl::testing {
namespace {

// The only item the main window's context menu is expected to hold; the first test compares the
// whole item list with it, so any added item fails that test.
const QString kWorkshopItem = QStringLiteral("Изготовление антенны…");

TEST_F(WorkshopTest, OpensFromTheContextMenuOfAnyPartOfTheMainWindow) {
  QStringList items;
  // The menu runs its own event loop; it is read and its item clicked from inside it.
  QTimer::singleShot(0, [&items] {
    // The timer fires once the menu's own loop is running, so the active popup is the menu just
    // shown; a failed ASSERT here returns only from the lambda, not from the test.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) items << action->text();
    // Clicking the first item opens the workshop and closes the menu, which ends the menu's loop
    // and lets the event sent below return.
    QAction* open = menu->actions().value(0);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(open).center());
  });
  // A right click on the prompt label reaches the window, which owns the menu.
  QWidget* label = Control("Label3");
  // The event carries the label-local point and its global position; sendEvent delivers it at
  // once, so the menu runs and is gone before the checks below.
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(label, &click);

  EXPECT_EQ(items, QStringList{kWorkshopItem});
  ASSERT_NE(form_->Workshop(), nullptr);
  EXPECT_TRUE(form_->Workshop()->isVisible());
}

TEST_F(WorkshopTest, OpensWithCtrlMFromAButtonAndFromAField) {
  Key(Qt::Key_M, Qt::ControlModifier);
  ASSERT_NE(form_->Workshop(), nullptr);
  EXPECT_TRUE(form_->Workshop()->isVisible());

  // The main window must be active again so that the second Ctrl+M starts from the focused field,
  // not from the workshop window.
  form_->Workshop()->close();
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  Click(Control("Edit2"));
  Key(Qt::Key_M, Qt::ControlModifier);
  EXPECT_TRUE(form_->Workshop()->isVisible());
  // An empty field shows that the shortcut took the key before the line edit could insert "m".
  EXPECT_EQ(Control<QLineEdit>("Edit2")->text(), QString()) << "Ctrl+M typed into the field";
}

TEST_F(WorkshopTest, OpensFromTheHelpPagesLink) {
  // The parcyl scheme reaches the program's own handler, and the window is already open when this
  // call returns.
  QDesktopServices::openUrl(QUrl(QStringLiteral("parcyl:workshop")));
  ASSERT_NE(form_->Workshop(), nullptr);
  EXPECT_TRUE(form_->Workshop()->isVisible());
}

TEST_F(WorkshopTest, ClosingTheMainWindowStillEndsTheProgram) {
  OpenWorkshop();
  EXPECT_TRUE(EventLoopEndsAfter([this] { form_->close(); }));
}

TEST_F(WorkshopTest, BeforeAnyRunSaysThatTheCalculationIsMissing) {
  OpenWorkshop();
  EXPECT_FALSE(ShowsTabs());
  EXPECT_TRUE(WorkshopText("missingText").startsWith(QStringLiteral("Расчет еще не выполнен.")))
      << WorkshopText("missingText").toStdString();
}

TEST_F(WorkshopTest, ShowsARunMadeBeforeItOpened) {
  // The arguments are aperture D, width W and frequency f, in the order of UnusableRun's fields:
  // 1000 mm, 2000 mm, 1296 MHz.
  Compute("1000", "2000", "1296");
  OpenWorkshop();
  ASSERT_TRUE(ShowsTabs());
  EXPECT_EQ(WorkshopText("developedWidth"), QStringLiteral("1074,0 мм"));
}

TEST_F(WorkshopTest, FollowsEveryNewRunWhileOpen) {
  OpenWorkshop();
  Compute("1000", "2000", "1296");
  ASSERT_TRUE(ShowsTabs());
  // D = 1000, F = 4000/11: 1073.96 mm, rounded to 0.1 mm with a comma.
  EXPECT_NEAR(DevelopedWidth(1000, 4000.0 / 11), 1073.96, 0.005);
  EXPECT_EQ(WorkshopText("developedWidth"), QStringLiteral("1074,0 мм"));
  EXPECT_EQ(WorkshopText("focusAboveRim"), QStringLiteral("191,8 мм"));  // F − H = 363.64 − 171.875

  Compute("2000", "3000", "1296");
  // Doubling D doubles F (8000/11) and the developed width, 1073.96 × 2 = 2147.92, shown as
  // "2147,9"; the sheet pairs it with W = 3000.
  EXPECT_NEAR(DevelopedWidth(2000, 8000.0 / 11), 2147.92, 0.005);
  EXPECT_EQ(WorkshopText("developedWidth"), QStringLiteral("2147,9 мм"));
  EXPECT_EQ(WorkshopText("sheetSize"), QStringLiteral("2147,9 × 3000,0 мм"));
}

TEST_F(WorkshopTest, AfterClosingAndReopeningShowsTheRunsMadeMeanwhile) {
  OpenWorkshop();
  Compute("1000", "2000", "1296");
  // Runs made while the window is closed are not lost: reopening shows the latest one.
  form_->Workshop()->close();
  Compute("2000", "3000", "1296");
  OpenWorkshop();
  EXPECT_EQ(WorkshopText("developedWidth"), QStringLiteral("2147,9 мм"));
}

TEST_F(WorkshopTest, ARunThatEndsInAnErrorLeavesTheLastCompletedOne) {
  OpenWorkshop();
  Compute("1000", "2000", "1296");
  // "abc" is not a number, so this run fails outright and the tabs keep 1074,0, unlike the
  // unusable runs below, which complete and replace the tabs.
  Compute("abc", "2000", "1296");
  ASSERT_TRUE(ShowsTabs());
  EXPECT_EQ(WorkshopText("developedWidth"), QStringLiteral("1074,0 мм"));
}

// Runs that complete, but with values no reflector can be built from.
struct UnusableRun {
  // Becomes the test's parameter name through the generator at the end, so it must stay a unique
  // identifier.
  const char* name;
  const char* aperture;
  const char* width;
  const char* frequency;
  const char* says;  // part of the message
};

class WorkshopUnusableRunTest : public WorkshopTest, public ::testing::WithParamInterface<UnusableRun> {};

TEST_P(WorkshopUnusableRunTest, SaysWhichValueCannotBeUsedInsteadOfDrawing) {
  const UnusableRun& run = GetParam();
  OpenWorkshop();
  // A good run comes first, so an unusable run must clear tabs already shown, not just leave them
  // absent.
  Compute("1000", "2000", "1296");
  Compute(QString::fromUtf8(run.aperture), QString::fromUtf8(run.width), QString::fromUtf8(run.frequency));
  EXPECT_FALSE(ShowsTabs());
  const QString text = WorkshopText("missingText");
  EXPECT_TRUE(text.startsWith(QStringLiteral("Последний расчет нельзя использовать"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8(run.says))) << text.toStdString();
}

// With D = 1e200 the message writes "1E+200", and only the part up to "наибольшего" is compared,
// since the limit after it is not checked for that case.
INSTANTIATE_TEST_SUITE_P(
    Values, WorkshopUnusableRunTest,
    ::testing::Values(
        UnusableRun{"NegativeAperture", "-1000", "2000", "1296",
                    "Раскрыв D = -1000 мм: нужно число больше нуля."},
        UnusableRun{"TinyAperture", "0,5", "2000", "1296", "Раскрыв D = 0,5 мм меньше наименьшего, 10 мм."},
        UnusableRun{"HugeAperture", "1e6", "2000", "1296",
                    "Раскрыв D = 1000000 мм больше наибольшего, 100000 мм."},
        UnusableRun{"AstronomicalAperture", "1e200", "2000", "1296",
                    "Раскрыв D = 1E+200 мм больше наибольшего"},
        UnusableRun{"ZeroWidth", "1000", "0", "1296", "Ширина рефлектора W = 0 мм: нужно число больше нуля."},
        UnusableRun{"NegativeFrequency", "1000", "2000", "-5",
                    "Частота f = -5 МГц: нужно число больше нуля."}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace parcyl::testing
