// The bundled help viewer and its book.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>

#include "bundled_help_viewer.h"
#include "qt_test_application.h"

namespace parcyl::testing {
namespace {

// The path as the program passes it, with a drive letter and backslashes.
const QString kHelpFile = QStringLiteral(R"(G:\moi_proekty\parcyl1\PARCYL1.HLP)");

class HelpViewerTest : public ::testing::Test {
 protected:
  void SetUp() override { QtTestApplication(); }
  BundledHelpViewer viewer_;
};

// Only the text after the last backslash is matched against the bundled books, case ignored;
// another name, a path ending in a backslash or an empty string finds none, given as an empty
// string.
TEST_F(HelpViewerTest, FindsTheBookByTheFileNameAfterTheLastBackslashIgnoringCase) {
  EXPECT_EQ(viewer_.FindBook(kHelpFile), QStringLiteral(":/help/parcyl1.hlp"));
  EXPECT_EQ(viewer_.FindBook(QStringLiteral(R"(C:\other\Parcyl1.Hlp)")),
            QStringLiteral(":/help/parcyl1.hlp"));
  EXPECT_EQ(viewer_.FindBook(QStringLiteral("parcyl1.hlp")), QStringLiteral(":/help/parcyl1.hlp"));
  EXPECT_EQ(viewer_.FindBook(QStringLiteral(R"(G:\moi_proekty\parcyl1\PARCYL2.HLP)")), QString());
  EXPECT_EQ(viewer_.FindBook(QStringLiteral(R"(G:\parcyl1.hlp\)")), QString());
  EXPECT_EQ(viewer_.FindBook(QString()), QString());
}

TEST_F(HelpViewerTest, OpensContext1OnThePageThatExplainsTheWindow) {
  // The window is built on the first ShowContext, not before.
  EXPECT_EQ(viewer_.Window(), nullptr);  // nothing is built before the first request
  EXPECT_FALSE(viewer_.IsWindowOpen());
  viewer_.ShowContext(kHelpFile, 1);
  ASSERT_TRUE(viewer_.IsWindowOpen());
  // The page as plain text, so its terms can be looked for regardless of markup.
  const QString page = viewer_.Browser()->toPlainText();
  EXPECT_EQ(viewer_.Browser()->documentTitle(),
            QStringLiteral("Расчет параболоцилиндрической антенны"));
  // The page names what the window shows: its inputs, results, table and keys.
  for (const char* text :
       {"Введите величину раскрыва антенны в мм", "Введите ширину рефлектора антенны в мм",
        "Введите рабочую частоту антенны в МГц", "Фокусное расстояние F", "Глубина рефлектора H",
        "Длина рабочей волны L", "Площадь полотна антенны S", "К.н.д антенны",
        "Координаты точек для построения параболы", "F1", "Tab"}) {
    EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
  }
  viewer_.Quit();
  EXPECT_FALSE(viewer_.IsWindowOpen());
}

TEST_F(HelpViewerTest, AMissingBookOrTopicShowsTheViewersOwnMessage) {
  // A missing book still opens the window, showing the viewer's own message with the file part of
  // the path.
  viewer_.ShowContext(QStringLiteral(R"(G:\moi_proekty\parcyl1\PARCYL2.HLP)"), 1);
  EXPECT_TRUE(viewer_.IsWindowOpen());
  EXPECT_EQ(viewer_.Browser()->toPlainText(),
            QStringLiteral("Не найден файл справки «PARCYL2.HLP»."));
  // An unknown context in a known book gives a message naming that number.
  viewer_.ShowContext(kHelpFile, 7);
  EXPECT_EQ(viewer_.Browser()->toPlainText(),
            QStringLiteral("В файле справки «PARCYL1.HLP» нет раздела с номером 7."));
  // A good request afterwards replaces the message with the real page.
  viewer_.ShowContext(kHelpFile, 1);
  EXPECT_EQ(viewer_.Browser()->documentTitle(),
            QStringLiteral("Расчет параболоцилиндрической антенны"));
}

TEST_F(HelpViewerTest, QuitBeforeAnyRequestDoesNothing) {
  // Quit with no window built must not build one.
  viewer_.Quit();
  EXPECT_EQ(viewer_.Window(), nullptr);
}

// Escape and Ctrl+W close the page, typed in the page itself.
TEST_F(HelpViewerTest, EscapeAndCtrlWCloseTheWindow) {
  // Both key combinations are tried in turn, each on a freshly opened window.
  for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL, Qt::Key_W)}) {
    viewer_.ShowContext(kHelpFile, 1);
    // The key goes through the window, so the window must be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer_.Window()));
    // The focus goes to the browser so the keys arrive in the page itself.
    viewer_.Browser()->setFocus();
    QTest::keyClick(viewer_.Window()->windowHandle(), keys.key(), keys.keyboardModifiers());
    EXPECT_FALSE(viewer_.IsWindowOpen()) << QKeySequence(keys).toString().toStdString();
  }
}

// The page writes the unit as "децибел"; only a quotation of the window's
// own label keeps its "децибелл".
TEST_F(HelpViewerTest, ThePageWritesDecibelExceptWhereItQuotesTheWindow) {
  viewer_.ShowContext(kHelpFile, 1);
  QString page = viewer_.Browser()->toPlainText();
  EXPECT_TRUE(page.contains(QStringLiteral("децибелах")));
  EXPECT_TRUE(page.contains(QStringLiteral("24 децибела")));
  EXPECT_TRUE(page.contains(QStringLiteral("«К.н.д антенны = 304 раз = 24 децибелл»")));
  // Every «...» quotation is removed first, so a remaining 'децибелл' can only be outside a
  // quotation of the window.
  page.remove(QRegularExpression(QStringLiteral("«[^»]*»")));
  EXPECT_FALSE(page.contains(QStringLiteral("децибелл"))) << page.toStdString();
}

}  // namespace
}  // namespace parcyl::testing
