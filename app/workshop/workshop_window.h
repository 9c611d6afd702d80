// The workshop window: one design (project/design_document.h) shown in seven
// tabs — "Профиль", "Полотно и ребра", "Шаблон", "Облучатель", "Диаграмма",
// "Характеристики" and "Проверка" — from the figures of the main window's
// last completed run to the cut parts, the feed, the estimates and the
// check of the built reflector. Its document follows every new run while the window is
// open; the focal length follows the run or is chosen (F in mm, or F/D).
// Without a run, or with one whose values it cannot use, it says in words
// what is missing instead of its tabs.
//
// The tabs are views of the document: an edit in one goes to the document,
// and each shows its part when the document says it changed. What takes
// time is computed off the interface thread; meanwhile the window shows
// "Вычисляется…" and the tabs keep their last result, greyed.
//
// The design is a file (project/design_file.h): "Файл" opens, saves and
// starts designs, "Правка" undoes and redoes every edit. A new design
// follows the main window's runs and starts with the remembered paper and
// thickness (workshop_settings.h); an opened one keeps its own D, W and f
// until "Брать D, W и f из расчетов главного окна" is ticked. Nothing is
// lost: closing the window with changes asks to save them, and while the
// design differs from its file a recovery copy (project/recovery_copy.h)
// follows it, written a second after the last change and when the
// program ends, and offered back at the next start (recovery_offer.h).
// Opening and saving run off the interface thread.
//
//   WorkshopWindow window;
//   window.ShowRun(std::nullopt);   // "Расчет еще не выполнен…"
//   window.ShowRun(result);         // D, W, f, F and H of a completed run
//   window.OpenFile("trough.parcyl");
//   window.show();
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "document_questions.h"
#include "parcyl/calc/calculation.h"
#include "parcyl/project/design_document.h"
#include "parcyl/project/recovery_copy.h"
#include "path_chooser.h"
#include "whole_file.h"

class QMenu;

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

  // Where the window asks whether to save, and shows why a file did not
  // open; message boxes unless a test gives its own. Not owned.
  void SetQuestions(DocumentQuestions& questions) { questions_ = &questions; }

  project::DesignDocument& Document() { return document_; }
  // The design's file; empty for a design never saved.
  const QString& FilePath() const { return file_path_; }

  // The menu's commands. Those that replace the design ask first to save
  // its changes (the answer kCancel leaves everything as it was); a file
  // that cannot be opened is said in words and changes nothing.
  void NewDesign();
  void OpenDesign();  // asks for the file
  void OpenFile(const QString& path);
  void Save();
  void SaveAs();
  // Reads the `index`th of `orphans` in the background and takes it as the
  // design: modified, with the file it came from, and its own recovery
  // copy written before the orphan is dropped. A copy that cannot be read
  // is said and kept. `next` follows either way.
  void RestoreRecovered(std::shared_ptr<project::OrphanCopies> orphans, std::size_t index,
                        std::function<void()> next);

  // Whether an open, a restore or a save is running.
  bool FileBusy() const { return opening_.Busy() || restoring_.Busy() || saving_.Busy(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct OpenedDesign {
    QString path;
    project::DesignFileRead read;
  };

  void AddMenus();
  void FillRecentMenu();
  void TakeRun();
  void ShowPage();
  void ShowReflector();
  void ShowBusy();
  void ShowTitle();
  void ChooseFocalMode(int index);
  void ChooseFocalValue(double value);
  void ShowFocal(const project::FocalChoice& focal);
  void ChooseFollowRuns(bool follow);
  // Asks to save the changes, then does `next` unless the answer was Cancel
  // or the save failed.
  void AfterSavingChanges(std::function<void()> next);
  void ReadFile(const QString& path);
  void SaveTo(const QString& path, std::function<void()> next);
  void Saved(SavedFile&& saved);
  void Opened(OpenedDesign&& opened);
  void Restored(project::DesignFileRead&& read);
  void LoadDesign(const project::DesignFile& design, const QString& path, bool modified);
  void StartNewDesign();
  void DiscardChanges();
  void KeepRecoveryCopy();
  bool ProgramEnding() const;

  std::unique_ptr<Ui::WorkshopWindow> ui_;
  project::DesignDocument document_;
  std::optional<CalculationResult> run_;
  bool taken_ = false;  // the document has run_
  FileDialogPathChooser file_dialogs_;
  PathChooser* path_chooser_ = &file_dialogs_;
  MessageBoxQuestions message_boxes_;
  DocumentQuestions* questions_ = &message_boxes_;

  QString file_path_;
  QMenu* recent_menu_ = nullptr;
  project::BackgroundResult<OpenedDesign> opening_;
  project::BackgroundResult<project::DesignFileRead> restoring_;
  struct Restoring {
    std::shared_ptr<project::OrphanCopies> orphans;  // holds their locks until then
    std::size_t index = 0;
    std::function<void()> next;
  } restore_;
  project::BackgroundResult<SavedFile> saving_;
  std::function<void()> after_save_;
  int saved_index_ = 0;   // the undo stack's index that the running save writes
  bool may_close_ = false;  // the changes were saved or discarded
  project::RecoveryCopy recovery_;
  QTimer recovery_timer_;
};

}  // namespace parcyl::workshop
