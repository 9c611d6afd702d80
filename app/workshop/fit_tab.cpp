/*
 * Runs the tab that checks a built reflector against its measured depths. Points arrive in three
 * ways: typed into the table model, pasted, or read from a CSV file. A paste or a file is parsed
 * on a pool thread by reading_, whose result goes to ShowRead and then SetRows, while a typed edit
 * goes through TableEdited. Each path hands the document a new shared points vector and keeps
 * rows_of_points_, so the fit's point numbers can be shown as table rows. The document's
 * PartChanged signal brings ShowFit, which writes the result lines, lists unfinished rows and has
 * plotting_ build the plot data off the interface thread; ShowError alone empties the plot and
 * turns the status red.
 */
#include "fit_tab.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <algorithm>
#include <cmath>
#include <variant>

#include "guarded_action.h"
#include "parcyl/design/input_ranges.h"
#include "parcyl/design/tolerance.h"
#include "path_chooser.h"
#include "ui_fit_tab.h"
#include "workshop_format.h"

namespace parcyl::workshop {

FitTab::FitTab(QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::FitTab>()),
      model_(new MeasuredPointsModel(this)),
      reading_(this, [this](ReadText&& text) { ShowRead(std::move(text)); }),
      plotting_(this, [this](PlotData&& dots) {
        // Graph 0 is the deviation dots and graph 1 the zero line, in the order the constructor
        // adds them below.
        ui_->deviationPlot->graph(0)->setData(dots);
        ui_->deviationPlot->replot(QCustomPlot::rpQueuedReplot);
      }) {
  ui_->setupUi(this);
  ui_->pointsTable->setModel(model_);
  ui_->pointsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Rows of one height: the view then lays out 10^6 rows without asking each.
  ui_->pointsTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ui_->pointsTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

  // The deviations: a graph of dots, which QCustomPlot thins to what the
  // pixels can show, so that 10^6 points draw as fast as a thousand.
  QCustomPlot* plot = ui_->deviationPlot;
  QCPGraph* dots = plot->addGraph();
  dots->setName(QStringLiteral("Отклонение от параболы, мм"));
  dots->setLineStyle(QCPGraph::lsNone);
  dots->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 5));
  dots->setAdaptiveSampling(true);
  // Graph 1 is the parabola itself, drawn in ShowFit as the line of zero deviation across the
  // measured span.
  QCPGraph* zero = plot->addGraph();
  zero->setName(QStringLiteral("Парабола"));
  zero->setPen(QPen(Qt::darkGray));
  plot->xAxis->setLabel(QStringLiteral("u, мм"));
  plot->yAxis->setLabel(QStringLiteral("отклонение, мм"));
  plot->legend->setVisible(true);
  // Inset element 0 is the legend, which goes to the lower right corner of the plot.
  plot->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignBottom | Qt::AlignRight);

  QLabel* status = ui_->fitStatus;
  // Each handler runs guarded, so an exception such as running out of memory on a huge table ends
  // up as words in fitStatus instead of unwinding through Qt.
  connect(model_, &MeasuredPointsModel::PointsEdited, this, Guarded(status, [this] { TableEdited(); }));
  connect(ui_->openCsvButton, &QPushButton::clicked, this, Guarded(status, [this] { OpenCsv(); }));
  connect(ui_->pasteButton, &QPushButton::clicked, this, Guarded(status, [this] { Paste(); }));
  connect(ui_->clearButton, &QPushButton::clicked, this, Guarded(status, [this] { Clear(); }));
}

FitTab::~FitTab() = default;

