#include "workshop_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>
#include <iterator>
#include <new>
#include <variant>

#include "guarded_action.h"
#include "parcyl/design/input_ranges.h"
#include "ui_workshop_window.h"
#include "workshop_format.h"
#include "workshop_run.h"
#include "workshop_settings.h"
#include "workshop_texts.h"

namespace parcyl::workshop {
namespace {

// The focal mode box's entries, in order.
constexpr project::FocalMode kFocalModes[] = {project::FocalMode::kFollowRun, project::FocalMode::kFocalLength,
                                               project::FocalMode::kFocalRatio};

constexpr char kDesignFilter[] = "Проект антенны (*.parcyl)";
constexpr char kDesignSuffix[] = ".parcyl";
// A change is copied for recovery this long after the last one: typing
// costs no writes, and a crash loses at most this second.
constexpr int kRecoveryDelayMs = 1000;

std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A read that ran out of memory, in the words of the system's ENOMEM.
project::DesignFileRead NoMemoryToRead() {
  return project::DesignFileProblem{project::DesignFileProblem::Kind::kCannotRead, {}, "Cannot allocate memory", 0,
                                    0};
}

// A new design: no run, the remembered paper and thickness.
project::DesignFile NewDesignFile() {
  return {WorkshopSettings().SeedNewDesign(project::DefaultDesignInputs({})), false};
}

}  // namespace

WorkshopWindow::WorkshopWindow(QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::WorkshopWindow>()),
      document_(this),
      // Delivered through Qt's frames: guarded, as every handler of the window.
      opening_(this,
               [this](OpenedDesign&& opened) { RunGuarded(ui_->runSummary, [&] { Opened(std::move(opened)); }); }),
      restoring_(this, [this](project::DesignFileRead&& read) {
        RunGuarded(ui_->runSummary, [&] { Restored(std::move(read)); });
      }),
      saving_(this, [this](SavedFile&& saved) { RunGuarded(ui_->runSummary, [&] { Saved(std::move(saved)); }); }) {
  ui_->setupUi(this);
  AddMenus();
  // The size and place the builder left it at; at first centred, as the
  // help window: a window manager that places new windows at the top left
  // would cover the main window's fields.
  if (!restoreGeometry(WorkshopSettings().WindowGeometry())) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      resize(size().boundedTo(area.size()));
      move(area.center() - rect().center());
    }
  }
  SetPathChooser(file_dialogs_);
  ui_->profileTab->SetDocument(document_);
  ui_->sheetTab->SetDocument(document_);
  ui_->templateTab->SetDocument(document_);
  ui_->feedTab->SetDocument(document_);
  ui_->patternTab->SetDocument(document_);
  ui_->estimatesTab->SetDocument(document_);
  ui_->fitTab->SetDocument(document_);
  ui_->focalValueSpin->setVisible(false);
  ui_->busyLabel->setVisible(false);
  ui_->busyBar->setVisible(false);
  connect(ui_->focalModeCombo, &QComboBox::currentIndexChanged, this,
          Guarded(ui_->runSummary, [this](int index) { ChooseFocalMode(index); }));
  connect(ui_->focalValueSpin, &QDoubleSpinBox::valueChanged, this,
          Guarded(ui_->runSummary, [this](double value) { ChooseFocalValue(value); }));
  connect(ui_->followRunsCheck, &QCheckBox::toggled, this,
          Guarded(ui_->runSummary, [this](bool follow) { ChooseFollowRuns(follow); }));
  connect(&document_, &project::DesignDocument::PartChanged, this, [this](project::Part part) {
    if (part == project::Part::kReflector) ShowReflector();
  });
  connect(&document_, &project::DesignDocument::BusyChanged, this, [this] { ShowBusy(); });
  // The focal choice as the document holds it, after an undo or an open.
  connect(&document_, &project::DesignDocument::InputsChanged, this, [this] {
    const project::FocalChoice& focal = document_.Inputs().focal;
    const bool shown = kFocalModes[std::max(0, ui_->focalModeCombo->currentIndex())] == focal.mode &&
                       (focal.mode == project::FocalMode::kFollowRun || ui_->focalValueSpin->value() == focal.value);
    if (!shown) ShowFocal(focal);
    ShowPage();
    recovery_timer_.start();
  });
  connect(&document_, &project::DesignDocument::ModifiedChanged, this, [this] {
    ShowTitle();
    recovery_timer_.start();
  });
  recovery_timer_.setSingleShot(true);
  recovery_timer_.setInterval(kRecoveryDelayMs);
  connect(&recovery_timer_, &QTimer::timeout, this, [this] { KeepRecoveryCopy(); });
  StartNewDesign();
}

