#include "fit_tab.h"

#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <variant>

#include "guarded_action.h"
#include "parcyl/design/input_ranges.h"
#include "parcyl/design/measured_data.h"
#include "parcyl/files/read_file.h"
#include "path_chooser.h"
#include "ui_fit_tab.h"
#include "workshop_chart.h"
#include "workshop_format.h"
#include "workshop_texts.h"

namespace parcyl::workshop {
namespace {

constexpr int kSpareRows = 3;  // empty rows kept below the last point

QString CellText(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item ? item->text().trimmed() : QString();
}

// A typed cell that is not a usable number, naming its row and column.
QString CellErrorText(const QTableWidget* table, design::MeasuredDataError error, int row, int column) {
  error.line = static_cast<std::size_t>(row + 1);
  const QTableWidgetItem* header = table->horizontalHeaderItem(column);
  error.column = (header ? header->text() : QString::number(column + 1)).toStdString();
  return MeasuredDataText(error, RowsAre::kTableRows, WorkshopFormat());
}

}  // namespace

FitTab::FitTab(QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::FitTab>()),
      deviations_(new QScatterSeries(this)),
      zero_line_(new QLineSeries(this)) {
  ui_->setupUi(this);
  ui_->pointsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

  QChart* chart = NewWorkshopChart(Qt::AlignBottom);
  deviations_->setName(QStringLiteral("Отклонение от параболы, мм"));
  deviations_->setMarkerSize(8);
  zero_line_->setName(QStringLiteral("Парабола"));
  chart->addSeries(zero_line_);
  chart->addSeries(deviations_);
  position_axis_ = NewWorkshopAxis(chart, QStringLiteral("u, мм"), QStringLiteral("%.0f"));
  deviation_axis_ = NewWorkshopAxis(chart, QStringLiteral("отклонение, мм"), QStringLiteral("%.1f"));
  chart->addAxis(position_axis_, Qt::AlignBottom);
  chart->addAxis(deviation_axis_, Qt::AlignLeft);
  for (QAbstractSeries* series : chart->series()) {
    series->attachAxis(position_axis_);
    series->attachAxis(deviation_axis_);
  }
  ShowChart(ui_->deviationPlot, chart);
  ui_->deviationPlot->setRenderHint(QPainter::Antialiasing);

  QLabel* status = ui_->fitStatus;
  connect(ui_->pointsTable, &QTableWidget::itemChanged, this, Guarded(status, [this] {
            if (!filling_) Refit();
          }));
  connect(ui_->openCsvButton, &QPushButton::clicked, this, Guarded(status, [this] { OpenCsv(); }));
  connect(ui_->pasteButton, &QPushButton::clicked, this, Guarded(status, [this] { Paste(); }));
  connect(ui_->clearButton, &QPushButton::clicked, this, Guarded(status, [this] { Clear(); }));
  Refit();
}

FitTab::~FitTab() = default;

void FitTab::ShowReflector(const design::ReflectorInputs& reflector) {
  reflector_ = reflector;
  Refit();
}

void FitTab::SetPoints(const std::vector<design::DepthPoint>& points) {
  const WorkshopFormat format;
  filling_ = true;
  ui_->pointsTable->clearContents();
  ui_->pointsTable->setRowCount(static_cast<int>(points.size()) + kSpareRows);
  for (int row = 0; row < static_cast<int>(points.size()); ++row) {
    const design::DepthPoint& point = points[static_cast<std::size_t>(row)];
    // Every digit the file gave: the fit works from the numbers, not their display.
    // A NaN is a cell left empty in a pasted row not yet finished.
    const auto text = [&format](double value) {
      return std::isnan(value) ? QString() : format.Locale().toString(value, 'g', 17);
    };
    ui_->pointsTable->setItem(row, 0, new QTableWidgetItem(text(point.position_mm)));
    ui_->pointsTable->setItem(row, 1, new QTableWidgetItem(text(point.depth_mm)));
  }
  filling_ = false;
  Refit();
}

void FitTab::Refit() {
  QTableWidget* table = ui_->pointsTable;
  // The table grows as the user types into its last rows.
  int last_used = -1;
  for (int row = 0; row < table->rowCount(); ++row) {
    if (!CellText(table, row, 0).isEmpty() || !CellText(table, row, 1).isEmpty()) last_used = row;
  }
  if (table->rowCount() < last_used + 1 + kSpareRows) table->setRowCount(last_used + 1 + kSpareRows);

  const WorkshopFormat format;
  std::vector<design::DepthPoint> points;
  std::vector<int> rows_of_points;  // the table row of each point, for the messages
  std::vector<int> unfinished;      // rows with one cell filled in: not yet points
  for (int row = 0; row <= last_used; ++row) {
    const QString position = CellText(table, row, 0);
    const QString depth = CellText(table, row, 1);
    if (position.isEmpty() && depth.isEmpty()) continue;
    if (position.isEmpty() || depth.isEmpty()) {
      unfinished.push_back(row + 1);
      continue;
    }
    const QByteArray u_text = position.toUtf8(), d_text = depth.toUtf8();
    const auto u = design::ReadMeasuredNumber(std::string_view(u_text.constData(), static_cast<std::size_t>(u_text.size())));
    const auto d = design::ReadMeasuredNumber(std::string_view(d_text.constData(), static_cast<std::size_t>(d_text.size())));
    for (const int column : {0, 1}) {
      if (const auto* error = std::get_if<design::MeasuredDataError>(column == 0 ? &u : &d)) {
        ShowError(CellErrorText(table, *error, row, column));
        return;
      }
    }
    points.push_back({std::get<double>(u), std::get<double>(d)});
    rows_of_points.push_back(row + 1);
  }
  if (points.empty()) {
    ShowError(QStringLiteral("Введите замеры: не меньше 4 точек."));
    return;
  }
  design::FitOptions options;
  if (reflector_) {
    options.frequency_mhz = reflector_->frequency_mhz;
    options.design_focal_length_mm = reflector_->focal_length_mm;
  }
  const auto fitted = design::FitReflector(points, options);
  if (const auto* error = std::get_if<design::FitError>(&fitted)) {
    design::FitError in_table = *error;
    if (error->row > 0 && error->row <= rows_of_points.size()) {
      in_table.row = static_cast<std::size_t>(rows_of_points[error->row - 1]);
    }
    ShowError(FitErrorText(in_table));
    return;
  }
  ShowFit(std::get<design::ReflectorFit>(fitted), points, rows_of_points);
  if (!unfinished.empty()) {
    QStringList numbers;
    for (const int row : unfinished) numbers << QString::number(row);
    ui_->fitStatus->setText(
        QStringLiteral("Не заполнены до конца и пока не учтены строки: %1.").arg(numbers.join(QStringLiteral(", "))));
    ui_->fitStatus->setStyleSheet(QString());
  }
}

void FitTab::ShowFit(const design::ReflectorFit& fit, const std::vector<design::DepthPoint>& points,
                     const std::vector<int>& rows_of_points) {
  const WorkshopFormat format;
  QStringList lines;
  lines
      << QStringLiteral("Фокусное расстояние по замерам F = %1").arg(format.Millimetres(fit.focal_length_mm));
  lines << QStringLiteral("Вершина: u₀ = %1 от края линейки, глубина %2")
               .arg(format.Millimetres(fit.vertex_position_mm), format.Millimetres(fit.vertex_depth_mm));
  lines << QStringLiteral("Отклонения от параболы: СКО %1, наибольшее %2 при u = %3 (строка %4)")
               .arg(format.Millimetres(fit.rms_deviation_mm), format.Millimetres(fit.largest_deviation_mm),
                    format.Millimetres(fit.largest_deviation_position_mm))
               .arg(rows_of_points[fit.largest_deviation_point]);
  if (fit.ruze_loss_db && reflector_) {
    lines << QStringLiteral("Потери усиления на %1 МГц по Рузе: %2 (СКО половины ошибки пути ε = %3)")
                 .arg(format.Value(reflector_->frequency_mhz),
                      format.Fixed(*fit.ruze_loss_db, 2) + QStringLiteral(" дБ"),
                      format.Millimetres(fit.half_path_rms_mm));
    if (!fit.ruze_rule_holds) {
      lines << QStringLiteral(
                   "Внимание: ε больше λ/10 = %1, и правило Рузе здесь уже не действует: настоящие потери "
                   "могут быть и другими. Поверхность надо исправлять.")
                   .arg(format.Millimetres(design::kRuzeLargestErrorInWavelengths *
                                           design::WavelengthMm(reflector_->frequency_mhz)));
    }
  }
  if (fit.focal_length_error_mm && reflector_) {
    const double shift = *fit.focal_length_error_mm;
    const QString direction =
        shift >= 0 ? QStringLiteral("дальше от вершины") : QStringLiteral("ближе к вершине");
    lines << QStringLiteral(
                 "Облучатель: фокальная линия на %1 над найденной вершиной — на %2 %3, "
                 "чем по расчету (F = %4)")
                 .arg(format.Millimetres(fit.focal_length_mm), format.Millimetres(std::abs(shift)), direction,
                      format.Millimetres(reflector_->focal_length_mm));
  }
  ui_->fitResults->setText(lines.join(u'\n'));
  ui_->fitStatus->clear();

  QList<QPointF> marks;
  double lowest_u = points.front().position_mm, highest_u = lowest_u, largest = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    marks.append({points[i].position_mm, fit.residuals_mm[i]});
    lowest_u = std::min(lowest_u, points[i].position_mm);
    highest_u = std::max(highest_u, points[i].position_mm);
    largest = std::max(largest, std::abs(fit.residuals_mm[i]));
  }
  deviations_->replace(marks);
  zero_line_->replace({{lowest_u, 0}, {highest_u, 0}});
  const double margin = 0.05 * (highest_u - lowest_u);
  position_axis_->setRange(lowest_u - margin, highest_u + margin);
  position_axis_->applyNiceNumbers();
  const double span = std::max(0.1, 1.2 * largest);
  deviation_axis_->setRange(-span, span);
  deviation_axis_->applyNiceNumbers();
}