void FitTab::SetDocument(project::DesignDocument& document) {
  document_ = &document;
  connect(&document, &project::DesignDocument::PartChanged, this,
          Guarded(ui_->fitStatus, [this](project::Part part) {
            // Only a change of the fit part redraws the result; changes to other parts are ignored
            // here.
            if (part == project::Part::kFit) ShowFit();
          }));
  connect(&document, &project::DesignDocument::BusyChanged, this, [this](project::Part part, bool busy) {
    // The plot is greyed out while the fit is being computed and enabled again when it is done.
    if (part == project::Part::kFit) ui_->deviationPlot->setEnabled(!busy);
  });
  // Points the document got from elsewhere (a file, an undo) fill the table.
  connect(&document, &project::DesignDocument::InputsChanged, this, Guarded(ui_->fitStatus, [this] {
            // When the document's points are the very ones this tab last gave it, the table
            // already shows them; refilling it would throw away unfinished rows and unreadable
            // cells that the document never saw.
            if (document_->Inputs().points == shown_points_) return;
            shown_points_ = document_->Inputs().points;
            model_->SetPoints(*shown_points_);
            // Points from elsewhere fill the table densely, so point i sits in table row i + 1.
            rows_of_points_.resize(shown_points_->size());
            for (std::size_t i = 0; i < rows_of_points_.size(); ++i) rows_of_points_[i] = static_cast<int>(i) + 1;
            unfinished_rows_.clear();
            table_error_.clear();
          }));
  // The start-up prompt stays until a fit result arrives.
  ShowError(QStringLiteral("Введите замеры: не меньше 4 точек."));
}

void FitTab::SetRows(std::vector<design::DepthPoint> points, MeasuredPointsModel::Rows rows, bool has_gaps) {
  // Rows from a read that finishes before a document is set are dropped, and the table stays as it
  // was.
  if (document_ == nullptr) return;
  model_->SetRows(std::move(rows));
  // Pasted rows with an empty cell (NaN) are rows not yet finished: the
  // table, read again, says which, and gives the others to the document.
  if (has_gaps) {
    TableEdited();
    return;
  }
  // With no gaps every row is a point, so the mapping is the identity: point 3 is row 3.
  rows_of_points_.resize(points.size());
  for (std::size_t i = 0; i < rows_of_points_.size(); ++i) rows_of_points_[i] = static_cast<int>(i) + 1;
  unfinished_rows_.clear();
  table_error_.clear();
  // Each call makes a new shared vector, and this is what InputsChanged compares against to tell
  // this tab's own points from points that came from elsewhere.
  shown_points_ = std::make_shared<const std::vector<design::DepthPoint>>(std::move(points));
  document_->SetPoints(shown_points_);
}

// The table read again after an edit: its points go to the document; a
// cell that is no number stops the fit until it is put right.
void FitTab::TableEdited() {
  if (document_ == nullptr) return;
  MeasuredPointsModel::Reading reading = model_->Read();
  rows_of_points_ = std::move(reading.rows_of_points);
  unfinished_rows_ = std::move(reading.unfinished_rows);
  // Only the first unreadable cell is put into words, with row numbers counted as the table shows
  // them.
  table_error_ = reading.unreadable
                     ? MeasuredDataText(reading.unreadable->second, RowsAre::kTableRows, WorkshopFormat())
                     : QString();
  shown_points_ = std::make_shared<const std::vector<design::DepthPoint>>(std::move(reading.points));
  // The points go to the document even when a cell is unreadable, but ShowFit puts table_error_
  // before any result.
  document_->SetPoints(shown_points_);
  // The same points (a row begun, not finished): no new fit comes, and the
  // rows below the result are said now.
  if (!document_->PartBusy(project::Part::kFit)) ShowFit();
}