// The program ends (the main window's "Выход" or its close button, which
// ask nothing): a design with changes goes to its recovery copy.
WorkshopWindow::~WorkshopWindow() {
  recovery_timer_.stop();
  KeepRecoveryCopy();
  recovery_.Flush();
}

void WorkshopWindow::AddMenus() {
  auto* bar = new QMenuBar(this);
  layout()->setMenuBar(bar);
  const auto add = [this](QMenu* menu, const QString& text, const QString& name, const QKeySequence& keys,
                          std::function<void()> act) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, Guarded(ui_->runSummary, [act = std::move(act)] { act(); }));
    return action;
  };
  QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
  add(file, QStringLiteral("&Новый"), QStringLiteral("newAction"), QKeySequence::New, [this] { NewDesign(); });
  add(file, QStringLiteral("&Открыть…"), QStringLiteral("openAction"), QKeySequence::Open, [this] { OpenDesign(); });
  recent_menu_ = file->addMenu(QStringLiteral("Недавние &файлы"));
  recent_menu_->setObjectName(QStringLiteral("recentMenu"));
  connect(recent_menu_, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
  file->addSeparator();
  add(file, QStringLiteral("&Сохранить"), QStringLiteral("saveAction"), QKeySequence::Save, [this] { Save(); });
  // Not QKeySequence::SaveAs, which some desktops leave without keys.
  add(file, QStringLiteral("Сохранить &как…"), QStringLiteral("saveAsAction"),
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveAs(); });
  file->addSeparator();
  add(file, QStringLiteral("&Закрыть"), QStringLiteral("closeAction"), QKeySequence::Close, [this] { close(); });

  QMenu* edit = bar->addMenu(QStringLiteral("&Правка"));
  QAction* undo = document_.UndoStack().createUndoAction(this, QStringLiteral("Отменить"));
  undo->setObjectName(QStringLiteral("undoAction"));
  undo->setShortcut(QKeySequence::Undo);
  QAction* redo = document_.UndoStack().createRedoAction(this, QStringLiteral("Повторить"));
  redo->setObjectName(QStringLiteral("redoAction"));
  redo->setShortcut(QKeySequence::Redo);
  edit->addAction(undo);
  edit->addAction(redo);
}

void WorkshopWindow::FillRecentMenu() {
  recent_menu_->clear();
  const QStringList recent = WorkshopSettings().RecentFiles();
  for (const QString& path : recent) {
    QAction* action = recent_menu_->addAction(QDir::toNativeSeparators(path));
    connect(action, &QAction::triggered, this, Guarded(ui_->runSummary, [this, path] { OpenFile(path); }));
  }
  recent_menu_->setEnabled(!recent.isEmpty());
}

void WorkshopWindow::SetPathChooser(PathChooser& chooser) {
  path_chooser_ = &chooser;
  ui_->profileTab->SetPathChooser(&chooser);
  ui_->templateTab->SetPathChooser(&chooser);
  ui_->feedTab->SetPathChooser(&chooser);
  ui_->fitTab->SetPathChooser(&chooser);
}

void WorkshopWindow::ShowRun(const std::optional<CalculationResult>& run) {
  run_ = run;
  taken_ = false;
  if (isVisible()) TakeRun();
}

void WorkshopWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!taken_) TakeRun();
}

void WorkshopWindow::TakeRun() {
  taken_ = true;
  if (document_.FollowsRuns()) {
    const auto reflector = ReflectorOfRun(run_, WorkshopFormat());
    if (const auto* usable = std::get_if<design::ReflectorInputs>(&reflector)) document_.FollowRun(*usable);
  }
  ShowPage();
  ShowReflector();
}

// The tabs once the design has a run; until then, what is missing: a
// usable run of the main window, or for a design of its own, any run.
void WorkshopWindow::ShowPage() {
  if (document_.FollowsRuns()) {
    const auto reflector = ReflectorOfRun(run_, WorkshopFormat());
    if (const auto* missing = std::get_if<QString>(&reflector)) {
      ui_->missingText->setText(*missing);
      ui_->pages->setCurrentWidget(ui_->missingPage);
      return;
    }
  }
  if (document_.HasRun()) {
    ui_->pages->setCurrentWidget(ui_->tabsPage);
    return;
  }
  ui_->missingText->setText(QStringLiteral(
      "В проекте еще нет расчета. Отметьте «Брать D, W и f из расчетов главного окна», чтобы взять "
      "последний расчет главного окна."));
  ui_->pages->setCurrentWidget(ui_->missingPage);
}

