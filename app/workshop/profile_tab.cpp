/*
 * Shows the document's profile as a table model and a chart, and offers the table on the clipboard
 * or as a CSV file written in the background. SetDocument wires the document's signals: a profile
 * change refills the table through ShowRows, and a reflector change redraws the chart through
 * PlotProfile. The step spin box writes back through SetProfileStep, with its signals blocked
 * while the document's step is shown. The CSV path comes from the PathChooser given to
 * SetPathChooser; without one, or before SetDocument, SaveCsv returns at once. Every outcome is
 * reported in the status label, in red for errors.
 */
#include "profile_tab.h"

#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QHeaderView>
#include <QLineSeries>
#include <QScatterSeries>
#include <QSignalBlocker>
#include <QValueAxis>
#include <algorithm>
#include <string>
#include <variant>

#include "guarded_action.h"
#include "path_chooser.h"
#include "profile_table_model.h"
#include "ui_profile_tab.h"
#include "whole_file.h"
#include "workshop_chart.h"
#include "workshop_format.h"
#include "workshop_texts.h"

namespace parcyl::workshop {
namespace {

// Enough points that the curve looks smooth at any window size.
constexpr int kPlotPoints = 200;

}  // namespace

// The saving_ callback turns each finished save into the status line, in red when the save carries
// a failure.
ProfileTab::ProfileTab(QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::ProfileTab>()),
      model_(new ProfileTableModel(this)),
      saving_(this, [this](SavedFile&& saved) { SetStatus(SavedFileText(saved), saved.failure.has_value()); }) {
  ui_->setupUi(this);
  ui_->profileTable->setModel(model_);
  ui_->profileTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Each row is one line of text plus 6 pixels tall, so a long table fits many rows on screen.
  ui_->profileTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  ui_->profilePlot->setRenderHint(QPainter::Antialiasing);
  // Extra space is split three parts to the splitter's first pane and two to its second.
  ui_->profileSplitter->setStretchFactor(0, 3);
  ui_->profileSplitter->setStretchFactor(1, 2);

  QLabel* status = ui_->profileStatus;
  // Before SetDocument there is no document, so a step change goes nowhere.
  connect(ui_->stepSpin, &QDoubleSpinBox::valueChanged, this, Guarded(status, [this](double step) {
            if (document_ != nullptr) document_->SetProfileStep(step);
          }));
  connect(ui_->copyButton, &QPushButton::clicked, this, Guarded(status, [this] { CopyTable(); }));
  connect(ui_->saveCsvButton, &QPushButton::clicked, this, Guarded(status, [this] { SaveCsv(); }));
}

ProfileTab::~ProfileTab() = default;

void ProfileTab::SetDocument(project::DesignDocument& document) {
  document_ = &document;
  // The step as the document holds it: now, after an undo, and as opened.
  const auto show_step = [this] {
    // Blocked so that showing the document's step does not call SetProfileStep back with the same
    // value.
    const QSignalBlocker quiet(ui_->stepSpin);
    ui_->stepSpin->setValue(document_->Inputs().profile_step_mm);
  };
  show_step();
  connect(&document, &project::DesignDocument::InputsChanged, this, show_step);
  connect(&document, &project::DesignDocument::PartChanged, this,
          Guarded(ui_->profileStatus, [this](project::Part part) {
            if (part == project::Part::kProfile) ShowRows();
            if (part == project::Part::kReflector) PlotProfile();
          }));
  // The last table stays, greyed, until the new one arrives.
  connect(&document, &project::DesignDocument::BusyChanged, this, [this](project::Part part, bool busy) {
    if (part == project::Part::kProfile) ui_->profileTable->setEnabled(!busy);
  });
}

void ProfileTab::ShowRows() {
  // An empty optional leaves the table, the status and the buttons as they are.
  const auto& result = document_->ProfileResult();
  if (!result) return;
  // A problem empties the table and shows why in red; rows replace the table and clear the status.
  if (const auto* problem = std::get_if<project::Problem>(&*result)) {
    model_->SetRows({});
    SetStatus(ProblemText(*problem, WorkshopFormat()), true);
  } else {
    model_->SetRows(std::get<std::vector<design::ProfileRow>>(*result));
    SetStatus(QString(), false);
  }
  // Copy and save are enabled only when there is at least one row, so an empty or failed table is
  // never copied or saved.
  const bool has_rows = model_->rowCount() > 0;
  ui_->copyButton->setEnabled(has_rows);
  ui_->saveCsvButton->setEnabled(has_rows);
}

// The cross-section as a builder draws it: across the aperture to the right,
// the depth upwards from the vertex, the focus on the axis.
void ProfileTab::PlotProfile() {
  const WorkshopFormat format;
  const auto& result = document_->ReflectorResult();
  // An absent or failed reflector gets an empty chart, so an outdated curve is never left on
  // screen.
  const auto* reflector = result ? std::get_if<project::Reflector>(&*result) : nullptr;
  if (reflector == nullptr) {
    ShowChart(ui_->profilePlot, NewWorkshopChart(Qt::AlignRight));
    return;
  }
  const double half = reflector->inputs.aperture_mm / 2;
  const double focal = reflector->inputs.focal_length_mm;
  const double depth_mm = reflector->inputs.depth_mm;

  QChart* chart = NewWorkshopChart(Qt::AlignRight);
  auto* curve = new QLineSeries(chart);
  curve->setName(QStringLiteral("Профиль"));
  // kPlotPoints + 1 points from −D/2 to D/2, both ends included; for D = 1000 that is one point
  // every 5 mm.
  for (int i = 0; i <= kPlotPoints; ++i) {
    const double y = -half + 2 * half * i / kPlotPoints;
    curve->append(y, design::ProfileDepth(focal, y));
  }
  auto* rim_line = new QLineSeries(chart);
  rim_line->setName(QStringLiteral("Линия краев, H = %1").arg(format.Millimetres(depth_mm)));
  // A horizontal line at depth H spanning the full aperture, dashed to set it apart from the
  // curve.
  rim_line->append(-half, depth_mm);
  rim_line->append(half, depth_mm);
  QPen dashed = rim_line->pen();
  dashed.setStyle(Qt::DashLine);
  rim_line->setPen(dashed);
  auto* focus = new QScatterSeries(chart);
  focus->setName(QStringLiteral("Фокус, F = %1").arg(format.Millimetres(focal)));
  focus->setMarkerSize(10);
  // The focus sits on the axis at height F above the vertex.
  focus->append(0, focal);

  chart->addSeries(curve);
  chart->addSeries(rim_line);
  chart->addSeries(focus);
  QValueAxis* across = NewWorkshopAxis(chart, QStringLiteral("y, мм"), QStringLiteral("%.0f"));
  across->setRange(-half, half);
  QValueAxis* depth = NewWorkshopAxis(chart, QStringLiteral("от вершины, мм"), QStringLiteral("%.0f"));
  // The depth axis reaches 10% past the larger of F and H, so both the focus and the rim line fit;
  // for F = 363.64 it ends at 400, and applyNiceNumbers may then widen it to round tick values.
  depth->setRange(0, 1.1 * std::max(focal, depth_mm));
  depth->applyNiceNumbers();
  chart->addAxis(across, Qt::AlignBottom);
  chart->addAxis(depth, Qt::AlignLeft);
  // Every series, the focus marker included, is attached to both axes.
  for (QAbstractSeries* series : chart->series()) {
    series->attachAxis(across);
    series->attachAxis(depth);
  }

  ShowChart(ui_->profilePlot, chart);
}

void ProfileTab::CopyTable() {
  QApplication::clipboard()->setText(model_->TabSeparatedText());
  SetStatus(QStringLiteral("Таблица скопирована: %1 строк.").arg(model_->rowCount()), false);
}

void ProfileTab::SaveCsv() {
  if (chooser_ == nullptr || document_ == nullptr) return;
  // The suggested name carries the aperture rounded to whole millimetres: 1000 gives
  // "profile-1000mm.csv".
  const QString suggested =
      QStringLiteral("profile-%1mm.csv").arg(document_->Inputs().run.aperture_mm, 0, 'f', 0);
  const QString path = chooser_->ChooseSavePath(this, QStringLiteral("Сохранить таблицу профиля"), suggested,
                                                QStringLiteral("CSV (*.csv)"));
  // An empty path means the user cancelled: nothing is saved and the status is unchanged.
  if (path.isEmpty()) return;
  SetStatus(QStringLiteral("Сохраняется: %1…").arg(path), false);
  saving_.Start(
      [path, rows = model_->Rows()](std::stop_token) {
        std::string csv;
        design::AppendProfileCsv(csv, rows);
        return SavedFile{path, SaveWholeFile(path, QByteArray::fromStdString(csv))};
      },
      SavedFile{path, NoMemoryToSaveText(path)});
}

void ProfileTab::SetStatus(const QString& text, bool is_error) {
  ui_->profileStatus->setText(text);
  // The empty style sheet removes the red of an earlier error.
  ui_->profileStatus->setStyleSheet(is_error ? QStringLiteral("color: #b00000;") : QString());
}

}  // namespace parcyl::workshop
