/*
 * Shows, prints and saves the rib template of a design document. The paper box and the two spin
 * boxes send RibSettings to the document through EditRib. The document answers with InputsChanged,
 * which puts its settings back into the widgets with their signals blocked, and with PartChanged
 * for the template, which ShowTemplate turns into a page summary, a status line and enabled
 * buttons. The preview, the print dialog and each save button all draw the one RibDrawing that
 * Drawing() returns. Saves run as jobs through saving_, whose SavedFile comes back as the status
 * line.
 */
#include "template_tab.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalBlocker>
#include <algorithm>
#include <iterator>
#include <variant>

#include "guarded_action.h"
#include "parcyl/drawing/template_files.h"
#include "path_chooser.h"
#include "whole_file.h"
#include "ui_template_tab.h"
#include "workshop_settings.h"
#include "workshop_format.h"
#include "workshop_texts.h"

namespace parcyl::workshop {
namespace {

// In the order of the paper box's entries.
constexpr drawing::Paper kPapers[] = {drawing::Paper::A4, drawing::Paper::A3, drawing::Paper::Letter,
                                      drawing::Paper::Legal};

// Only Landscape is named as such; every other orientation reads as portrait.
QString OrientationName(const QPageLayout& layout) {
  return layout.orientation() == QPageLayout::Landscape ? QStringLiteral("альбомная")
                                                        : QStringLiteral("книжная");
}

}  // namespace

// saving_ gets the callback for each finished save: the SavedFile becomes the status text, shown
// as an error when it holds a failure.
TemplateTab::TemplateTab(QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::TemplateTab>()),
      saving_(this, [this](SavedFile&& saved) { SetStatus(SavedFileText(saved), saved.failure.has_value()); }) {
  ui_->setupUi(this);
  // Every page at once, small: the builder sees the overview and how the
  // rib falls on the tiles; the files and the printout are for reading.
  ui_->preview->setViewMode(QPrintPreviewWidget::AllPagesView);
  ui_->preview->setZoomMode(QPrintPreviewWidget::FitInView);

  QLabel* status = ui_->templateStatus;
  // Each of the three controls goes through EditRib, which reads all three widgets, so any one
  // change sends the whole RibSettings.
  connect(ui_->paperCombo, &QComboBox::currentIndexChanged, this, Guarded(status, [this] { EditRib(); }));
  connect(ui_->thicknessSpin, &QDoubleSpinBox::valueChanged, this, Guarded(status, [this] { EditRib(); }));
  connect(ui_->ribDepthSpin, &QDoubleSpinBox::valueChanged, this, Guarded(status, [this] { EditRib(); }));
  // The preview asks for its pages itself; PaintPreview draws them on the chosen paper.
  connect(ui_->preview, &QPrintPreviewWidget::paintRequested, this,
          Guarded(status, [this](QPrinter* printer) { PaintPreview(printer); }));
  connect(ui_->printButton, &QPushButton::clicked, this, Guarded(status, [this] { Print(); }));
  // Called after setupUi, because the buttons are added to templateButtonsLayout from the form.
  AddSaveButtons();
}

TemplateTab::~TemplateTab() = default;

void TemplateTab::SetDocument(project::DesignDocument& document) {
  document_ = &document;
  // The settings as the document holds them: now, after an undo, and as opened.
  const auto show_settings = [this] {
    const project::RibSettings& rib = document_->Inputs().rib;
    const QSignalBlocker quiet_paper(ui_->paperCombo);
    const QSignalBlocker quiet_thickness(ui_->thicknessSpin);
    const QSignalBlocker quiet_depth(ui_->ribDepthSpin);
    ui_->thicknessSpin->setValue(rib.thickness_mm);
    ui_->ribDepthSpin->setValue(rib.rib_depth_mm);
    // The index is the paper's position in kPapers. A paper missing from kPapers gives
    // std::size(kPapers), one past the last entry.
    ui_->paperCombo->setCurrentIndex(static_cast<int>(std::find(std::begin(kPapers), std::end(kPapers), rib.paper) -
                                                      std::begin(kPapers)));
  };
  // Run once here so the widgets show the document's settings before any signal arrives.
  show_settings();
  connect(&document, &project::DesignDocument::InputsChanged, this, show_settings);
  connect(&document, &project::DesignDocument::PartChanged, this,
          Guarded(ui_->templateStatus, [this](project::Part part) {
            if (part == project::Part::kTemplate) ShowTemplate();
          }));
  connect(&document, &project::DesignDocument::BusyChanged, this, [this](project::Part part, bool busy) {
    // The preview is disabled while the document is busy with the template part and enabled again
    // when that ends.
    if (part == project::Part::kTemplate) ui_->preview->setEnabled(!busy);
  });
}

drawing::Paper TemplateTab::ChosenPaper() const {
  const int index = ui_->paperCombo->currentIndex();
  // An empty box (index -1) or an index beyond kPapers falls back to A4.
  return index >= 0 && index < static_cast<int>(std::size(kPapers)) ? kPapers[index] : drawing::Paper::A4;
}

void TemplateTab::EditRib() {
  if (document_ == nullptr) return;
  // The order is thickness, rib depth, paper.
  const project::RibSettings rib{ui_->thicknessSpin->value(), ui_->ribDepthSpin->value(), ChosenPaper()};
  // The builder's paper and sheet: the next new design starts with them.
  WorkshopSettings().RememberRib(rib);
  // The settings are remembered first and then sent to the document.
  document_->SetRib(rib);
}

const drawing::RibDrawing* TemplateTab::Drawing() const {
  // Null when there is no document, no template result yet, or a Problem result; otherwise the
  // address of the drawing inside the document's layout.
  if (document_ == nullptr || !document_->TemplateResult()) return nullptr;
  const auto* layout = std::get_if<project::TemplateLayout>(&*document_->TemplateResult());
  return layout ? &layout->drawing : nullptr;
}

// The drawing and its page plan come from the document; the preview, the
// printer and the files all draw this one description.
void TemplateTab::ShowTemplate() {
  // Only a layout whose plan is a TemplatePlan is printable; a Problem or TooManyPages leaves the
  // preview hidden.
  bool printable = false;
  ui_->pagesLabel->clear();
  const auto& result = *document_->TemplateResult();
  if (const auto* problem = std::get_if<project::Problem>(&result)) {
    SetStatus(ProblemText(*problem, WorkshopFormat()), true);
  } else {
    const auto& layout = std::get<project::TemplateLayout>(result);
    // A layout can hold a drawing whose plan is TooManyPages. The preview then stays hidden, but
    // the print and save buttons are enabled because Drawing() is not null.
    if (const auto* pages = std::get_if<drawing::TooManyPages>(&layout.plan)) {
      SetStatus(TooManyPagesText(*pages), true);
    } else {
      const auto& fits = std::get<drawing::TemplatePlan>(layout.plan);
      printable = true;
      // The page count comes from the plan's Pages(); the text names one overview page beside the
      // rows × columns tiles at full size.
      ui_->pagesLabel->setText(
          QStringLiteral("Страниц: %1 — обзорная и %2 × %3 листов в натуральную величину, ориентация %4. "
                         "Печатайте в масштабе 100 % и проверьте отрезок 100 мм на каждом листе.")
              .arg(fits.Pages())
              .arg(fits.rows)
              .arg(fits.columns)
              .arg(OrientationName(fits.layout)));
      // A plan that fits clears any earlier error from the status line.
      SetStatus(QString(), false);
    }
  }
  // The single sheets (SVG, DXF) need only the drawing; the pages need a plan too.
  ui_->printButton->setEnabled(Drawing() != nullptr);
  for (QPushButton* button : save_buttons_) button->setEnabled(Drawing() != nullptr);
  ui_->preview->setVisible(printable);
  // updatePreview makes the preview emit paintRequested, which PaintPreview answers.
  if (printable) ui_->preview->updatePreview();
}

void TemplateTab::PaintPreview(QPrinter* printer) {
  const drawing::RibDrawing* rib = Drawing();
  if (rib == nullptr) return;
  // The preview always takes the template page layout of the chosen paper and plans against it. If
  // that plan does not fit, nothing is painted.
  printer->setPageLayout(drawing::TemplatePageLayout(ChosenPaper()));
  const auto plan = drawing::PlanTemplate(*rib, printer->pageLayout());
  if (const auto* fits = std::get_if<drawing::TemplatePlan>(&plan)) {
    drawing::PaintTemplate(*printer, *rib, *fits, WorkshopFormat().Locale());
  }
}

// The printer's own paper and margins: the tiles follow what it can print.
void TemplateTab::Print() {
  if (Drawing() == nullptr) return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Печать шаблона ребра"));
  // The dialog can switch the printer to other paper, so each paint plans again from the device's
  // own page layout. That can give TooManyPages even when the tab's paper fit; the status line
  // then says so and nothing is painted.
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
          Guarded(ui_->templateStatus, [this](QPrinter* device) {
            const drawing::RibDrawing* rib = Drawing();
            if (rib == nullptr) return;
            const auto plan = drawing::PlanTemplate(*rib, device->pageLayout());
            if (const auto* pages = std::get_if<drawing::TooManyPages>(&plan)) {
              SetStatus(TooManyPagesText(*pages), true);
              return;
            }
            drawing::PaintTemplate(*device, *rib, std::get<drawing::TemplatePlan>(plan),
                                   WorkshopFormat().Locale());
          }));
  // exec returns only when the dialog closes, so the printer on this stack serves every paint
  // request the dialog makes.
  dialog.exec();
}

