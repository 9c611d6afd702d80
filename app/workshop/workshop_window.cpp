#include "workshop_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <variant>

#include "ui_workshop_window.h"
#include "workshop_format.h"
#include "workshop_run.h"

namespace parcyl::workshop {

WorkshopWindow::WorkshopWindow(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::WorkshopWindow>()) {
  ui_->setupUi(this);
  // Centred, as the help window: a window manager that places new windows
  // at the top left would cover the main window's fields.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    resize(size().boundedTo(area.size()));
    move(area.center() - rect().center());
  }
  SetPathChooser(file_dialogs_);
  connect(ui_->patternTab, &PatternTab::EdgeTaperChanged, this,
          [this](double taper_db) { ui_->estimatesTab->SetEdgeTaper(taper_db); });
}

WorkshopWindow::~WorkshopWindow() = default;

void WorkshopWindow::SetPathChooser(PathChooser& chooser) {
  ui_->profileTab->SetPathChooser(&chooser);
  ui_->templateTab->SetPathChooser(&chooser);
  ui_->fitTab->SetPathChooser(&chooser);
}

void WorkshopWindow::ShowRun(const std::optional<CalculationResult>& run) {
  run_ = run;
  built_ = false;
  if (isVisible()) BuildTabs();
}

void WorkshopWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!built_) BuildTabs();
}

void WorkshopWindow::BuildTabs() {
  built_ = true;
  const WorkshopFormat format;
  const auto reflector = ReflectorOfRun(run_, format);
  if (const auto* missing = std::get_if<QString>(&reflector)) {
    ui_->missingText->setText(*missing);
    ui_->pages->setCurrentWidget(ui_->missingPage);
    return;
  }
  const auto& checked = std::get<design::ReflectorInputs>(reflector);
  ui_->runSummary->setText(
      QStringLiteral("По последнему расчету: D = %1, W = %2, f = %3 МГц, F = %4, H = %5.")
          .arg(format.Millimetres(checked.aperture_mm), format.Millimetres(checked.width_mm),
               format.Value(checked.frequency_mhz), format.Millimetres(checked.focal_length_mm),
               format.Millimetres(checked.depth_mm)));
  ui_->profileTab->ShowReflector(checked);
  ui_->sheetTab->ShowReflector(checked);
  ui_->templateTab->ShowReflector(checked);
  ui_->patternTab->ShowReflector(checked);
  ui_->estimatesTab->ShowRun(checked, *run_);
  ui_->fitTab->ShowReflector(checked);
  ui_->pages->setCurrentWidget(ui_->tabsPage);
}

}  // namespace parcyl::workshop