void FitTab::ShowFit() {
  // A table error takes precedence over whatever result the document still holds.
  if (!table_error_.isEmpty()) {
    ShowError(table_error_);
    return;
  }
  const auto& result = document_->FitResult();
  // When the document holds no result yet, the screen is left as it is.
  if (!result) return;
  const WorkshopFormat format;
  if (const auto* problem = std::get_if<project::Problem>(&*result)) {
    if (const auto* error = std::get_if<design::FitError>(problem)) {
      // The fit names the n-th point; the user sees the table's rows.
      design::FitError in_table = *error;
      // FitError::row counts points from 1, and rows_of_points_ maps it to the table. For example,
      // if rows 1 and 3 hold points and row 2 is unfinished, rows_of_points_ is {1, 3}, so an
      // error at point 2 is shown as row 3; row 0 or a row past the list is kept as it came.
      if (error->row > 0 && error->row <= rows_of_points_.size()) {
        in_table.row = static_cast<std::size_t>(rows_of_points_[error->row - 1]);
      }
      ShowError(FitErrorText(in_table));
    } else {
      ShowError(ProblemText(*problem, format));
    }
    return;
  }
  const project::FittedPoints& fitted = std::get<project::FittedPoints>(*result);
  const design::ReflectorFit& fit = fitted.fit;
  // The design's reflector supplies the frequency and the F that the measurements are compared
  // against.
  const design::ReflectorInputs design_reflector = project::ChosenReflector(document_->Inputs());
  QStringList lines;
  lines
      << QStringLiteral("Фокусное расстояние по замерам F = %1").arg(format.Millimetres(fit.focal_length_mm));
  lines << QStringLiteral("Вершина: u₀ = %1 от края линейки, глубина %2")
               .arg(format.Millimetres(fit.vertex_position_mm), format.Millimetres(fit.vertex_depth_mm));
  // largest_deviation_point is a 0-based point index, hence the + 1 when it cannot be mapped to a
  // table row.
  const int largest_row = fit.largest_deviation_point < rows_of_points_.size()
                              ? rows_of_points_[fit.largest_deviation_point]
                              : static_cast<int>(fit.largest_deviation_point) + 1;
  lines << QStringLiteral("Отклонения от параболы: СКО %1, наибольшее %2 при u = %3 (строка %4)")
               .arg(format.Millimetres(fit.rms_deviation_mm), format.Millimetres(fit.largest_deviation_mm),
                    format.Millimetres(fit.largest_deviation_position_mm))
               .arg(largest_row);
  if (fit.ruze_loss_db) {
    lines << QStringLiteral("Потери усиления на %1 МГц по Рузе: %2 (СКО половины ошибки пути ε = %3)")
                 .arg(format.Value(design_reflector.frequency_mhz),
                      format.Fixed(*fit.ruze_loss_db, 2) + QStringLiteral(" дБ"),
                      format.Millimetres(fit.half_path_rms_mm));
    // The λ/10 limit in the warning is worked out from the wavelength at the design frequency, in
    // mm.
    if (!fit.ruze_rule_holds) {
      lines << QStringLiteral(
                   "Внимание: ε больше λ/10 = %1, и правило Рузе здесь уже не действует: настоящие потери "
                   "могут быть и другими. Поверхность надо исправлять.")
                   .arg(format.Millimetres(design::kRuzeLargestErrorInWavelengths *
                                           design::WavelengthMm(design_reflector.frequency_mhz)));
    }
  }
  if (fit.focal_length_error_mm) {
    const double shift = *fit.focal_length_error_mm;
    // A zero or positive shift reads "дальше от вершины"; the number itself is shown without its
    // sign.
    const QString direction =
        shift >= 0 ? QStringLiteral("дальше от вершины") : QStringLiteral("ближе к вершине");
    lines << QStringLiteral(
                 "Облучатель: фокальная линия на %1 над найденной вершиной — на %2 %3, "
                 "чем по расчету (F = %4)")
                 .arg(format.Millimetres(fit.focal_length_mm), format.Millimetres(std::abs(shift)), direction,
                      format.Millimetres(design_reflector.focal_length_mm));
    // When there is no defocus loss, the sentence says why it cannot be estimated. The
    // rough-estimate note is added only when the aperture is under 10 wavelengths.
    lines << (fitted.defocus_loss_db
                  ? QStringLiteral("Если оставить облучатель по расчету, на %1 над вершиной, усиление будет на %2 "
                                   "меньше, чем на найденной фокальной линии (физическая оптика, расфокусировка "
                                   "вдоль оси%3)")
                        .arg(format.Millimetres(design_reflector.focal_length_mm),
                             format.Fixed(*fitted.defocus_loss_db, 2) + QStringLiteral(" дБ"),
                             design_reflector.aperture_mm < 10 * design::WavelengthMm(design_reflector.frequency_mhz)
                                 ? QStringLiteral("; при D меньше 10 λ это грубая оценка, см. справку «Облучатель»")
                                 : QString())
                  : QStringLiteral("Потерь от расфокусировки не оценить: найденная парабола слишком далека от "
                                   "расчетной для физической оптики с этим облучателем (сдвиг больше F/2 или "
                                   "облучатель у самого отражателя)"));
  }
  ui_->fitResults->setText(lines.join(u'\n'));
  if (unfinished_rows_.empty()) {
    ui_->fitStatus->clear();
  } else {
    QStringList numbers;
    // At most 20 row numbers are listed: with 25 unfinished rows the first 20 numbers appear, then
    // "…".
    for (std::size_t i = 0; i < unfinished_rows_.size() && i < 20; ++i) numbers << QString::number(unfinished_rows_[i]);
    if (unfinished_rows_.size() > 20) numbers << QStringLiteral("…");
    ui_->fitStatus->setText(QStringLiteral("Не заполнены до конца и пока не учтены строки: %1.")
                                .arg(numbers.join(QStringLiteral(", "))));
    // This clears the red that ShowError set, since the list of unfinished rows is a note and not
    // an error.
    ui_->fitStatus->setStyleSheet(QString());
  }

  QCustomPlot* plot = ui_->deviationPlot;
  // The first and last positions bound the x axis and the zero line.
  const double lowest_u = fitted.positions.front(), highest_u = fitted.positions.back();
  // A few hand-measured points as discs; a survey's thousands as dots.
  plot->graph(0)->setScatterStyle(fitted.positions.size() <= 1000 ? QCPScatterStyle(QCPScatterStyle::ssDisc, 7)
                                                                  : QCPScatterStyle(QCPScatterStyle::ssDot));
  // The dots' data is made on a pool thread: 10^6 of them take a while.
  plotting_.Start(
      [positions = fitted.positions, deviations = fitted.deviations](std::stop_token) {
        auto container = PlotData::create();
        QList<QCPGraphData> dots(positions.size());
        for (qsizetype i = 0; i < positions.size(); ++i) dots[i] = QCPGraphData(positions[i], deviations[i]);
        // The true argument tells QCustomPlot that the keys are already in ascending order, so it
        // does not sort them again.
        container->set(dots, true);
        return container;
      },
      PlotData::create());
  plot->graph(1)->setData({lowest_u, highest_u}, {0, 0}, true);
  // The margin is 5 % of the span on each side, at least 1 mm: u from 0 to 1000 gives a range of
  // −50 to 1050.
  const double margin = std::max(0.05 * (highest_u - lowest_u), 1.0);
  plot->xAxis->setRange(lowest_u - margin, highest_u + margin);
  // The y range is symmetric, 20 % beyond the largest deviation and at least ±0.1 mm: a largest
  // deviation of 2.5 mm gives ±3 mm.
  const double span = std::max(0.1, 1.2 * std::abs(fit.largest_deviation_mm));
  plot->yAxis->setRange(-span, span);
  plot->replot(QCustomPlot::rpQueuedReplot);
}