void TemplateTab::AddSaveButtons() {
  for (const drawing::ExportFormatEntry& format : drawing::kExportFormats) {
    // The table's names are taken by their size, as Latin-1 text.
    const QString name = QString::fromLatin1(format.name.data(), static_cast<qsizetype>(format.name.size()));
    auto* button = new QPushButton(QStringLiteral("Сохранить %1…").arg(name.toUpper()), this);
    // savePdfButton, saveSvgButton, saveDxfButton: names for tests and accessibility.
    button->setObjectName(QStringLiteral("save%1Button").arg(name.left(1).toUpper() + name.mid(1)));
    ui_->templateButtonsLayout->addWidget(button);
    // format refers to the entry of drawing::kExportFormats that this loop walks.
    connect(button, &QPushButton::clicked, this, Guarded(ui_->templateStatus, [this, &format] { Save(format); }));
    save_buttons_.push_back(button);
  }
}

void TemplateTab::Save(const drawing::ExportFormatEntry& format) {
  // With no drawing or no path chooser nothing is saved and the status line is left as it was.
  if (Drawing() == nullptr || chooser_ == nullptr) return;
  // The aperture is rounded to whole millimetres for the suggested name. For example, 1000 mm and
  // the extension svg give "rib-1000mm.svg".
  const QString size = QString::number(document_->Inputs().run.aperture_mm, 'f', 0);
  const QString name = QString::fromLatin1(format.name.data(), static_cast<qsizetype>(format.name.size())).toUpper();
  const QString extension =
      QString::fromLatin1(format.extension.data(), static_cast<qsizetype>(format.extension.size()));
  const QString path = chooser_->ChooseSavePath(this, QStringLiteral("Сохранить шаблон в %1").arg(name),
                                                QStringLiteral("rib-%1mm.%2").arg(size, extension),
                                                QStringLiteral("%1 (*.%2)").arg(name, extension));
  // An empty path saves nothing and leaves the status line as it was.
  if (path.isEmpty()) return;

  // A file of hundreds of pages takes a while: it is made and written on a
  // job thread, and the status says so meanwhile.
  SetStatus(QStringLiteral("Сохраняется: %1…").arg(path), false);
  saving_.Start(
      [&format, path, rib = *Drawing(), paper = ChosenPaper(), locale = WorkshopFormat().Locale()](std::stop_token) {
        const auto bytes = FileBytes(format, rib, paper, locale);
        if (const auto* why_not = std::get_if<QString>(&bytes)) return SavedFile{path, *why_not};
        return SavedFile{path, SaveWholeFile(path, std::get<QByteArray>(bytes))};
      },
      SavedFile{path, NoMemoryToSaveText(path)});
}

std::variant<QByteArray, QString> TemplateTab::FileBytes(const drawing::ExportFormatEntry& format,
                                                         const drawing::RibDrawing& rib, drawing::Paper paper,
                                                         const QLocale& locale) {
  // make gives the bytes, a TooManyPages or a RenderFailure. Either failure becomes the window's
  // words, and the job then writes no file.
  auto bytes = format.make(rib, paper, locale);
  if (const auto* pages = std::get_if<drawing::TooManyPages>(&bytes)) return TooManyPagesText(*pages);
  if (const auto* failure = std::get_if<drawing::RenderFailure>(&bytes)) return RenderFailureText(*failure);
  return std::get<QByteArray>(std::move(bytes));
}

void TemplateTab::SetStatus(const QString& text, bool is_error) {
  ui_->templateStatus->setText(text);
  // An error is shown in dark red; any other text clears the style sheet.
  ui_->templateStatus->setStyleSheet(is_error ? QStringLiteral("color: #b00000;") : QString());
}

}  // namespace parcyl::workshop
