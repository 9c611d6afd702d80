// The workshop window: one design (project/design_document.h) shown in six
// tabs — "Профиль", "Полотно и ребра", "Шаблон", "Диаграмма",
// "Характеристики" and "Проверка" — from the figures of the main window's
// last completed run to the cut parts, the estimates and the check of the
// built reflector. Its document follows every new run while the window is
// open; the focal length follows the run or is chosen (F in mm, or F/D).
// Without a run, or with one whose values it cannot use, it says in words
// what is missing instead of its tabs.
//
// The tabs are views of the document: an edit in one goes to the document,
// and each shows its part when the document says it changed. What takes
// time is computed off the interface thread; meanwhile the window shows
// "Вычисляется…" and the tabs keep their last result, greyed.
//
//   WorkshopWindow window;
//   window.ShowRun(std::nullopt);   // "Расчет еще не выполнен…"
//   window.ShowRun(result);         // D, W, f, F and H of a completed run
//   window.show();
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "parcyl/calc/calculation.h"
#include "parcyl/project/design_document.h"
#include "path_chooser.h"

namespace Ui {
class WorkshopWindow;
}

namespace parcyl::workshop {

class WorkshopWindow : public QWidget {
 public:
  explicit WorkshopWindow(QWidget* parent = nullptr);
  ~WorkshopWindow() override;

  // The run to work from; nullopt before the first completed run. A hidden
  // window keeps it and gives it to the document when it shows again, so
  // that a run in the main window costs nothing while nobody looks.
  void ShowRun(const std::optional<CalculationResult>& run);

  // Where the tabs ask for the paths of the files they save and open; the file
  // dialogs unless a test gives its own. Not owned; it must outlive the window.
  void SetPathChooser(PathChooser& chooser);

  project::DesignDocument& Document() { return document_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void TakeRun();
  void ShowReflector();
  void ShowBusy();
  void ChooseFocalMode(int index);
  void ChooseFocalValue(double value);

  std::unique_ptr<Ui::WorkshopWindow> ui_;
  project::DesignDocument document_;
  std::optional<CalculationResult> run_;
  bool taken_ = false;  // the document has run_
  FileDialogPathChooser file_dialogs_;
};

}  // namespace parcyl::workshop