void FitTab::ShowError(const QString& text) {
  ui_->fitResults->clear();
  QCustomPlot* plot = ui_->deviationPlot;
  plotting_.Cancel();
  plot->graph(0)->data()->clear();
  plot->graph(1)->data()->clear();
  // An empty plot over the straightedge, ready for the points.
  plot->xAxis->setRange(0, document_ != nullptr ? document_->Inputs().run.aperture_mm : 1000);
  plot->yAxis->setRange(-1, 1);
  plot->replot(QCustomPlot::rpQueuedReplot);
  ui_->fitStatus->setText(text);
  ui_->fitStatus->setStyleSheet(QStringLiteral("color: #b00000;"));
}

void FitTab::OpenCsv() {
  // Without a PathChooser set, the button does nothing.
  if (chooser_ == nullptr) return;
  const QString path = chooser_->ChooseOpenPath(this, QStringLiteral("Открыть замеры"),
                                                QStringLiteral("CSV (*.csv);;Все файлы (*)"));
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  // The path is turned into the file system's encoding as a std::string for ReadWholeFile.
  const std::string name = QFile::encodeName(path).toStdString();
  ui_->fitStatus->setText(QStringLiteral("Читается «%1»…").arg(path));
  ui_->fitStatus->setStyleSheet(QString());
  // The last argument is a ReadText whose failure says memory ran out.
  reading_.Start(
      [name, path](std::stop_token) -> ReadText {
        // The read is capped at design::kMaxMeasuredBytes.
        auto bytes = files::ReadWholeFile(name, design::kMaxMeasuredBytes);
        // has_gaps is always false for files, because only a paste passes
        // EmptyCells::kRowNotFinished to the reader.
        if (auto* failure = std::get_if<files::ReadFailure>(&bytes)) return {*failure, path, {}, false};
        auto read = design::ReadDepthPoints(std::get<std::string>(bytes));
        if (auto* error = std::get_if<design::MeasuredDataError>(&read)) return {*error, path, {}, false};
        auto& points = std::get<std::vector<design::DepthPoint>>(read);
        // The table's rows are also built on the pool thread, so a file of 10^6 points does not
        // stall the interface.
        MeasuredPointsModel::Rows rows = MeasuredPointsModel::RowsOf(points);
        return {std::move(points), path, std::move(rows), false};
      },
      ReadText{files::ReadFailure{false, "out of memory"}, path, {}, false});
}

