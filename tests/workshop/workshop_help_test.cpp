// The help page's section on the workshop, read in the program's own help
// viewer: its link opens the workshop window, its links to the workshop's
// pages lead to pages that are there; F1 in the workshop asks for the page.
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "bundled_help_viewer.h"
#include "workshop_fixture.h"

namespace parcyl::testing {
namespace {

// Adds a help viewer to the workshop fixture. Each test shows context 1 of the help file and
// follows links by clicking them as a user would, so a link counts only if an anchor lies under
// the click point.
class WorkshopHelpTest : public WorkshopTest {
 protected:
  // Clicks the middle of the link whose text is `text` on the help page.
  void ClickLink(const QString& text) {
    QTextBrowser* browser = viewer_.Browser();
    const QTextCursor found = browser->document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor middle(browser->document());
    // Clicks the middle of the found text rather than its start, where a click could land beside
    // the anchor: a match spanning positions 10 to 30 is clicked at 20.
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    browser->setTextCursor(middle);
    // Scrolls first so that cursorRect gives a point inside the visible viewport; a link below the
    // fold would otherwise be clicked off screen.
    browser->ensureCursorVisible();
    const QPoint at = browser->cursorRect(middle).center();
    // Checks that an anchor is there before clicking, so a text that is plain words fails here and
    // not later as a wrong page.
    ASSERT_FALSE(browser->anchorAt(at).isEmpty()) << text.toStdString();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }

  BundledHelpViewer viewer_;
};

TEST_F(WorkshopHelpTest, TheLinkInTheHelpPageOpensTheWorkshop) {
  viewer_.ShowContext(kHelpFile, 1);
  ClickLink(QStringLiteral("открыть окно «Изготовление антенны»"));
  ASSERT_NE(form_->Workshop(), nullptr);
  EXPECT_TRUE(form_->Workshop()->isVisible());
}

TEST_F(WorkshopHelpTest, TheLinksToTheWorkshopPagesLeadToThem) {
  struct Page {
    QString link;
    QString url;
  };
  for (const Page& page :
       {Page{QStringLiteral("геометрия отражателя"), QStringLiteral("qrc:/help/workshop/geometry.html")},
        Page{QStringLiteral("оценки: облучение"), QStringLiteral("qrc:/help/workshop/estimates.html")}}) {
    // Shown afresh on each pass, because the previous pass's click moved the browser away from the
    // help file.
    viewer_.ShowContext(kHelpFile, 1);
    ClickLink(page.link);
    EXPECT_EQ(viewer_.Browser()->source().toString(), page.url);
    // A non-empty title shows that a page with content was loaded, not merely that the source
    // changed.
    EXPECT_FALSE(viewer_.Browser()->documentTitle().isEmpty()) << page.url.toStdString();
  }
}

TEST_F(WorkshopHelpTest, TheGeometryPageLeadsToTheDesignsPage) {
  viewer_.ShowContext(kHelpFile, 1);
  ClickLink(QStringLiteral("геометрия отражателя"));
  // Follows a link on the geometry page that the first click reached.
  ClickLink(QStringLiteral("проекты: сохранение"));
  EXPECT_EQ(viewer_.Browser()->source().toString(), QStringLiteral("qrc:/help/workshop/designs.html"));
  EXPECT_EQ(viewer_.Browser()->documentTitle(), QStringLiteral("Проекты: сохранение, отмена и восстановление"));
}

TEST_F(WorkshopHelpTest, TheEstimatesPageLeadsToTheFullWavePage) {
  viewer_.ShowContext(kHelpFile, 1);
  ClickLink(QStringLiteral("оценки: облучение"));
  ClickLink(QStringLiteral("полная волна: метод моментов"));
  EXPECT_EQ(viewer_.Browser()->source().toString(), QStringLiteral("qrc:/help/workshop/fullwave.html"));
  EXPECT_EQ(viewer_.Browser()->documentTitle(), QStringLiteral("Полная волна: метод моментов в плоскости профиля"));
}

TEST_F(WorkshopHelpTest, TheEstimatesPageLeadsToTheFeedPage) {
  viewer_.ShowContext(kHelpFile, 1);
  ClickLink(QStringLiteral("оценки: облучение"));
  ClickLink(QStringLiteral("облучатель: модели"));
  EXPECT_EQ(viewer_.Browser()->source().toString(), QStringLiteral("qrc:/help/workshop/feed.html"));
  EXPECT_EQ(viewer_.Browser()->documentTitle(), QStringLiteral("Облучатель: модели, физическая оптика, конструкция"));
}

TEST_F(WorkshopHelpTest, F1InTheWorkshopAsksForTheHelpPage) {
  OpenWorkshop();
  // The key goes to the active window, so waiting makes sure F1 reaches the workshop and not the
  // main window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_->Workshop()));
  QTest::keyClick(form_->Workshop()->windowHandle(), Qt::Key_F1);
  ASSERT_FALSE(help_.requests.empty());
  // F1 must ask for the same file and context that the tests above open.
  EXPECT_EQ(help_.requests.back(), (HelpRequest{kHelpFile, 1}));
}

}  // namespace
}  // namespace parcyl::testing
