#include "workshop_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>
#include <variant>

#include "guarded_action.h"
#include "parcyl/design/input_ranges.h"
#include "ui_workshop_window.h"
#include "workshop_format.h"
#include "workshop_run.h"
#include "workshop_texts.h"

namespace parcyl::workshop {
namespace {

// The focal mode box's entries, in order.
constexpr project::FocalMode kFocalModes[] = {project::FocalMode::kFollowRun, project::FocalMode::kFocalLength,
                                               project::FocalMode::kFocalRatio};

}  // namespace

WorkshopWindow::WorkshopWindow(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::WorkshopWindow>()), document_(this) {
  ui_->setupUi(this);
  // Centred, as the help window: a window manager that places new windows
  // at the top left would cover the main window's fields.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    resize(size().boundedTo(area.size()));
    move(area.center() - rect().center());
  }
  SetPathChooser(file_dialogs_);
  ui_->profileTab->SetDocument(document_);
  ui_->sheetTab->SetDocument(document_);
  ui_->templateTab->SetDocument(document_);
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
  connect(&document_, &project::DesignDocument::PartChanged, this, [this](project::Part part) {
    if (part == project::Part::kReflector) ShowReflector();
  });
  connect(&document_, &project::DesignDocument::BusyChanged, this, [this] { ShowBusy(); });
}

WorkshopWindow::~WorkshopWindow() = default;

void WorkshopWindow::SetPathChooser(PathChooser& chooser) {
  ui_->profileTab->SetPathChooser(&chooser);
  ui_->templateTab->SetPathChooser(&chooser);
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
  const auto reflector = ReflectorOfRun(run_, WorkshopFormat());
  if (const auto* missing = std::get_if<QString>(&reflector)) {
    ui_->missingText->setText(*missing);
    ui_->pages->setCurrentWidget(ui_->missingPage);
    return;
  }
  ui_->estimatesTab->ShowRunDirectivity(*run_);
  document_.FollowRun(std::get<design::ReflectorInputs>(reflector));
  ui_->pages->setCurrentWidget(ui_->tabsPage);
}

void WorkshopWindow::ShowReflector() {
  const WorkshopFormat format;
  const auto& result = document_.ReflectorResult();
  if (!result) return;
  const design::ReflectorInputs& run = document_.Inputs().run;
  QString summary = QStringLiteral("По последнему расчету: D = %1, W = %2, f = %3 МГц")
                        .arg(format.Millimetres(run.aperture_mm), format.Millimetres(run.width_mm),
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
                             project::Part::kFit}) {
    busy = busy || document_.PartBusy(part);
  }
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
  QDoubleSpinBox* spin = ui_->focalValueSpin;
  spin->setVisible(mode != project::FocalMode::kFollowRun);
  const design::ReflectorInputs current = project::ChosenReflector(document_.Inputs());
  double value = 0;
  {
    const QSignalBlocker quiet(spin);
    if (mode == project::FocalMode::kFocalLength) {
      spin->setRange(0.1, design::kMaxFocalRatio * design::kMaxApertureMm);
      spin->setDecimals(1);
      spin->setSingleStep(1);
      spin->setSuffix(QStringLiteral(" мм"));
      value = current.focal_length_mm;
    } else if (mode == project::FocalMode::kFocalRatio) {
      spin->setRange(design::kMinFocalRatio, design::kMaxFocalRatio);
      spin->setDecimals(3);
      spin->setSingleStep(0.01);
      spin->setSuffix(QString());
      value = current.focal_length_mm / current.aperture_mm;
    }
    spin->setValue(value);
  }
  document_.SetFocal({mode, mode == project::FocalMode::kFollowRun ? 0 : spin->value()});
}

void WorkshopWindow::ChooseFocalValue(double value) {
  const int index = ui_->focalModeCombo->currentIndex();
  document_.SetFocal({kFocalModes[index >= 0 && index < 3 ? index : 0], value});
}

}  // namespace parcyl::workshop