void WorkshopWindow::ShowReflector() {
  const WorkshopFormat format;
  const auto& result = document_.ReflectorResult();
  if (!result) return;
  const design::ReflectorInputs& run = document_.Inputs().run;
  // The main window's directivity belongs to its run: shown only for the
  // same D, W and f.
  const bool main_window_run = run_ && run_->outcome == RunOutcome::kCompleted && run_->aperture == run.aperture_mm &&
                               run_->width == run.width_mm && run_->frequency == run.frequency_mhz;
  ui_->estimatesTab->ShowRunDirectivity(main_window_run ? run_ : std::nullopt);
  QString summary = QStringLiteral("%1: D = %2, W = %3, f = %4 МГц")
                        .arg(document_.FollowsRuns() ? QStringLiteral("По последнему расчету")
                                                     : QStringLiteral("Проект"),
                             format.Millimetres(run.aperture_mm), format.Millimetres(run.width_mm),
                             format.Value(run.frequency_mhz));
  if (const auto* reflector = std::get_if<project::Reflector>(&*result)) {
    const bool chosen = document_.Inputs().focal.mode != project::FocalMode::kFollowRun;
    summary += QStringLiteral(", F = %1%2, H = %3.")
                   .arg(format.Millimetres(reflector->inputs.focal_length_mm),
                        chosen ? QStringLiteral(" (задано)") : QString(),
                        format.Millimetres(reflector->inputs.depth_mm));
  } else {
    summary += QStringLiteral(". ") + ProblemText(std::get<project::Problem>(*result), format);
  }
  ui_->runSummary->setText(summary);
}

void WorkshopWindow::ShowBusy() {
  bool busy = false;
  for (project::Part part : {project::Part::kProfile, project::Part::kEstimates, project::Part::kTemplate,
                             project::Part::kFit, project::Part::kFullWave}) {
    busy = busy || document_.PartBusy(part);
  }
  busy = busy || FileBusy();
  ui_->busyLabel->setVisible(busy);
  ui_->busyBar->setVisible(busy);
  if (busy) {
    setCursor(Qt::BusyCursor);
  } else {
    unsetCursor();
  }
}

// A new mode starts from the reflector as it stands, so that choosing a
// mode alone changes nothing until a value is typed.
void WorkshopWindow::ChooseFocalMode(int index) {
  const project::FocalMode mode = kFocalModes[index >= 0 && index < 3 ? index : 0];
  const design::ReflectorInputs current = project::ChosenReflector(document_.Inputs());
  double value = 0;
  if (mode == project::FocalMode::kFocalLength) value = current.focal_length_mm;
  if (mode == project::FocalMode::kFocalRatio) value = current.focal_length_mm / current.aperture_mm;
  // The reflector's own F, not the box's rounding of it: F/D 0.364 would
  // move F = 363.6 mm to 364.0 mm.
  ShowFocal({mode, value});
  document_.SetFocal({mode, value});
}

// The mode box and the value box as `focal` says, without an edit: the
// value box in mm or as F/D, each with its own range and steps.
void WorkshopWindow::ShowFocal(const project::FocalChoice& focal) {
  const QSignalBlocker quiet_mode(ui_->focalModeCombo);
  const QSignalBlocker quiet_value(ui_->focalValueSpin);
  ui_->focalModeCombo->setCurrentIndex(static_cast<int>(
      std::find(std::begin(kFocalModes), std::end(kFocalModes), focal.mode) - std::begin(kFocalModes)));
  QDoubleSpinBox* spin = ui_->focalValueSpin;
  spin->setVisible(focal.mode != project::FocalMode::kFollowRun);
  if (focal.mode == project::FocalMode::kFocalLength) {
    spin->setRange(0.1, design::kMaxFocalRatio * design::kMaxApertureMm);
    spin->setDecimals(1);
    spin->setSingleStep(1);
    spin->setSuffix(QStringLiteral(" мм"));
  } else if (focal.mode == project::FocalMode::kFocalRatio) {
    spin->setRange(design::kMinFocalRatio, design::kMaxFocalRatio);
    spin->setDecimals(3);
    spin->setSingleStep(0.01);
    spin->setSuffix(QString());
  }
  if (focal.mode != project::FocalMode::kFollowRun) spin->setValue(focal.value);
}

