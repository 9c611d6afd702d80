// The main window: three input fields, the compute and exit buttons, the
// result labels and the picture of the profile. Its controls, their
// geometry, fonts, colours and recorded texts come from tform1.ui.
//
// The workshop window opens from it without changing how it looks: from its
// context menu ("Изготовление антенны…"), with Ctrl+M, from the help page's
// link parcyl:workshop, or at start (OpenWorkshop).
#pragma once

#include <QUrl>
#include <memory>
#include <optional>

#include "form_window.h"
#include "parcyl/calc/calculation.h"

namespace Ui {
class TForm1;
}

namespace parcyl {

namespace workshop {
class WorkshopWindow;
}

class Application;
class FormLabel;
enum class ResultLabel;

class TForm1 : public FormWindow {
  Q_OBJECT

 public:
  // Builds the window hidden, with the texts it shows when it first opens.
  explicit TForm1(Application& owner);
  ~TForm1() override;

  // The compute command: the calculation on the three fields. Whatever error
  // ends it goes to the application's error dialog from here. The sender is
  // the clicked button, and neither handler needs it.
  void Button1Click(QObject* sender);
  // The exit command: closes the window, which ends the program.
  void Button2Click(QObject* sender);

  // Opens the workshop window, or brings it to the front, with the figures
  // of the last completed run. `parcyl --workshop` calls it at start.
  void OpenWorkshop();
  // The workshop window once it has been opened, else nullptr.
  workshop::WorkshopWindow* Workshop() const { return workshop_.get(); }

  // The help page's program links: parcyl:workshop opens the workshop.
  Q_INVOKABLE void OpenProgramLink(const QUrl& link);

 signals:
  // A run that completed: its figures, for the windows that follow them.
  void Calculated(const parcyl::CalculationResult& result);

 private:
  class LabelsView;

  FormLabel* ResultLabelControl(ResultLabel label) const;

  Application& owner_;
  std::unique_ptr<Ui::TForm1> ui_;
  std::optional<CalculationResult> last_run_;
  std::unique_ptr<workshop::WorkshopWindow> workshop_;
};

}  // namespace parcyl
