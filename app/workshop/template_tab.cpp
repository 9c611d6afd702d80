#include "template_tab.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <variant>

#include "guarded_action.h"
#include "parcyl/drawing/template_files.h"
#include "path_chooser.h"
#include "whole_file.h"
#include "ui_template_tab.h"
#include "workshop_format.h"
#include "workshop_texts.h"

namespace parcyl::workshop {
namespace {

// In the order of the paper box's entries.
constexpr drawing::Paper kPapers[] = {drawing::Paper::A4, drawing::Paper::A3, drawing::Paper::Letter,
                                      drawing::Paper::Legal};

QString OrientationName(const QPageLayout& layout) {
  return layout.orientation() == QPageLayout::Landscape ? QStringLiteral("альбомная")
                                                        : QStringLiteral("книжная");
}

}  // namespace

TemplateTab::TemplateTab(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TemplateTab>()) {
  ui_->setupUi(this);
  // Every page at once, small: the builder sees the overview and how the
  // rib falls on the tiles; the files and the printout are for reading.
  ui_->preview->setViewMode(QPrintPreviewWidget::AllPagesView);
  ui_->preview->setZoomMode(QPrintPreviewWidget::FitInView);

  QLabel* status = ui_->templateStatus;
  connect(ui_->paperCombo, &QComboBox::currentIndexChanged, this, Guarded(status, [this] { Rebuild(); }));
  connect(ui_->thicknessSpin, &QDoubleSpinBox::valueChanged, this, Guarded(status, [this] { Rebuild(); }));
  connect(ui_->ribDepthSpin, &QDoubleSpinBox::valueChanged, this, Guarded(status, [this] { Rebuild(); }));
  connect(ui_->preview, &QPrintPreviewWidget::paintRequested, this,
          Guarded(status, [this](QPrinter* printer) { PaintPreview(printer); }));
  connect(ui_->printButton, &QPushButton::clicked, this, Guarded(status, [this] { Print(); }));
  connect(ui_->savePdfButton, &QPushButton::clicked, this, Guarded(status, [this] { Save(FileKind::kPdf); }));
  connect(ui_->saveSvgButton, &QPushButton::clicked, this, Guarded(status, [this] { Save(FileKind::kSvg); }));
  connect(ui_->saveDxfButton, &QPushButton::clicked, this, Guarded(status, [this] { Save(FileKind::kDxf); }));
}

TemplateTab::~TemplateTab() = default;

void TemplateTab::ShowReflector(const design::ReflectorInputs& reflector) {
  reflector_ = reflector;
  Rebuild();
}

drawing::Paper TemplateTab::ChosenPaper() const {
  const int index = ui_->paperCombo->currentIndex();
  return index >= 0 && index < static_cast<int>(std::size(kPapers)) ? kPapers[index] : drawing::Paper::A4;
}

// The drawing is made once per change of the inputs; the preview, the
// printer and the files all draw this one description.
void TemplateTab::Rebuild() {
  if (!reflector_) return;
  drawing_.reset();
  bool printable = false;
  ui_->pagesLabel->clear();
  auto made = drawing::MakeRibDrawing({*reflector_, ui_->thicknessSpin->value(), ui_->ribDepthSpin->value()});
  if (const auto* problem = std::get_if<design::GeometryProblem>(&made)) {
    SetStatus(GeometryProblemText(*problem, WorkshopFormat()), true);
  } else {
    drawing_ = std::move(std::get<drawing::RibDrawing>(made));
    const auto plan = drawing::PlanTemplate(*drawing_, drawing::TemplatePageLayout(ChosenPaper()));
    if (const auto* pages = std::get_if<drawing::TooManyPages>(&plan)) {
      SetStatus(TooManyPagesText(*pages), true);
    } else {
      const auto& fits = std::get<drawing::TemplatePlan>(plan);
      printable = true;
      ui_->pagesLabel->setText(
          QStringLiteral("Страниц: %1 — обзорная и %2 × %3 листов в натуральную величину, ориентация %4. "
                         "Печатайте в масштабе 100 % и проверьте отрезок 100 мм на каждом листе.")
              .arg(fits.Pages())
              .arg(fits.rows)
              .arg(fits.columns)
              .arg(OrientationName(fits.layout)));
      SetStatus(QString(), false);
    }
  }
  // The single sheets (SVG, DXF) need only the drawing; the pages need a plan too.
  for (QPushButton* button : {ui_->printButton, ui_->savePdfButton, ui_->saveSvgButton, ui_->saveDxfButton}) {
    button->setEnabled(drawing_.has_value());
  }
  ui_->preview->setVisible(printable);
  if (printable) ui_->preview->updatePreview();
}

void TemplateTab::PaintPreview(QPrinter* printer) {
  if (!drawing_) return;
  printer->setPageLayout(drawing::TemplatePageLayout(ChosenPaper()));
  const auto plan = drawing::PlanTemplate(*drawing_, printer->pageLayout());
  if (const auto* fits = std::get_if<drawing::TemplatePlan>(&plan)) {
    drawing::PaintTemplate(*printer, *drawing_, *fits, WorkshopFormat().Locale());
  }
}

// The printer's own paper and margins: the tiles follow what it can print.
void TemplateTab::Print() {
  if (!drawing_) return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Печать шаблона ребра"));
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
          Guarded(ui_->templateStatus, [this](QPrinter* device) {
            const auto plan = drawing::PlanTemplate(*drawing_, device->pageLayout());
            if (const auto* pages = std::get_if<drawing::TooManyPages>(&plan)) {
              SetStatus(TooManyPagesText(*pages), true);
              return;
            }
            drawing::PaintTemplate(*device, *drawing_, std::get<drawing::TemplatePlan>(plan),
                                   WorkshopFormat().Locale());
          }));
  dialog.exec();
}

