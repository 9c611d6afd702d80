/*
 * Fills the sheet tab's labels from the document's reflector result each time the document reports
 * that its reflector part changed. SetDocument keeps a pointer to the document and connects to its
 * PartChanged signal. ShowReflector then reads the result, which is either a Problem or a
 * Reflector with its figures, and writes every figure through one WorkshopFormat.
 */
#include "sheet_tab.h"

#include <QLabel>
#include <variant>

#include "ui_sheet_tab.h"
#include "workshop_format.h"
#include "workshop_texts.h"

namespace parcyl::workshop {

SheetTab::SheetTab(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::SheetTab>()) {
  ui_->setupUi(this);
}

SheetTab::~SheetTab() = default;

void SheetTab::SetDocument(const project::DesignDocument& document) {
  document_ = &document;
  // Only kReflector matters here; PartChanged for any other part is ignored.
  connect(&document, &project::DesignDocument::PartChanged, this, [this](project::Part part) {
    if (part == project::Part::kReflector) ShowReflector();
  });
}

void SheetTab::ShowReflector() {
  const WorkshopFormat format;
  const auto& result = document_->ReflectorResult();
  // With no result yet the labels keep whatever they showed before.
  if (!result) return;
  // On a problem every figure label is emptied and the problem's words go into the developed-width
  // label, so no old figure stands beside the error.
  if (const auto* problem = std::get_if<project::Problem>(&*result)) {
    for (QLabel* label : {ui_->sheetSize, ui_->sheetArea, ui_->apertureArea, ui_->rimAngle, ui_->focusAboveRim,
                          ui_->focalRatio}) {
      label->clear();
    }
    ui_->developedWidth->setText(ProblemText(*problem, format));
    return;
  }
  const design::ReflectorFigures& figures = std::get<project::Reflector>(*result).figures;
  ui_->developedWidth->setText(format.Millimetres(figures.developed_width_mm));
  // The size reads "width × length" with the unit only after the second figure. For example,
  // 1073.96 and 2000 give "1074,0 × 2000,0 мм" under Russian settings.
  ui_->sheetSize->setText(QStringLiteral("%1 × %2").arg(format.Length(figures.developed_width_mm),
                                                        format.Millimetres(figures.sheet_length_mm)));
  ui_->sheetArea->setText(format.Fixed(figures.sheet_area_m2, 3) + QStringLiteral(" м²"));
  ui_->apertureArea->setText(format.Fixed(figures.aperture_area_m2, 3) + QStringLiteral(" м²"));
  ui_->rimAngle->setText(format.Degrees(figures.rim_angle_deg));
  ui_->focusAboveRim->setText(format.Millimetres(figures.focus_above_rim_mm));
  ui_->focalRatio->setText(format.Fixed(figures.focal_ratio, 3));
}

}  // namespace parcyl::workshop
