#include "keep_on_screen.h"

#include <gtest/gtest.h>

namespace parcyl {
namespace {

TEST(KeepOnScreen, MovesThenShrinksOnlyWhatDoesNotFit) {
  const QRect recorded(255, 126, 575, 486);
  const struct {
    QRect available;
    QRect outer;
    QRect kept;
  } cases[] = {
      {{0, 0, 1280, 1024}, recorded, recorded},                  // ordinary: unchanged
      {{0, 0, 830, 612}, recorded, recorded},                    // exactly fits
      {{0, 0, 800, 600}, recorded, {225, 114, 575, 486}},        // moved in
      {{0, 0, 640, 512}, recorded, {65, 26, 575, 486}},          // 1280 x 1024 at scale 2
      {{0, 0, 500, 400}, recorded, {0, 0, 500, 400}},            // shrunk to the area
      {{0, 32, 1280, 992}, {255, 0, 575, 486}, {255, 32, 575, 486}},  // below a top panel
      {{1280, 0, 1024, 768}, {1000, 100, 575, 486}, {1280, 100, 575, 486}},  // second screen
      {{0, 0, 800, 600}, {-50, -20, 575, 486}, {0, 0, 575, 486}},  // off the top left
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeptOnScreen(c.outer, c.available), c.kept) << c.available.width() << "x" << c.available.height();
  }
}

}  // namespace
}  // namespace parcyl
