// The window as it first shows: controls, geometry, fonts, colours, texts.
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <limits>
#include <optional>

#include "form_button.h"
#include "form_label.h"
#include "picture_box.h"
#include "main_window_fixture.h"

namespace parcyl::testing {
namespace {

// The named text colours the records refer to; a record holding an invalid QColor() stands for the
// form's window-text colour instead.
const QColor kBlue(0, 0, 255);
const QColor kMaroon(128, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// One control as it stands at start: its position in the content widget, its size, its font's
// pixel size and weight, and the colour its text is drawn in.
struct ControlRecord {
  const char* name;
  const char* class_name;
  int left;
  int top;
  int width;  // 0: a label, as wide as its text
  int height;
  int pixel_size;
  bool bold;
  // The text colour; an invalid colour is the window-text colour, and none
  // is not checked (the picture has no text, a button's is the style's).
  std::optional<QColor> colour;
};

// In creation order, which is the stacking order: a later control covers an
// earlier one.
const ControlRecord kControls[] = {
    {"Label1", "parcyl::FormLabel", 8, 0, 0, 24, 19, true, kBlue},
    {"Label2", "parcyl::FormLabel", 8, 32, 0, 20, 16, false, kMaroon},
    {"Label3", "parcyl::FormLabel", 48, 144, 0, 29, 24, true, kRed},
    {"Label4", "parcyl::FormLabel", 8, 176, 0, 20, 16, false, kMaroon},
    {"Label5", "parcyl::FormLabel", 8, 200, 0, 20, 16, false, kMaroon},
    {"Label6", "parcyl::FormLabel", 8, 224, 0, 20, 16, false, kMaroon},
    {"Label7", "parcyl::FormLabel", 8, 64, 0, 20, 16, false, kMaroon},
    {"Label8", "parcyl::FormLabel", 8, 96, 0, 20, 16, false, kMaroon},
    {"Label9", "parcyl::FormLabel", 8, 248, 0, 20, 16, false, kMaroon},
    {"Label10", "parcyl::FormLabel", 8, 272, 0, 20, 16, false, kMaroon},
    {"Label11", "parcyl::FormLabel", 8, 296, 0, 20, 16, false, kMaroon},
    {"Label12", "parcyl::FormLabel", 8, 368, 0, 20, 16, false, kBlack},
    {"Label13", "parcyl::FormLabel", 8, 392, 0, 20, 16, false, QColor()},
    {"Label14", "parcyl::FormLabel", 8, 416, 0, 16, 13, false, QColor()},
    {"Label15", "parcyl::FormLabel", 16, 336, 0, 20, 16, true, kBlue},
    {"Image1", "parcyl::PictureBox", 472, 88, 273, 409, 11, false, std::nullopt},
    {"Label16", "parcyl::FormLabel", 16, 452, 0, 16, 13, false, kRed},
    {"Button1", "parcyl::FormButton", 472, 32, 105, 33, 11, false, kBlack},
    {"Button2", "parcyl::FormButton", 600, 32, 78, 33, 11, false, std::nullopt},
    {"Edit1", "QLineEdit", 376, 32, 57, 24, 13, false, QColor()},
    {"Edit2", "QLineEdit", 376, 64, 57, 24, 13, false, QColor()},
    {"Edit3", "QLineEdit", 376, 96, 57, 24, 13, false, QColor()},
};

// The first check compares the content widget's children with kControls name by name and in order.
// A control added to the window therefore needs a record here, at its place in the stacking order.
TEST_F(MainWindowTest, ControlsStandInCreationOrderWithTheirGeometryFontsAndColours) {
  // The content widget is taken as Button1's parent, not form_ itself; the test relies on every
  // control sharing that one parent.
  const QWidget* content = Control("Button1")->parentWidget();
  QStringList names;
  // children() lists every QObject child, not only widgets, so any extra child object makes this
  // list differ from the records.
  for (const QObject* child : content->children()) names << child->objectName();
  QStringList expected;
  for (const ControlRecord& record : kControls) expected << QString::fromLatin1(record.name);
  EXPECT_EQ(names, expected);

  for (const ControlRecord& record : kControls) {
    // Each failure below is tagged with the control's name, since one loop checks every control.
    SCOPED_TRACE(record.name);
    const QWidget* control = Control(record.name);
    // This stops the test at the first missing control, because every line below dereferences it.
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(control->metaObject()->className(), record.class_name);
    EXPECT_EQ(control->pos(), QPoint(record.left, record.top));
    EXPECT_EQ(control->height(), record.height);
    // A record width of 0 means the text's advance in the control's own font; an empty caption is
    // measured as one space, so an empty label is one space wide, not zero. The cast assumes that
    // each zero-width record names a label.
    const int width =
        record.width != 0
            ? record.width
            : QFontMetrics(control->font())
                  .horizontalAdvance(static_cast<const QLabel*>(control)->text().isEmpty()
                                         ? QStringLiteral(" ")
                                         : static_cast<const QLabel*>(control)->text());
    EXPECT_EQ(control->width(), width);
    // The records give pixel sizes; a font set in points reports pixelSize() as -1 and would fail
    // here.
    EXPECT_EQ(control->font().pixelSize(), record.pixel_size);
    EXPECT_EQ(control->font().bold(), record.bold);
    // Resolved to the installed face, not to a fallback.
    EXPECT_EQ(QFontInfo(control->font()).family(), QStringLiteral("DejaVu Sans Condensed"));
    // std::nullopt skips the colour check, here for Image1 and Button2.
    if (record.colour) {
      // An invalid colour is resolved against the form's palette when the test runs, so Label13,
      // Label14 and the edits follow whatever window-text colour the form has.
      const QColor colour =
          record.colour->isValid() ? *record.colour : form_->palette().color(QPalette::WindowText);
      // The comparison uses whichever role the control draws its text in, so labels and edits are
      // each checked against their own role.
      EXPECT_EQ(control->palette().color(control->foregroundRole()), colour);
    }
  }
}

TEST_F(MainWindowTest, OpensWithItsCaptionAndFrameAtTheRecordedPlace) {
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Расчет антенны 'Антенна QUIRA'"));
  // frameGeometry includes the window frame, so 575 x 486 is the outer size at the outer position.
  EXPECT_EQ(form_->frameGeometry(), QRect(255, 126, 575, 486));
  EXPECT_EQ(form_->windowState(), Qt::WindowNoState);
  const Qt::WindowFlags flags = form_->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // The form's help context must be 1.
  EXPECT_EQ(HelpContext(form_.get()), 1);
  EXPECT_EQ(form_->font().pixelSize(), 11);
}

TEST_F(MainWindowTest, StartsWithEmptyFieldsAndResultsAndTheHelpHint) {
  for (const char* edit : {"Edit1", "Edit2", "Edit3"}) {
    EXPECT_EQ(Control<QLineEdit>(edit)->text(), QString()) << edit;
    // int's maximum means no length limit below int's range is set on the field.
    EXPECT_EQ(Control<QLineEdit>(edit)->maxLength(), std::numeric_limits<int>::max()) << edit;
  }
  EXPECT_EQ(LabelText("Label1"), QStringLiteral("Расчет параболоцилиндрической антенны"));
  EXPECT_EQ(LabelText("Label2"), QStringLiteral("Введите величину раскрыва антенны в мм"));
  EXPECT_EQ(LabelText("Label7"), QStringLiteral("Введите ширину рефлектора антенны в мм"));
  EXPECT_EQ(LabelText("Label8"), QStringLiteral("Введите рабочую частоту антенны в МГц"));
  EXPECT_EQ(LabelText("Label3"), QStringLiteral("Для справки нажимайте F1"));
  // Every label not given a text above must start empty.
  for (const char* label : {"Label4", "Label5", "Label6", "Label9", "Label10", "Label11", "Label12",
                            "Label13", "Label14", "Label15", "Label16"}) {
    EXPECT_EQ(LabelText(label), QString()) << label;
  }
  EXPECT_EQ(Control<QPushButton>("Button1")->text(), QStringLiteral("Выполнить расчет"));
  EXPECT_EQ(Control<QPushButton>("Button2")->text(), QStringLiteral("Выход"));
}

TEST_F(MainWindowTest, Button1HasTheFocusAndIsDrawnAsTheDefault) {
  EXPECT_EQ(Focus(), Control("Button1"));
  EXPECT_TRUE(Control<FormButton>("Button1")->DrawnAsDefault());
  EXPECT_FALSE(Control<FormButton>("Button2")->DrawnAsDefault());
}

TEST_F(MainWindowTest, LabelsAndThePictureTakeNoFocus) {
  for (const ControlRecord& record : kControls) {
    // Whether a control takes focus comes from its name prefix. Any new Button* or Edit* control
    // must take focus, and every other control must have Qt::NoFocus.
    const bool takes_focus = QString::fromLatin1(record.name).startsWith(u"Button") ||
                             QString::fromLatin1(record.name).startsWith(u"Edit");
    EXPECT_EQ(Control(record.name)->focusPolicy() != Qt::NoFocus, takes_focus) << record.name;
  }
}

TEST_F(MainWindowTest, LabelsPaintTheirWholeRectangleInTheFormsBackground) {
  // The two bottom corners of Label3's grab lie clear of its glyphs, so they show what the label
  // itself paints there. That must be the form's Button colour, which the last check ties to the
  // form's background role.
  const QColor face = form_->palette().color(QPalette::Button);
  auto* label = Control<FormLabel>("Label3");
  const QImage image = label->grab().toImage();
  // The last column lies right of the glyphs, the bottom row below them.
  EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), face);
  EXPECT_EQ(image.pixelColor(0, image.height() - 1), face);
  EXPECT_EQ(form_->backgroundRole(), QPalette::Button);
}

TEST_F(MainWindowTest, APictureLabelAndTheLaterLabel16OverlapInCreationOrder) {
  // Label16 (content y 452) lies inside the picture's rows and is created
  // after it: it covers the picture; Label1..15 lie beneath it.
  auto* picture = Control<PictureBox>("Image1");
  auto* label16 = Control<FormLabel>("Label16");
  // A caption of 200 W's makes Label16 wide enough to reach column 472, where the picture starts;
  // its y of 452 already lies within the picture's rows 88 to 497.
  label16->SetCaption(QString(200, u'W'));
  EXPECT_TRUE(label16->geometry().intersects(picture->geometry()));
  const QWidget* content = picture->parentWidget();
  // Child index is creation order and so stacking order: the higher index is drawn on top.
  EXPECT_GT(content->children().indexOf(label16), content->children().indexOf(picture));
  EXPECT_LT(content->children().indexOf(Control("Label15")), content->children().indexOf(picture));
}

TEST_F(MainWindowTest, ThePictureShowsAtNaturalSizeCutAtTheBottomWithAStripOnTheRight) {
  auto* picture = Control<PictureBox>("Image1");
  // The picture is 271 x 413 in a 273 x 409 box. It is drawn unscaled from the top-left, so
  // columns 271 and 272 show the form's face colour and rows 409 to 412 are cut off.
  EXPECT_EQ(picture->Picture().size(), QSize(271, 413));
  const QImage shown = picture->grab().toImage();
  ASSERT_EQ(shown.size(), QSize(273, 409));
  const QColor face = form_->palette().color(QPalette::Button);
  // Rows at the top, the middle and the last row (408) of the strip are checked.
  for (int y : {0, 200, 408}) {
    EXPECT_EQ(shown.pixelColor(271, y), face) << y;
    EXPECT_EQ(shown.pixelColor(272, y), face) << y;
  }
  EXPECT_EQ(shown.pixelColor(23, 206), QColor(Qt::black));  // the vertex
  EXPECT_EQ(shown.pixelColor(150, 100), QColor(Qt::white));
}

}  // namespace
}  // namespace parcyl::testing
