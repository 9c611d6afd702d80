#include "estimates_tab.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidgetItem>
#include <variant>

#include "guarded_action.h"
#include "ui_estimates_tab.h"
#include "workshop_format.h"
#include "workshop_texts.h"

namespace parcyl::workshop {
namespace {

QString WidthText(const std::optional<double>& degrees, const WorkshopFormat& format) {
  return degrees ? format.Degrees(*degrees) : QStringLiteral("нет: диаграмма не спадает до −3 дБ");
}

QString SidelobeText(const std::optional<double>& db, const WorkshopFormat& format) {
  return db ? format.Decibels(*db) : QStringLiteral("нет");
}

void SetCell(QTableWidget* table, int row, int column, const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  table->setItem(row, column, item);
}

}  // namespace

EstimatesTab::EstimatesTab(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::EstimatesTab>()) {
  ui_->setupUi(this);
  ui_->toleranceTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

EstimatesTab::~EstimatesTab() = default;

void EstimatesTab::SetDocument(const project::DesignDocument& document) {
  document_ = &document;
  connect(&document, &project::DesignDocument::PartChanged, this,
          Guarded(ui_->estimatesProblem, [this](project::Part part) {
            if (part == project::Part::kEstimates) ShowEstimates();
          }));
  connect(&document, &project::DesignDocument::BusyChanged, this, [this](project::Part part, bool busy) {
    if (part == project::Part::kEstimates) setEnabled(!busy);
  });
}

void EstimatesTab::ShowRunDirectivity(const std::optional<CalculationResult>& run) {
  run_ = run;
  if (!ui_->gain->text().isEmpty()) ShowCalculatorDirectivity();
}

void EstimatesTab::ShowCalculatorDirectivity() {
  ui_->calculatorDirectivity->setText(
      run_ ? QStringLiteral("%1 раза, %2 дБ")
                 .arg(WorkshopFormat().Fixed(run_->directivity, 1), WorkshopFormat().Fixed(run_->decibels, 1))
           : QStringLiteral("— (в главном окне другой расчет)"));
}

void EstimatesTab::Clear() {
  for (QLabel* label : {ui_->wavelength, ui_->rimAngle, ui_->spaceTaper, ui_->edgeTaper, ui_->feedExponent,
                        ui_->taperEfficiency, ui_->spilloverEfficiency, ui_->apertureEfficiency, ui_->gain,
                        ui_->calculatorDirectivity, ui_->profileBeam, ui_->widthBeam, ui_->profileSidelobe,
                        ui_->widthSidelobe, ui_->meshOpening}) {
    label->clear();
  }
  ui_->toleranceTable->clearContents();
}

void EstimatesTab::ShowEstimates() {
  const WorkshopFormat format;
  const auto& result = *document_->EstimatesResult();
  if (const auto* problem = std::get_if<project::Problem>(&result)) {
    Clear();
    ui_->estimatesProblem->setText(ProblemText(*problem, format));
    return;
  }
  const auto& e = std::get<project::Estimates>(result).figures;
  ui_->estimatesProblem->clear();
  ui_->wavelength->setText(format.Millimetres(e.wavelength_mm));
  ui_->rimAngle->setText(format.Degrees(e.feed.rim_angle_deg));
  ui_->spaceTaper->setText(format.Decibels(e.feed.space_taper_db));
  ui_->edgeTaper->setText(format.Decibels(document_->Inputs().feed.edge_taper_db));
  ui_->feedExponent->setText(format.Fixed(e.feed.feed_exponent, 3));
  ui_->taperEfficiency->setText(format.Percent(e.taper_efficiency));
  ui_->spilloverEfficiency->setText(format.Percent(e.spillover_efficiency));
  ui_->apertureEfficiency->setText(format.Percent(e.aperture_efficiency));
  ui_->gain->setText(
      QStringLiteral("%1 раза, %2 дБи").arg(format.Fixed(e.gain, 1), format.Fixed(e.gain_dbi, 1)));
  ShowCalculatorDirectivity();
  ui_->profileBeam->setText(WidthText(e.profile_plane.half_power_width_deg, format));
  ui_->widthBeam->setText(WidthText(e.width_plane.half_power_width_deg, format));
  ui_->profileSidelobe->setText(SidelobeText(e.profile_plane.first_sidelobe_db, format));
  ui_->widthSidelobe->setText(SidelobeText(e.width_plane.first_sidelobe_db, format));
  ui_->meshOpening->setText(format.Millimetres(e.tolerance.mesh_opening_mm));
  for (int row = 0; row < static_cast<int>(e.tolerance.allowed.size()); ++row) {
    const design::AllowedError& allowed = e.tolerance.allowed[static_cast<std::size_t>(row)];
    SetCell(ui_->toleranceTable, row, 0, format.Fixed(allowed.loss_db, 2));
    SetCell(ui_->toleranceTable, row, 1, format.Length(allowed.rms_error_mm));
  }
}

}  // namespace parcyl::workshop