void TemplateTab::Save(FileKind kind) {
  if (!drawing_ || chooser_ == nullptr) return;
  const QString size = QString::number(reflector_->aperture_mm, 'f', 0);
  struct FileWords {
    QString caption, suggested, filter;
  };
  const FileWords words =
      kind == FileKind::kPdf
          ? FileWords{QStringLiteral("Сохранить шаблон в PDF"), QStringLiteral("rib-%1mm.pdf").arg(size),
                      QStringLiteral("PDF (*.pdf)")}
      : kind == FileKind::kSvg
          ? FileWords{QStringLiteral("Сохранить шаблон в SVG"), QStringLiteral("rib-%1mm.svg").arg(size),
                      QStringLiteral("SVG (*.svg)")}
          : FileWords{QStringLiteral("Сохранить шаблон в DXF"), QStringLiteral("rib-%1mm.dxf").arg(size),
                      QStringLiteral("DXF (*.dxf)")};
  const QString path = chooser_->ChooseSavePath(this, words.caption, words.suggested, words.filter);
  if (path.isEmpty()) return;

  const auto bytes = FileBytes(kind);
  std::optional<QString> failure;
  if (const auto* why_not = std::get_if<QString>(&bytes)) {
    failure = *why_not;
  } else {
    failure = SaveWholeFile(path, std::get<QByteArray>(bytes));
  }
  if (failure) {
    SetStatus(*failure, true);
  } else {
    SetStatus(QStringLiteral("Сохранено: %1").arg(path), false);
  }
}

std::variant<QByteArray, QString> TemplateTab::FileBytes(FileKind kind) const {
  const QLocale locale = WorkshopFormat().Locale();
  if (kind == FileKind::kSvg) return drawing::RibSvg(*drawing_, locale);
  if (kind == FileKind::kDxf) {
    auto dxf = drawing::RibDxf(*drawing_);
    if (const auto* failure = std::get_if<drawing::RenderFailure>(&dxf)) return RenderFailureText(*failure);
    return std::get<QByteArray>(std::move(dxf));
  }
  auto pdf = drawing::TemplatePdf(*drawing_, ChosenPaper(), locale);
  if (const auto* pages = std::get_if<drawing::TooManyPages>(&pdf)) return TooManyPagesText(*pages);
  if (const auto* failure = std::get_if<drawing::RenderFailure>(&pdf)) return RenderFailureText(*failure);
  return std::get<QByteArray>(std::move(pdf));
}

void TemplateTab::SetStatus(const QString& text, bool is_error) {
  ui_->templateStatus->setText(text);
  ui_->templateStatus->setStyleSheet(is_error ? QStringLiteral("color: #b00000;") : QString());
}

}  // namespace parcyl::workshop
