// The compute command on the window: labels, the prompt, the error dialog
// and the math boxes, through the application's dialogs.
#include <QLineEdit>

#include "form_label.h"
#include "main_window_fixture.h"
#include "support/golden.h"

namespace parcyl::testing {
namespace {

// 1000, 2000, 1296: what every result label reads afterwards.
const std::vector<std::pair<std::string, std::string>> kResults1000 = GoldenLabels();

// Error dialogs carry the application title, which the title rule takes from the executable's name
// up to its first dot.
ShownDialog Error(const char* text) {
  return {ShownDialog::Kind::kError, QStringLiteral("Parcyl"), QString::fromUtf8(text)};
}
// Math boxes carry the whole executable file name as their caption.
ShownDialog MathBox(const char* text) {
  return {ShownDialog::Kind::kMath, QStringLiteral("Parcyl.Test.bin"), QString::fromUtf8(text)};
}

class CalculationTest : public MainWindowTest {
 protected:
  // Checks the twelve golden labels' texts and that each label is exactly as wide as its text, so
  // the labels resize to what they show.
  void ExpectResultsOf1000() {
    ASSERT_EQ(kResults1000.size(), 12u);
    for (const auto& [name, text] : kResults1000) {
      EXPECT_EQ(LabelText(name.c_str()), QString::fromStdString(text)) << name;
      auto* label = Control<FormLabel>(name.c_str());
      EXPECT_EQ(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << name;
    }
  }

  // The state of a fresh window: the F1 hint in Label3 and every other result label empty.
  void ExpectStartTexts() {
    EXPECT_EQ(LabelText("Label3"), QStringLiteral("Для справки нажимайте F1"));
    for (const auto& [name, text] : kResults1000) {
      if (name != "Label3") {
        EXPECT_EQ(LabelText(name.c_str()), QString()) << name;
      }
    }
  }
};

// Typing goes through clicks and key presses as a user would; after the click the focus stays on
// Button1 and no dialog appears.
TEST_F(CalculationTest, TypedInputsComputedByAClickLandInTheLabels) {
  Type("Edit1", QStringLiteral("1000"));
  Type("Edit2", QStringLiteral("2000"));
  Type("Edit3", QStringLiteral("1296"));
  Click(Control("Button1"));
  EXPECT_TRUE(dialogs_.shown.empty());
  ExpectResultsOf1000();
  EXPECT_EQ(Focus(), Control("Button1"));
}

// Each field is left empty in turn; whichever it is, the one prompt shows the aperture question
// and no label changes.
TEST_F(CalculationTest, AnEmptyFieldPromptsAndChangesNoLabel) {
  const QString inputs[3] = {QStringLiteral("1000"), QStringLiteral("2000"),
                             QStringLiteral("1296")};
  for (int empty = 0; empty < 3; ++empty) {
    SCOPED_TRACE(empty);
    dialogs_.shown.clear();
    // Only the field at index empty is blank; the other two get the golden inputs.
    Compute(empty == 0 ? QString() : inputs[0], empty == 1 ? QString() : inputs[1],
            empty == 2 ? QString() : inputs[2]);
    EXPECT_EQ(
        dialogs_.shown,
        (std::vector<ShownDialog>{{ShownDialog::Kind::kPrompt, QStringLiteral("Parcyl"),
                                   QStringLiteral("Введите величину раскрыва антенны в мм")}}));
    ExpectStartTexts();
  }
}

TEST_F(CalculationTest, AnErrorEndsTheCommandInTheErrorDialogWithItsFullStop) {
  struct Case {
    const char* aperture;
    const char* width;
    const char* frequency;
    const char* dialog;
  };
  // Each row stops the run at a different step: an unreadable number, blanks, an invalid
  // operation, a division by zero, and 1e309, which is past the double range.
  const Case cases[] = {
      {"abc", "2000", "1296", "'abc' is not a valid floating point value."},
      {"1000", "2000", "   ", "'   ' is not a valid floating point value."},
      {"0", "abc", "1296", "Invalid floating point operation."},
      {"1000", "2000", "0", "Floating point division by zero."},
      {"1e309", "2000", "1296", "Floating point overflow."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    dialogs_.shown.clear();
    Compute(QString::fromUtf8(c.aperture), QString::fromUtf8(c.width),
            QString::fromUtf8(c.frequency));
    // One error dialog only, its text ending in a full stop; the labels return to the fresh state
    // and the window stays open.
    EXPECT_EQ(dialogs_.shown, (std::vector<ShownDialog>{Error(c.dialog)}));
    ExpectStartTexts();
    EXPECT_TRUE(form_->isVisible());
  }
}

// A failed run leaves nothing behind that changes the next one.
TEST_F(CalculationTest, AfterAnErrorTheNextCalculationIsAsInAFreshProgram) {
  Compute(QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("0"));
  ASSERT_EQ(dialogs_.shown, (std::vector<ShownDialog>{Error("Floating point division by zero.")}));
  dialogs_.shown.clear();
  Compute(QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("1296"));
  EXPECT_TRUE(dialogs_.shown.empty());
  ExpectResultsOf1000();
}

TEST_F(CalculationTest, AnErrorAfterTheValueLabelsKeepsTheTableOfTheRunBefore) {
  Compute(QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("1296"));
  // 1e306 parses but overflows in pow: the math box comes first, then the error, by which time
  // Label4 already shows the new aperture.
  Compute(QStringLiteral("1e306"), QStringLiteral("2000"), QStringLiteral("1296"));
  EXPECT_EQ(dialogs_.shown, (std::vector<ShownDialog>{MathBox("pow: OVERFLOW error"),
                                                      Error("Floating point overflow.")}));
  EXPECT_EQ(LabelText("Label4"), QStringLiteral("Размер раскрыва антенны D =  1E306 мм"));
  // The table row keeps the text of the earlier golden run, since the error came before the table
  // was written.
  EXPECT_EQ(LabelText("Label14"), QString::fromStdString(kResults1000[10].second));
}

TEST_F(CalculationTest, MathBoxesComeInOrderAtTheirMomentOfTheRun) {
  // What Label4 read while each box was open.
  std::vector<QString> label4_while_open;
  // Called while each box is open, so it records what Label4 read at that moment.
  dialogs_.while_open = [&](const ShownDialog&) {
    label4_while_open.push_back(LabelText("Label4"));
  };
  // A negative aperture gives a log10 domain error before any value label is written, then one
  // sqrt domain error for each of the twelve profile points after Label4 is filled.
  Compute(QStringLiteral("-1000"), QStringLiteral("2000"), QStringLiteral("1296"));

  std::vector<ShownDialog> expected{MathBox("log10: DOMAIN error")};
  for (int point = 0; point < 12; ++point) expected.push_back(MathBox("sqrt: DOMAIN error"));
  EXPECT_EQ(dialogs_.shown, expected);
  ASSERT_EQ(label4_while_open.size(), 13u);
  EXPECT_EQ(label4_while_open[0], QString());  // before the value labels
  EXPECT_EQ(label4_while_open[1], QStringLiteral("Размер раскрыва антенны D =  -1000 мм"));
  // Every point of the Y row reads NAN.
  EXPECT_EQ(LabelText("Label14"),
            QStringLiteral("Y     NAN    NAN   NAN   NAN   NAN   NAN     NAN     NAN      NAN    "
                           "NAN     NAN      NAN"));
}

TEST_F(CalculationTest, TheDecimalMarkOfTheLocaleReadsAndWritesTheNumbers) {
  // The mark is set before each run and both parses the input and prints it back.
  ReadDecimalMark([] { return std::optional<std::string>(","); });
  Compute(QStringLiteral("1000,5"), QStringLiteral("2000"), QStringLiteral("1296"));
  EXPECT_EQ(LabelText("Label4"), QStringLiteral("Размер раскрыва антенны D =  1000,5 мм"));
  ReadDecimalMark([] { return std::optional<std::string>("."); });
  Compute(QStringLiteral("1000.5"), QStringLiteral("2000"), QStringLiteral("1296"));
  EXPECT_EQ(LabelText("Label4"), QStringLiteral("Размер раскрыва антенны D =  1000.5 мм"));
}

}  // namespace
}  // namespace parcyl::testing
