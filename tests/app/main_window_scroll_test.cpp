// Scrolling of the window's content.
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include "form_label.h"
#include "main_window_fixture.h"

namespace parcyl::testing {
namespace {

// Right and bottom edge of Image1: 472 + 273 and 88 + 409.
constexpr QSize kContentExtent(745, 497);

// Builds the style option the bar would paint itself with, so the style returns the rectangle a
// user would see and click. Without State_Horizontal a horizontal bar would be measured as a
// vertical one.
QRect SubControl(QScrollBar* bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = bar->invertedAppearance();
  if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// Button1 spans 472 to 577, so at opening the horizontal offset is 577 minus the visible width,
// and the vertical offset is 0.
TEST_F(MainWindowTest, OpensAtTheTopWithButton1sRightEdgeAtTheVisibleRightEdge) {
  EXPECT_EQ(Area()->ContentExtent(), kContentExtent);
  EXPECT_TRUE(HBar()->isVisible());
  EXPECT_TRUE(VBar()->isVisible());
  EXPECT_EQ(VBar()->value(), 0);
  EXPECT_EQ(HBar()->value(), 577 - VisibleWidth());
  // Button1's right edge, point (105, 0), maps to x = VisibleWidth() in the viewport.
  EXPECT_EQ(Control("Button1")->mapTo(Area()->viewport(), QPoint(105, 0)).x(), VisibleWidth());
}

TEST_F(MainWindowTest, FocusScrollsAControlIntoViewByTheLeastAmount) {
  Key(Qt::Key_Tab);  // Button2: its right edge 678 comes to the visible right edge
  EXPECT_EQ(HBar()->value(), 678 - VisibleWidth());
  Key(Qt::Key_Tab);  // Edit1 is wholly visible then
  EXPECT_EQ(HBar()->value(), 678 - VisibleWidth());
  EXPECT_EQ(VBar()->value(), 0);
}

TEST_F(MainWindowTest, AControlLeftOfOrAboveTheViewComesToItsLeftOrTopEdge) {
  // A 300 x 100 client is smaller than the content both ways, so a control can fall outside the
  // view on any side.
  ResizeClient(300, 100);
  Control("Button2")->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(HBar()->value(), 678 - VisibleWidth());
  Key(Qt::Key_Tab);  // Edit1 at 376 lies left of the view
  EXPECT_EQ(HBar()->value(), 376);

  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);  // Edit3, content y 96 to 120, lies below the view
  // Edit3's bottom edge at 120 comes to the visible bottom, which gives an offset of 120 minus the
  // visible height.
  EXPECT_EQ(VBar()->value(), 120 - VisibleHeight());
  Key(Qt::Key_Tab);  // Button1 at content y 32 lies above it
  EXPECT_EQ(VBar()->value(), 32);
}

TEST_F(MainWindowTest, AControlWiderThanTheViewComesToTheLeftEdge) {
  // A width of 90 is narrower than Button1's 105 (the ASSERT guards this), so Button1 cannot fit
  // and its left edge 472 goes to the view's left edge.
  ResizeClient(90, 300);
  ASSERT_LT(VisibleWidth(), 105);
  Control("Edit1")->setFocus(Qt::OtherFocusReason);
  // Two backtabs from Edit1 go back through Button2 to Button1.
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  Key(Qt::Key_Backtab, Qt::ShiftModifier);  // Button1, 105 wide, from the left
  EXPECT_EQ(Focus(), Control("Button1"));
  EXPECT_EQ(HBar()->value(), 472);
}

TEST_F(MainWindowTest, ScrollBarsHideWhenTheContentFitsAndComeBackLimited) {
  // Both bars are scrolled to their ends first, to show that hiding a bar resets its value to 0.
  HBar()->setValue(HBar()->maximum());
  VBar()->setValue(VBar()->maximum());
  // With the client exactly the content's size, both bars hide and Label1 shows at its content
  // position (8, 0) in form coordinates.
  ResizeClient(kContentExtent.width(), kContentExtent.height());
  EXPECT_FALSE(HBar()->isVisible());
  EXPECT_FALSE(VBar()->isVisible());
  EXPECT_EQ(HBar()->value(), 0);
  EXPECT_EQ(VBar()->value(), 0);
  EXPECT_EQ(Control("Label1")->mapTo(form_.get(), QPoint(0, 0)), QPoint(8, 0));

  // One pixel short in height: the vertical bar takes room from the width,
  // so both come back.
  ResizeClient(kContentExtent.width(), kContentExtent.height() - 1);
  EXPECT_TRUE(VBar()->isVisible());
  EXPECT_TRUE(HBar()->isVisible());
  // Each maximum is the content extent minus the visible size.
  EXPECT_EQ(HBar()->maximum(), kContentExtent.width() - VisibleWidth());
  EXPECT_EQ(VBar()->maximum(), kContentExtent.height() - VisibleHeight());

  // Scrolling to the end at 400 wide and then widening to 600 must leave the offset at the new,
  // smaller maximum, 745 minus the visible width.
  ResizeClient(400, 300);
  HBar()->setValue(HBar()->maximum());
  ResizeClient(600, 300);
  EXPECT_EQ(HBar()->value(), kContentExtent.width() - VisibleWidth());
}

TEST_F(MainWindowTest, TheContentGrowsWithALabelsText) {
  auto* label = Control<FormLabel>("Label11");
  // A caption of 300 W's pushes Label11's right edge past 745, and the extent follows it. Clearing
  // the caption brings the extent back to the picture's edges.
  label->SetCaption(QString(300, u'W'));
  const int right = label->x() + label->width();
  ASSERT_GT(right, kContentExtent.width());
  EXPECT_EQ(Area()->ContentExtent(), QSize(right, kContentExtent.height()));
  EXPECT_EQ(HBar()->maximum(), right - VisibleWidth());
  label->SetCaption(QString());
  EXPECT_EQ(Area()->ContentExtent(), kContentExtent);
}

TEST_F(MainWindowTest, AnArrowMoves8PixelsAndAClickBesideTheThumbAVisibleSize) {
  QScrollBar* bar = VBar();
  EXPECT_EQ(bar->singleStep(), 8);
  EXPECT_EQ(bar->pageStep(), VisibleHeight());
  EXPECT_EQ(HBar()->pageStep(), VisibleWidth());

  const QRect down_arrow = SubControl(bar, QStyle::SC_ScrollBarAddLine);
  // A click on the down arrow moves by singleStep (8), and a click on the up arrow moves back to
  // 0.
  Click(bar, down_arrow.center());
  EXPECT_EQ(bar->value(), 8);
  Click(bar, SubControl(bar, QStyle::SC_ScrollBarSubLine).center());
  EXPECT_EQ(bar->value(), 0);

  const int offset = HBar()->value();
  // A click on the page area left of the thumb moves back one visible width, but never below 0.
  Click(HBar(), SubControl(HBar(), QStyle::SC_ScrollBarSubPage).center());
  EXPECT_EQ(HBar()->value(), std::max(0, offset - VisibleWidth()));

  // triggerAction reaches the ends without the mouse; the maximum is 497 minus the visible height.
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(bar->value(), kContentExtent.height() - VisibleHeight());
  bar->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(MainWindowTest, DraggingTheThumbScrollsOnlyWhenItIsReleased) {
  QScrollBar* bar = VBar();
  const QPoint grab = SubControl(bar, QStyle::SC_ScrollBarSlider).center();
  const QPoint label_at = Control("Label1")->mapTo(form_.get(), QPoint(0, 0));
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grab);
  // The move is built by hand so that it carries the held left button.
  QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(0, 20)),
                   QPointF(bar->mapToGlobal(grab + QPoint(0, 20))), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(bar, &move);
  // While the thumb is dragged, sliderPosition follows it, but value() and Label1's place stay as
  // they were.
  EXPECT_GT(bar->sliderPosition(), 0);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(Control("Label1")->mapTo(form_.get(), QPoint(0, 0)), label_at);
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, grab + QPoint(0, 20));
  EXPECT_GT(bar->value(), 0);
  // After the release, the content shifts up by exactly the new value.
  EXPECT_EQ(Control("Label1")->mapTo(form_.get(), QPoint(0, 0)),
            label_at - QPoint(0, bar->value()));
}

}  // namespace
}  // namespace parcyl::testing
