// The application: title rules, the error dialog's text, the help requests,
// the settings-change notice and the quit at exit.
#include "application.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QTest>
#include <QWidget>
#include <optional>
#include <string>

#include "application_title.h"
#include "bundled_help_viewer.h"
#include "tform1.h"
#include "parcyl/number/decimal_mark.h"
#include "qt_test_application.h"
#include "recorders.h"

namespace parcyl::testing {
namespace {

TEST(ApplicationTitleTest, FollowsTheExecutablesName) {
  struct Case {
    const char* path;
    const char* title;
    const char* file_name;
  };
  // The title is the file name's part before its first dot, first letter raised and the rest
  // lowered: 'my.calc.exe' gives 'my', 'PaRcYl' gives 'Parcyl', and '.hidden' gives an empty title
  // since nothing precedes its dot. The file name is what follows the last slash, case kept.
  const Case cases[] = {
      {"/usr/bin/calc.exe", "calc", "calc.exe"},
      {"/usr/bin/CALC.EXE", "Calc", "CALC.EXE"},
      {"/usr/bin/my.calc.exe", "my", "my.calc.exe"},
      {"/work/build/app/parcyl", "parcyl", "parcyl"},
      {"parcyl", "parcyl", "parcyl"},
      {"/opt/My.Dir/PaRcYl", "Parcyl", "PaRcYl"},
      {"/opt/.hidden", "", ".hidden"},
      {"/opt/ПАРЦИЛ.bin", "Парцил", "ПАРЦИЛ.bin"},
      {"/opt/a\\b.exe", "a\\b", "a\\b.exe"},  // a backslash is no separator here
  };
  for (const Case& c : cases) {
    const QString path = QString::fromUtf8(c.path);
    EXPECT_EQ(ApplicationTitle(path), QString::fromUtf8(c.title)) << c.path;
    EXPECT_EQ(ExecutableFileName(path), QString::fromUtf8(c.file_name)) << c.path;
  }
}

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { QtTestApplication(); }

  RecordingDialogs dialogs_;
  RecordingHelpViewer help_;
  // What the application's mark reader returns; tests change it to see when the mark is read
  // again.
  std::optional<std::string> mark_ = std::string(",");
};

TEST_F(ApplicationTest, ShowsAnErrorWithTheTitleAndTheFullStopRule) {
  Application application(QStringLiteral("/usr/bin/CALC.EXE"), dialogs_, help_,
                          [this] { return mark_; });
  // A full stop is added where a message lacks one, an existing one is kept, and an empty message
  // stays empty rather than becoming a lone stop.
  application.ShowException(Exception("Floating point overflow"));
  application.ShowException(Exception("Done."));
  application.ShowException(Exception(""));
  const std::vector<ShownDialog> expected{
      {ShownDialog::Kind::kError, QStringLiteral("Calc"),
       QStringLiteral("Floating point overflow.")},
      {ShownDialog::Kind::kError, QStringLiteral("Calc"), QStringLiteral("Done.")},
      {ShownDialog::Kind::kError, QStringLiteral("Calc"), QString()},
  };
  EXPECT_EQ(dialogs_.shown, expected);
}

TEST_F(ApplicationTest, ALocaleChangeDeliveredToTheApplicationReadsTheMarkAgain) {
  Application application(QStringLiteral("/usr/bin/parcyl"), dialogs_, help_,
                          [this] { return mark_; });
  // The first read sets ',' directly, so later checks see only what the locale events change.
  ReadDecimalMark([this] { return mark_; });
  ASSERT_EQ(DecimalMark(), ',');
  mark_ = std::string(".");
  QEvent to_a_widget(QEvent::LocaleChange);
  QWidget widget;
  // A locale change sent to a widget leaves the mark as it was; only one sent to the application
  // reads it again.
  QCoreApplication::sendEvent(&widget, &to_a_widget);
  EXPECT_EQ(DecimalMark(), ',');
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(qApp, &change);
  EXPECT_EQ(DecimalMark(), '.');
  mark_ = std::nullopt;  // the setting cannot be had
  // When the setting cannot be read, the last mark stays in force.
  QCoreApplication::sendEvent(qApp, &change);
  EXPECT_EQ(DecimalMark(), '.');
}

TEST_F(ApplicationTest, HelpIsNotAskedAgainWhileTheViewerIsOpenOnTheSameContext) {
  Application application(QStringLiteral("/usr/bin/parcyl"), dialogs_, help_,
                          [this] { return mark_; });
  application.SetHelpFile(QStringLiteral(R"(G:\moi_proekty\parcyl1\PARCYL1.HLP)"));
  // A repeat of the same context while the viewer counts as open is dropped; another context or a
  // closed viewer makes a new request, so these five commands give four requests.
  application.HelpCommand(1);
  application.HelpCommand(1);
  application.HelpCommand(2);  // another context is a new request
  application.HelpCommand(1);
  help_.open = false;
  application.HelpCommand(1);
  const QString file = QStringLiteral(R"(G:\moi_proekty\parcyl1\PARCYL1.HLP)");
  EXPECT_EQ(help_.requests, (std::vector<HelpRequest>{{file, 1}, {file, 2}, {file, 1}, {file, 1}}));
}

TEST_F(ApplicationTest, TheHelpViewerIsToldToQuitAtExitAskedOrNot) {
  {
    // Destroyed at the end of this block without any help having been asked for.
    Application application(QStringLiteral("/usr/bin/parcyl"), dialogs_, help_,
                            [this] { return mark_; });
  }
  // The quit is sent exactly once although no help was ever shown.
  EXPECT_EQ(help_.quits, 1);
  EXPECT_TRUE(help_.requests.empty());
}

TEST_F(ApplicationTest, ClosingTheMainWindowEndsTheProgramWhileTheHelpWindowIsOpen) {
  BundledHelpViewer viewer;
  {
    Application application(QStringLiteral("/usr/bin/parcyl"), dialogs_, viewer,
                            [this] { return mark_; });
    application.SetHelpFile(QStringLiteral(R"(G:\moi_proekty\parcyl1\PARCYL1.HLP)"));
    TForm1 form(application);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // F1 opens the real viewer's window; closing the main window must still end the event loop,
    // and the help window is closed once the application is gone.
    QTest::keyClick(form.windowHandle(), Qt::Key_F1);
    ASSERT_TRUE(viewer.IsWindowOpen());
    EXPECT_TRUE(EventLoopEndsAfter([&form] { form.close(); }));
  }
  EXPECT_FALSE(viewer.IsWindowOpen());
}

}  // namespace
}  // namespace parcyl::testing