void FitTab::ShowError(const QString& text) {
  ui_->fitResults->clear();
  deviations_->clear();
  zero_line_->clear();
  // An empty plot over the straightedge, ready for the points.
  position_axis_->setRange(0, reflector_ ? reflector_->aperture_mm : 1000);
  deviation_axis_->setRange(-1, 1);
  ui_->fitStatus->setText(text);
  ui_->fitStatus->setStyleSheet(QStringLiteral("color: #b00000;"));
}

void FitTab::OpenCsv() {
  if (chooser_ == nullptr) return;
  const QString path = chooser_->ChooseOpenPath(this, QStringLiteral("Открыть замеры"),
                                                QStringLiteral("CSV (*.csv);;Все файлы (*)"));
  if (path.isEmpty()) return;
  const auto read = files::ReadWholeFile(QFile::encodeName(path).toStdString(), design::kMaxMeasuredBytes);
  if (const auto* failure = std::get_if<files::ReadFailure>(&read)) {
    ShowError(ReadFailureText(path, *failure));
    return;
  }
  ReadPoints(std::get<std::string>(read), RowsAre::kFileLines, design::EmptyCells::kRefused);
}

// Pasted text is read as a file is (cells copied from a spreadsheet come
// with tabs between them, an export with ';' or ','), except that an empty
// cell is part of a row not yet finished.
void FitTab::Paste() {
  const QByteArray bytes = QApplication::clipboard()->text().toUtf8();
  ReadPoints(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), RowsAre::kPastedLines,
             design::EmptyCells::kRowNotFinished);
}

void FitTab::ReadPoints(std::string_view text, RowsAre rows, design::EmptyCells empty_cells) {
  const auto read = design::ReadDepthPoints(text, empty_cells);
  if (const auto* error = std::get_if<design::MeasuredDataError>(&read)) {
    ShowError(MeasuredDataText(*error, rows, WorkshopFormat()));
    return;
  }
  const auto& points = std::get<std::vector<design::DepthPoint>>(read);
  if (points.size() > design::kMaxTablePoints) {
    ShowError(QStringLiteral("Точек %1, а в таблицу помещается не больше %2: столько замеров обработает "
                             "parcyl-calc fit.")
                  .arg(WorkshopFormat().Value(static_cast<double>(points.size())),
                       WorkshopFormat().Value(static_cast<double>(design::kMaxTablePoints))));
    return;
  }
  SetPoints(points);
}

void FitTab::Clear() {
  filling_ = true;
  ui_->pointsTable->clearContents();
  ui_->pointsTable->setRowCount(10);
  filling_ = false;
  Refit();
}

}  // namespace parcyl::workshop
