// The main window on a screen whose available area cannot hold its
// recorded frame (255,126 575 x 486): moved in by the least amount, the
// whole frame visible, its content scrolling as ever.
#include <QGuiApplication>
#include <QScreen>

#include "main_window_fixture.h"

namespace parcyl::testing {
namespace {

using SmallScreenTest = MainWindowTest;

TEST_F(SmallScreenTest, TheWholeFrameIsOnTheScreen) {
  const struct {
    QSize available;
    QRect frame;
  } cases[] = {
      {{800, 600}, {225, 114, 575, 486}},  // an 800 x 600 screen
      {{640, 512}, {65, 26, 575, 486}},    // 1280 x 1024 at QT_SCALE_FACTOR=2
  };
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  const auto* c = std::find_if(std::begin(cases), std::end(cases),
                               [&](const auto& entry) { return entry.available == available.size(); });
  ASSERT_NE(c, std::end(cases)) << "no case for " << available.width() << "x" << available.height();
  EXPECT_EQ(form_->frameGeometry(), c->frame);
  EXPECT_TRUE(available.contains(form_->frameGeometry()));
}

}  // namespace
}  // namespace parcyl::testing
