// What a screen reader learns of the main window, its help window and its
// dialogs: through Qt's accessibility interfaces, as AT-SPI reads them.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>

#include "bundled_help_viewer.h"
#include "main_window_fixture.h"
#include "message_dialog.h"

namespace parcyl::testing {
namespace {

using AccessibilityTest = MainWindowTest;

// EXPECT_NE records a failure but still returns the null interface, so each caller checks again
// with ASSERT_NE before using it.
QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(iface, nullptr);
  return iface;
}

// Each field is named by its question and is labelled by that label.
TEST_F(AccessibilityTest, EachFieldIsNamedAndLabelledByItsQuestion) {
  // Each edit field, the label that shows its question, and the question a screen reader must hear
  // as the field's name.
  const struct {
    const char* field;
    const char* label;
    const char* question;
  } cases[] = {
      {"Edit1", "Label2", "Введите величину раскрыва антенны в мм"},
      {"Edit2", "Label7", "Введите ширину рефлектора антенны в мм"},
      {"Edit3", "Label8", "Введите рабочую частоту антенны в МГц"},
  };
  for (const auto& c : cases) {
    QAccessibleInterface* field = Accessible(Control(c.field));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Name), QString::fromUtf8(c.question)) << c.field;
    // Exactly one label relation per field, and it must point at the label control itself, not a
    // copy of its text.
    const auto labels = field->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1) << c.field;
    EXPECT_EQ(labels.front().first->object(), Control(c.label));
  }
}

TEST_F(AccessibilityTest, ThePictureIsAGraphicWithANameAndADescription) {
  QAccessibleInterface* picture = Accessible(Control("Image1"));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->role(), QAccessible::Graphic);
  EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Рисунок: профиль параболы"));
  const QString description = picture->text(QAccessible::Description);
  // Only these parts are looked for, so the description's wording may change as long as each
  // element of the drawing stays mentioned.
  for (const char* part : {"парабола", "фокус F0", "фокусном расстоянии F", "глубина H", "раскрыв D"}) {
    EXPECT_TRUE(description.contains(QString::fromUtf8(part))) << part;
  }
}

// The rows of the coordinate table say what their numbers are; their
// names stay the texts they show.
TEST_F(AccessibilityTest, CoordinateRowsDescribeXAndY) {
  // The rows get their text from a calculation, so one is run first with the inputs of the golden
  // run.
  Compute(QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("1296"));
  const struct {
    const char* label;
    const char* described;
  } cases[] = {
      {"Label12", "Номера точек профиля"},
      {"Label13", "X — расстояние вдоль оси параболы от ее вершины, мм"},
      {"Label14", "Y — расстояние от оси до профиля при этом X, мм"},
  };
  for (const auto& c : cases) {
    QAccessibleInterface* row = Accessible(Control(c.label));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::StaticText);
    // The name must equal what the row shows, while the description only has to begin with its
    // explanation.
    EXPECT_EQ(row->text(QAccessible::Name), LabelText(c.label));
    EXPECT_TRUE(row->text(QAccessible::Description).startsWith(QString::fromUtf8(c.described))) << c.label;
  }
}

TEST_F(AccessibilityTest, WindowsHaveWindowRoles) {
  QAccessibleInterface* main_window = Accessible(form_.get());
  ASSERT_NE(main_window, nullptr);
  EXPECT_EQ(main_window->role(), QAccessible::Window);
  EXPECT_EQ(main_window->text(QAccessible::Name), QStringLiteral("Расчет антенны 'Антенна QUIRA'"));

  BundledHelpViewer viewer;
  // The help window is built only on a request, so one is made before its interface is queried;
  // Quit closes it before the dialog part.
  viewer.ShowContext(kHelpFile, 1);
  QAccessibleInterface* help = Accessible(viewer.Window());
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->role(), QAccessible::Window);
  EXPECT_EQ(help->text(QAccessible::Name), viewer.Window()->windowTitle());
  viewer.Quit();

  // The dialog is queried without being shown, and its role alone is checked.
  MessageDialog dialog(QStringLiteral("parcyl"), QStringLiteral("out of memory."), MessageDialog::Icon::kStop);
  QAccessibleInterface* box = Accessible(&dialog);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->role(), QAccessible::Dialog);
}

}  // namespace
}  // namespace parcyl::testing