// Pasted text is read as a file is: cells copied from a spreadsheet come
// with tabs between them, an export with ';' or ','.
void FitTab::Paste() {
  // The clipboard is read on the interface thread, and its bytes are captured by value into the
  // pool thread's work.
  const QByteArray bytes = QApplication::clipboard()->text().toUtf8();
  reading_.Start(
      [bytes](std::stop_token) -> ReadText {
        auto read = design::ReadDepthPoints(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                            design::EmptyCells::kRowNotFinished);
        // An empty path marks the result as pasted, so ShowRead names pasted lines rather than
        // file lines.
        if (auto* error = std::get_if<design::MeasuredDataError>(&read)) return {*error, {}, {}, false};
        auto& points = std::get<std::vector<design::DepthPoint>>(read);
        MeasuredPointsModel::Rows rows = MeasuredPointsModel::RowsOf(points);
        // A pasted empty cell reads as NaN: a row not yet finished.
        const bool has_gaps = std::any_of(points.begin(), points.end(), [](const design::DepthPoint& p) {
          return std::isnan(p.position_mm) || std::isnan(p.depth_mm);
        });
        return {std::move(points), {}, std::move(rows), has_gaps};
      },
      ReadText{files::ReadFailure{false, "out of memory"}, {}, {}, false});
}

void FitTab::ShowRead(ReadText&& text) {
  if (const auto* failure = std::get_if<files::ReadFailure>(&text.read)) {
    ShowError(ReadFailureText(text.path, *failure));
  } else if (const auto* error = std::get_if<design::MeasuredDataError>(&text.read)) {
    ShowError(MeasuredDataText(*error, text.path.isEmpty() ? RowsAre::kPastedLines : RowsAre::kFileLines,
                               WorkshopFormat()));
  } else {
    SetRows(std::get<std::vector<design::DepthPoint>>(std::move(text.read)), std::move(text.rows), text.has_gaps);
  }
}

// Clearing the model emits PointsEdited, so TableEdited then sends the empty set of points to the
// document.
void FitTab::Clear() { model_->Clear(); }

}  // namespace parcyl::workshop
