// The workshop window: from the figures of the main window's last completed
// run to the cut parts and the estimates of the antenna, in six tabs —
// "Профиль", "Полотно и ребра", "Шаблон", "Диаграмма", "Характеристики" and
// "Проверка". It follows every new run while it is open. Without a run, or
// with one whose values it cannot use, it says in words what is missing
// instead of its tabs.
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
  // window keeps it and builds its tabs when it shows again, so that a run
  // in the main window costs no table, template or pattern nobody sees.
  void ShowRun(const std::optional<CalculationResult>& run);

  // Where the tabs ask for the paths of the files they save and open; the file
  // dialogs unless a test gives its own. Not owned; it must outlive the window.
  void SetPathChooser(PathChooser& chooser);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildTabs();

  std::unique_ptr<Ui::WorkshopWindow> ui_;
  std::optional<CalculationResult> run_;
  bool built_ = false;  // the tabs show run_
  FileDialogPathChooser file_dialogs_;
};

}  // namespace parcyl::workshop