void WorkshopWindow::ChooseFocalValue(double value) {
  const int index = ui_->focalModeCombo->currentIndex();
  document_.SetFocal({kFocalModes[index >= 0 && index < 3 ? index : 0], value});
}

}  // namespace parcyl::workshop

namespace parcyl::workshop {

void WorkshopWindow::ChooseFollowRuns(bool follow) {
  document_.SetFollowsRuns(follow);
  if (follow) {
    TakeRun();
  } else {
    ShowPage();
    ShowReflector();
  }
}

void WorkshopWindow::ShowTitle() {
  const QString name = file_path_.isEmpty() ? QStringLiteral("Новый проект") : QFileInfo(file_path_).fileName();
  setWindowTitle(QStringLiteral("%1[*] — Изготовление антенны").arg(name));
  setWindowModified(document_.IsModified());
}

void WorkshopWindow::NewDesign() {
  AfterSavingChanges([this] { StartNewDesign(); });
}

// A new design follows the main window's runs, from its last one on.
void WorkshopWindow::StartNewDesign() {
  LoadDesign(NewDesignFile(), QString(), false);
  {
    const QSignalBlocker quiet(ui_->followRunsCheck);
    ui_->followRunsCheck->setChecked(true);
  }
  document_.SetFollowsRuns(true);
  taken_ = false;
  if (isVisible()) TakeRun();
}

// Back to the design as last saved, the undone steps kept for redo; a
// design never saved starts anew.
void WorkshopWindow::DiscardChanges() {
  QUndoStack& undo = document_.UndoStack();
  if (undo.cleanIndex() >= 0) {
    undo.setIndex(undo.cleanIndex());
  } else {
    StartNewDesign();
  }
}

void WorkshopWindow::OpenDesign() {
  AfterSavingChanges([this] {
    const QString path =
        path_chooser_->ChooseOpenPath(this, QStringLiteral("Открыть проект"), QString::fromUtf8(kDesignFilter));
    if (!path.isEmpty()) ReadFile(path);
  });
}

void WorkshopWindow::OpenFile(const QString& path) {
  AfterSavingChanges([this, path] { ReadFile(path); });
}

// Read and checked off the interface thread: a file of 10^6 points takes
// a second.
void WorkshopWindow::ReadFile(const QString& path) {
  const std::string bytes = PathBytes(path);
  opening_.Start([path, bytes](std::stop_token) { return OpenedDesign{path, project::ReadDesignFile(bytes)}; },
                 OpenedDesign{path, NoMemoryToRead()});
  ShowBusy();
}

void WorkshopWindow::Opened(OpenedDesign&& opened) {
  ShowBusy();
  if (const auto* problem = std::get_if<project::DesignFileProblem>(&opened.read)) {
    if (problem->kind == project::DesignFileProblem::Kind::kCannotRead) {
      WorkshopSettings().RemoveRecentFile(QFileInfo(opened.path).absoluteFilePath());
    }
    questions_->ShowProblem(this, DesignFileProblemText(opened.path, *problem));
    return;
  }
  LoadDesign(std::get<project::DesignFile>(opened.read), opened.path, false);
  WorkshopSettings().AddRecentFile(opened.path);
}

void WorkshopWindow::RestoreRecovered(std::shared_ptr<project::OrphanCopies> orphans, std::size_t index,
                                      std::function<void()> next) {
  const std::string path = PathBytes(orphans->Designs().at(index).copy_path);
  restore_ = {std::move(orphans), index, std::move(next)};
  restoring_.Start([path](std::stop_token) { return project::ReadDesignFile(path); }, NoMemoryToRead());
  ShowBusy();
}

void WorkshopWindow::Restored(project::DesignFileRead&& read) {
  ShowBusy();
  Restoring restore = std::move(restore_);
  restore_ = {};
  const project::RecoveredDesign& copy = restore.orphans->Designs().at(restore.index);
  if (const auto* problem = std::get_if<project::DesignFileProblem>(&read)) {
    // Said, and kept: a copy that a newer program wrote opens there.
    questions_->ShowProblem(this, DesignFileProblemText(copy.copy_path, *problem));
  } else {
    LoadDesign(std::get<project::DesignFile>(read), copy.origin, true);
    recovery_timer_.stop();
    KeepRecoveryCopy();
    // The window's own copy holds it once written; then the orphan goes.
    recovery_.AfterWrites([orphans = restore.orphans, index = restore.index] { orphans->Drop(index); });
  }
  if (restore.next) restore.next();
}

// The design, its file and its title; an opened design keeps its own run.
void WorkshopWindow::LoadDesign(const project::DesignFile& design, const QString& path, bool modified) {
  file_path_ = path;
  {
    const QSignalBlocker quiet(ui_->followRunsCheck);
    ui_->followRunsCheck->setChecked(false);
  }
  document_.SetFollowsRuns(false);
  document_.Load(design, modified);
  ShowTitle();
  ShowPage();
  ShowReflector();
}

void WorkshopWindow::Save() {
  if (file_path_.isEmpty()) {
    SaveAs();
  } else {
    SaveTo(file_path_, {});
  }
}

void WorkshopWindow::SaveAs() {
  QString suggested = file_path_.isEmpty() ? QStringLiteral("антенна") : QFileInfo(file_path_).completeBaseName();
  QString path = path_chooser_->ChooseSavePath(this, QStringLiteral("Сохранить проект"),
                                               suggested + QLatin1String(kDesignSuffix),
                                               QString::fromUtf8(kDesignFilter));
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QLatin1String(kDesignSuffix);
  SaveTo(path, {});
}

// Written off the interface thread, through the one checked writer; `next`
// follows a save that succeeded.
void WorkshopWindow::SaveTo(const QString& path, std::function<void()> next) {
  after_save_ = std::move(next);
  saved_index_ = document_.UndoStack().index();
  saving_.Start(
      [path, design = document_.File()](std::stop_token) {
        return SavedFile{path, SaveWholeFile(path, project::DesignFileBytes(design))};
      },
      SavedFile{path, NoMemoryToSaveText(path)});
  ShowBusy();
}

void WorkshopWindow::Saved(SavedFile&& saved) {
  ShowBusy();
  std::function<void()> next = std::move(after_save_);
  after_save_ = nullptr;
  if (saved.failure) {
    questions_->ShowProblem(this, *saved.failure);
    return;
  }
  file_path_ = saved.path;
  WorkshopSettings().AddRecentFile(saved.path);
  // An edit made while the file was written is not in it.
  if (document_.UndoStack().index() == saved_index_) document_.SetModified(false);
  ShowTitle();
  KeepRecoveryCopy();
  if (next) next();
}

void WorkshopWindow::AfterSavingChanges(std::function<void()> next) {
  if (!document_.IsModified()) return next();
  const QString name = file_path_.isEmpty() ? QStringLiteral("Новый проект") : QFileInfo(file_path_).fileName();
  switch (questions_->AskUnsaved(this, name)) {
    case DocumentQuestions::UnsavedAnswer::kSave:
      if (file_path_.isEmpty()) {
        const QString path = path_chooser_->ChooseSavePath(this, QStringLiteral("Сохранить проект"),
                                                           QStringLiteral("антенна") + QLatin1String(kDesignSuffix),
                                                           QString::fromUtf8(kDesignFilter));
        if (!path.isEmpty()) SaveTo(QFileInfo(path).suffix().isEmpty() ? path + QLatin1String(kDesignSuffix) : path,
                                    std::move(next));
      } else {
        SaveTo(file_path_, std::move(next));
      }
      return;
    case DocumentQuestions::UnsavedAnswer::kDiscard:
      next();
      return;
    case DocumentQuestions::UnsavedAnswer::kCancel:
      return;
  }
}

// The main window has closed ("Выход" or its close button), and Qt closes
// the other windows on its way out: the program ends without a question,
// and the destructor keeps the changes in the recovery copy.
bool WorkshopWindow::ProgramEnding() const {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::none_of(windows.begin(), windows.end(), [this](const QWidget* window) {
    return window != this && window->isVisible() && window->testAttribute(Qt::WA_QuitOnClose);
  });
}

// Closing the window keeps the design for the next opening; changes the
// builder discards are undone to the saved design.
void WorkshopWindow::closeEvent(QCloseEvent* event) {
  WorkshopSettings().RememberWindowGeometry(saveGeometry());
  if (may_close_ || !document_.IsModified() || ProgramEnding()) {
    may_close_ = false;
    event->accept();
    return;
  }
  event->ignore();
  // The window closes once this close event is over: Qt ignores a close
  // asked for inside one.
  AfterSavingChanges([this] {
    if (document_.IsModified()) DiscardChanges();
    may_close_ = true;
    QTimer::singleShot(0, this, [this] { close(); });
  });
}

// While the design differs from its file, the recovery copy follows it;
// once they agree, there is none.
void WorkshopWindow::KeepRecoveryCopy() {
  if (document_.IsModified()) {
    recovery_.Keep(document_.File(), file_path_);
  } else {
    recovery_.Drop();
  }
}

}  // namespace parcyl::workshop
