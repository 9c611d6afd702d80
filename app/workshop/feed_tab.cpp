/*
 * Lets the user choose the design's feed, and shows what the estimates make of it: the gain
 * against F/D, a construction note, a drawing of the section, and files to save. Controls feed the
 * document one way: any control change runs EditFeed, which rebuilds FeedSettings from all the
 * controls and hands them to DesignDocument::SetFeed. The settings come back through InputsChanged
 * into ShowSettings, which sets every control with its signals blocked. Reading a measured pattern
 * and writing a drawing or NEC deck go through reading_ and saving_, whose results return to
 * ShowLoaded and SetSaveStatus. Until SetDocument, control changes do nothing, and file actions
 * also need chooser_.
 */
#include "feed_tab.h"

#include <QChart>
#include <QFile>
#include <QFileInfo>
#include <QLineSeries>
#include <QScatterSeries>
#include <QSignalBlocker>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "feed_texts.h"
#include "guarded_action.h"
#include "parcyl/design/input_ranges.h"
#include "parcyl/design/nec_deck.h"
#include "parcyl/drawing/feed_section_files.h"
#include "path_chooser.h"
#include "ui_feed_tab.h"
#include "workshop_chart.h"
#include "workshop_format.h"
#include "workshop_texts.h"

namespace parcyl::workshop {
namespace {

// The model box's entries, in order.
constexpr project::FeedModel kModels[] = {project::FeedModel::kCosQ, project::FeedModel::kLine,
                                          project::FeedModel::kDipoleScreen, project::FeedModel::kCorner,
                                          project::FeedModel::kMeasured, project::FeedModel::kSlot};
// The polarisation box's entries, in order.
// In the order of polarizationCombo's items.
constexpr project::FeedPolarization kPolarizations[] = {project::FeedPolarization::kAlong,
                                                        project::FeedPolarization::kAcross,
                                                        project::FeedPolarization::kCrossed};
// Index 0 of strutBaseCombo is rims and index 1 the vertex; ShowSettings and EditFeed map through
// this order.
constexpr project::StrutBase kStrutBases[] = {project::StrutBase::kRims, project::StrutBase::kVertex};

// Red text for problems. SetFeedStatus always applies it, so an empty text simply shows nothing.
const QString kErrorStyle = QStringLiteral("color: #b00000;");

// A size spin box: at its least value (0) the size is unset, and its text
// says the value it then takes.
std::optional<double> SizeOf(const QDoubleSpinBox* spin) {
  // A value at or below the minimum reads as unset, and the model then takes its own size. With a
  // minimum of 0, a spin at 0 gives nullopt and a spin at 12.5 gives 12.5.
  if (spin->value() <= spin->minimum()) return std::nullopt;
  return spin->value();
}

void ShowSize(QDoubleSpinBox* spin, const std::optional<double>& size, const QString& unset_text) {
  // The special text appears only while the spin sits at its minimum, which is where nullopt puts
  // it.
  spin->setSpecialValueText(unset_text);
  spin->setValue(size.value_or(spin->minimum()));
}

void ClearChart(QChart* chart) {
  // series() and axes() return copies of their lists, so removing inside the loops does not
  // disturb them. The chart gives up ownership on removal, hence the deletes; without them every
  // redraw would leave the old series and axes behind.
  for (QAbstractSeries* series : chart->series()) {
    chart->removeSeries(series);
    delete series;
  }
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
}

// The drawing's formats, by the extension of the name chosen.
enum class DrawingFormat { kPdf, kSvg, kDxf };

std::optional<DrawingFormat> FormatOf(const QString& path) {
  // The extension is compared in lower case, so plan.PDF counts as a PDF; any other or missing
  // extension gives nullopt.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QStringLiteral("pdf")) return DrawingFormat::kPdf;
  if (suffix == QStringLiteral("svg")) return DrawingFormat::kSvg;
  if (suffix == QStringLiteral("dxf")) return DrawingFormat::kDxf;
  return std::nullopt;
}

std::variant<QByteArray, QString> DrawingBytes(DrawingFormat format, const drawing::FeedSection& section,
                                               const QLocale& locale) {
  // The variant starts as a RenderFailure, so a format left out of the switch would report a
  // failure rather than empty bytes.
  std::variant<QByteArray, drawing::RenderFailure> bytes = drawing::RenderFailure{};
  switch (format) {
    case DrawingFormat::kPdf:
      bytes = drawing::FeedSectionPdf(section, drawing::Paper::A4, locale);
      break;
    case DrawingFormat::kSvg:
      bytes = drawing::FeedSectionSvg(section, locale);
      break;
    case DrawingFormat::kDxf:
      bytes = drawing::FeedSectionDxf(section);
      break;
  }
  // A render failure becomes its text; otherwise the bytes are moved out.
  if (const auto* failure = std::get_if<drawing::RenderFailure>(&bytes)) return RenderFailureText(*failure);
  return std::get<QByteArray>(std::move(bytes));
}

// The F/D of `curve` refused, as runs of neighbours with their reason:
// "F/D 0,20–0,24: …".
QString RefusedText(const design::FocalRatioCurve& curve, const WorkshopFormat& format) {
  QStringList runs;
  const auto& points = curve.points;
  // Walks the points once and merges each run of consecutive refused F/D. For example, refused
  // 0.20, 0.22 and 0.24, then computed 0.26, then refused 0.30 yield one line for 0.20–0.24 and
  // one for 0.30. Each line gives the reason of the run's first point.
  for (std::size_t i = 0; i < points.size();) {
    const auto* problem = std::get_if<design::TroughPoProblem>(&points[i].gain_dbi);
    if (problem == nullptr) {
      ++i;
      continue;
    }
    std::size_t last = i;
    while (last + 1 < points.size() && std::holds_alternative<design::TroughPoProblem>(points[last + 1].gain_dbi)) {
      ++last;
    }
    // A single refused point prints its F/D alone; a run prints its first and last.
    const QString span = last == i ? format.Fixed(points[i].focal_ratio, 2)
                                   : QStringLiteral("%1–%2").arg(format.Fixed(points[i].focal_ratio, 2),
                                                                 format.Fixed(points[last].focal_ratio, 2));
    runs << QStringLiteral("F/D %1 не считается: %2").arg(span, TroughPoProblemText(*problem, format));
    // Continues after the run; last + 1 is a computed point or the end.
    i = last + 1;
  }
  // Empty when nothing was refused, which ShowCurve uses to skip this part of the note.
  return runs.join(QLatin1Char('\n'));
}

QString ConstructionText(const project::FeedFigures& feed, const design::ReflectorInputs& reflector,
                         const WorkshopFormat& format) {
  // Expects feed.construction to be set; ShowConstruction calls this only then.
  const design::FeedConstruction& c = *feed.construction;
  // A missing phase centre counts as 0, which prints as 0 behind the plane.
  const double x = feed.phase_centre_mm.value_or(0);
  QStringList lines;
  // Dipoles across the focal line lie side by side: no gap between ends.
  const bool across = design::Polarisation(feed.feed) == design::FieldPolarization::kEAcross;
  const QString gap = across ? QStringLiteral("диполи поперек фокальной линии, бок о бок")
                             : QStringLiteral("зазор между концами %1").arg(format.Millimetres(c.end_gap_mm));
  lines << QStringLiteral("Диполи: %1 шт. по %2 из провода %3 (длина — оценка ±2 %, подогнать по резонансу), "
                          "шаг %4 (%5 λ), %6, центры крайних в %7 от торцов.")
               .arg(c.dipole_count)
               .arg(format.Millimetres(c.dipole_length_mm), format.Millimetres(c.diameter_mm),
                    format.Millimetres(c.spacing_mm), format.Fixed(c.spacing_mm / c.wavelength_mm, 3), gap,
                    format.Millimetres(c.first_centre_mm));
  // The sign of x picks the side: zero or positive is behind the dipoles' plane, and negative is
  // in front by its magnitude, so −15 mm reads as 15 mm in front.
  lines << QStringLiteral("Фазовый центр %1 диполей; диполи на высоте %2 над вершиной, фазовый центр — на "
                          "фокальной линии, F = %3.")
               .arg(x >= 0 ? QStringLiteral("в %1 за плоскостью").arg(format.Millimetres(x))
                           : QStringLiteral("в %1 перед плоскостью").arg(format.Millimetres(-x)),
                    format.Millimetres(c.dipoles_above_vertex_mm), format.Millimetres(reflector.focal_length_mm));
  // Only the screen and corner feeds add a third line for their conductor; other feeds stop at two
  // lines.
  if (std::holds_alternative<design::ScreenFeed>(feed.feed)) {
    // The strip's width is twice the stored half width.
    lines << QStringLiteral("Полоса %1 × %2 на высоте %3 над вершиной.")
                 .arg(format.Length(2 * c.plate_edges_half_width_mm), format.Millimetres(c.conductor_length_mm),
                      format.Millimetres(c.conductor_above_vertex_mm));
  } else if (std::holds_alternative<design::CornerFeed>(feed.feed)) {
    lines << QStringLiteral("Вершина угла на высоте %1, кромки пластин на высоте %2 и в %3 от оси; пластины "
                            "длиной %4 вдоль W.")
                 .arg(format.Millimetres(c.conductor_above_vertex_mm), format.Millimetres(c.plate_edges_above_vertex_mm),
                      format.Millimetres(c.plate_edges_half_width_mm), format.Millimetres(c.conductor_length_mm));
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

// reading_ hands a finished ReadFeed to ShowLoaded inside RunGuarded, so failures there land in
// feedStatus. saving_ shows the saved file's text, in red only when it carries a failure.
FeedTab::FeedTab(QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::FeedTab>()),
      reading_(this, [this](ReadFeed&& read) { RunGuarded(ui_->feedStatus, [&] { ShowLoaded(std::move(read)); }); }),
      saving_(this, [this](SavedFile&& saved) { SetSaveStatus(SavedFileText(saved), saved.failure.has_value()); }) {
  ui_->setupUi(this);
  for (const project::FeedModel model : kModels) ui_->modelCombo->addItem(FeedModelTitle(model));
  // The spin boxes' upper limits come from the design's input ranges, so the controls stop at
  // those ranges.
  ui_->edgeTaperSpin->setMaximum(design::kMaxEdgeTaperDb);
  ui_->strutsPerStationSpin->setMaximum(design::kMaxStrutsPerStation);
  ui_->strutStationsSpin->setMaximum(design::kMaxStrutStations);
  chart_ = NewWorkshopChart(Qt::AlignBottom);
  // One curve and one red point need no legend.
  chart_->legend()->setVisible(false);
  ShowChart(ui_->curvePlot, chart_);
  ui_->curvePlot->setRenderHint(QPainter::Antialiasing);
  // The view stays empty until estimates arrive.
  ui_->sectionView->ShowNone(QString());

  QLabel* status = ui_->feedStatus;
  // Every setting control runs the same EditFeed, whatever changed, and EditFeed rebuilds the
  // whole FeedSettings from all the controls.
  connect(ui_->modelCombo, &QComboBox::currentIndexChanged, this, Guarded(status, [this] { EditFeed(); }));
  connect(ui_->strutBaseCombo, &QComboBox::currentIndexChanged, this, Guarded(status, [this] { EditFeed(); }));
  connect(ui_->polarizationCombo, &QComboBox::currentIndexChanged, this, Guarded(status, [this] { EditFeed(); }));
  for (QDoubleSpinBox* spin : {ui_->edgeTaperSpin, ui_->screenSpacingSpin, ui_->screenWidthSpin, ui_->cornerAngleSpin,
                               ui_->cornerSideSpin, ui_->cornerSpacingSpin, ui_->phaseReferenceSpin,
                               ui_->slotWidthSpin, ui_->strutWidthSpin}) {
    connect(spin, &QDoubleSpinBox::valueChanged, this, Guarded(status, [this] { EditFeed(); }));
  }
  for (QSpinBox* spin : {ui_->strutsPerStationSpin, ui_->strutStationsSpin}) {
    connect(spin, &QSpinBox::valueChanged, this, Guarded(status, [this] { EditFeed(); }));
  }
  // Each action reports to its own label: loading to the feed status, the best F/D to the curve
  // note, and saving to the save status.
  connect(ui_->loadButton, &QPushButton::clicked, this, Guarded(status, [this] { LoadMeasured(); }));
  connect(ui_->bestFocalButton, &QPushButton::clicked, this, Guarded(ui_->curveNote, [this] { TakeBestFocalRatio(); }));
  connect(ui_->saveDrawingButton, &QPushButton::clicked, this, Guarded(ui_->saveStatus, [this] { SaveDrawing(); }));
  connect(ui_->saveNecButton, &QPushButton::clicked, this, Guarded(ui_->saveStatus, [this] { SaveNec(); }));
}

FeedTab::~FeedTab() = default;

void FeedTab::SetDocument(project::DesignDocument& document) {
  document_ = &document;
  // ShowSettings runs once before the connections so that the controls show the document as
  // attached. Estimates are not drawn until the estimates part changes.
  ShowSettings();
  connect(&document, &project::DesignDocument::InputsChanged, this, [this] { ShowSettings(); });
  connect(&document, &project::DesignDocument::PartChanged, this,
          Guarded(ui_->feedStatus, [this](project::Part part) {
            if (part == project::Part::kEstimates) ShowEstimates();
          }));
  // The results greyed while newer ones are on their way; the settings stay
  // live, so that typing goes on.
  connect(&document, &project::DesignDocument::BusyChanged, this, [this](project::Part part, bool busy) {
    // Only the estimates part greys the results; busy changes of other parts are ignored here.
    if (part != project::Part::kEstimates) return;
    ui_->resultsColumn->setEnabled(!busy);
    ui_->constructionGroup->setEnabled(!busy);
  });
}

// The settings as the document holds them: now, after an undo, as opened.
void FeedTab::ShowSettings() {
  const project::FeedSettings& feed = document_->Inputs().feed;
  const WorkshopFormat format;
  // λ comes from the run's frequency. When it is not finite and positive, the unset sizes say only
  // по λ, without millimetres.
  const double lambda = design::WavelengthMm(document_->Inputs().run.frequency_mhz);
  const bool known = std::isfinite(lambda) && lambda > 0;
  // The default feeds at this λ give the sizes that the spins' unset texts announce.
  const design::ScreenFeed screen = design::DefaultScreenFeed(lambda);
  const design::CornerFeed corner = design::DefaultCornerFeed(lambda);
  const design::SlotFeed slot = design::DefaultSlotFeed(lambda);
  const auto by_lambda = [&](double mm) {
    return known ? QStringLiteral("по λ (%1)").arg(format.Millimetres(mm)) : QStringLiteral("по λ");
  };

  // Every control's signals stay blocked until the function returns and the blockers are
  // destroyed. Otherwise each setValue would run EditFeed and push a half-updated FeedSettings
  // back to the document as a new edit, for example during an undo.
  std::vector<std::unique_ptr<QSignalBlocker>> quiet;
  for (QObject* control : std::initializer_list<QObject*>{
           ui_->modelCombo, ui_->polarizationCombo, ui_->slotWidthSpin, ui_->strutBaseCombo, ui_->edgeTaperSpin, ui_->screenSpacingSpin, ui_->screenWidthSpin,
           ui_->cornerAngleSpin, ui_->cornerSideSpin, ui_->cornerSpacingSpin, ui_->phaseReferenceSpin,
           ui_->strutWidthSpin, ui_->strutsPerStationSpin, ui_->strutStationsSpin}) {
    quiet.push_back(std::make_unique<QSignalBlocker>(control));
  }
  // The combo index is the model's position in kModels.
  ui_->modelCombo->setCurrentIndex(static_cast<int>(std::find(std::begin(kModels), std::end(kModels), feed.model) -
                                                    std::begin(kModels)));
  ui_->edgeTaperSpin->setValue(feed.edge_taper_db);
  ShowSize(ui_->screenSpacingSpin, feed.screen_spacing_mm, by_lambda(screen.spacing_mm));
  ShowSize(ui_->screenWidthSpin, feed.screen_width_mm, by_lambda(screen.width_mm));
  ShowSize(ui_->cornerAngleSpin, feed.corner_angle_deg,
           QStringLiteral("по умолчанию (%1)").arg(format.Degrees(corner.angle_deg)));
  ShowSize(ui_->cornerSideSpin, feed.corner_side_mm, by_lambda(corner.side_mm));
  ShowSize(ui_->cornerSpacingSpin, feed.corner_spacing_mm, by_lambda(corner.spacing_mm));
  ui_->phaseReferenceSpin->setValue(feed.measured_reference_mm);
  ui_->polarizationCombo->setCurrentIndex(
      static_cast<int>(std::find(std::begin(kPolarizations), std::end(kPolarizations), feed.polarization) -
                       std::begin(kPolarizations)));
  ShowSize(ui_->slotWidthSpin, feed.slot_width_mm, by_lambda(slot.width_mm));
  ui_->strutsPerStationSpin->setValue(feed.struts.per_station);
  ui_->strutStationsSpin->setValue(feed.struts.stations);
  ui_->strutWidthSpin->setValue(feed.struts.width_mm);
  // Index 0 is rims and 1 the vertex, as in kStrutBases.
  ui_->strutBaseCombo->setCurrentIndex(feed.struts.base == project::StrutBase::kRims ? 0 : 1);

  // Each model's own rows.
  const auto show_rows = [this](std::initializer_list<QWidget*> fields, bool on) {
    for (QWidget* field : fields) ui_->modelForm->setRowVisible(field, on);
  };
  using project::FeedModel;
  // Rows follow the stored model rather than the combo; the combo was just set from that model.
  show_rows({ui_->edgeTaperSpin}, feed.model == FeedModel::kCosQ);
  show_rows({ui_->screenSpacingSpin, ui_->screenWidthSpin}, feed.model == FeedModel::kDipoleScreen);
  show_rows({ui_->cornerAngleSpin, ui_->cornerSideSpin, ui_->cornerSpacingSpin}, feed.model == FeedModel::kCorner);
  ui_->modelForm->setRowVisible(ui_->measuredLayout, feed.model == FeedModel::kMeasured);
  show_rows({ui_->phaseReferenceSpin}, feed.model == FeedModel::kMeasured);
  // The dipole feeds turn their dipoles; the slot's E is always across,
  // and a pattern's polarisation is the file's.
  show_rows({ui_->polarizationCombo}, feed.model == FeedModel::kLine || feed.model == FeedModel::kDipoleScreen ||
                                          feed.model == FeedModel::kCorner);
  show_rows({ui_->slotWidthSpin}, feed.model == FeedModel::kSlot);
  const auto& rows = feed.measured_rows;
  // For a loaded pattern, the summary gives the row count and the angles of the first and last
  // rows as stored.
  ui_->measuredSummary->setText(
      rows.empty() ? QStringLiteral("не загружена")
                   : QStringLiteral("%1 строк, от %2 до %3").arg(rows.size()).arg(format.Degrees(rows.front().angle_deg),
                                                                                 format.Degrees(rows.back().angle_deg)));
  // Strut stations, width and base mean nothing without struts, so they are disabled when
  // per_station is 0.
  const bool struts = feed.struts.per_station > 0;
  for (QWidget* control : {static_cast<QWidget*>(ui_->strutStationsSpin), static_cast<QWidget*>(ui_->strutWidthSpin),
                           static_cast<QWidget*>(ui_->strutBaseCombo)}) {
    control->setEnabled(struts);
  }
}

// The settings as the controls say, as one edit of the document.
void FeedTab::EditFeed() {
  if (document_ == nullptr) return;
  project::FeedSettings feed = document_->Inputs().feed;  // the measured rows kept
  const int model = ui_->modelCombo->currentIndex();
  // An index outside kModels, such as −1 from an empty combo, falls back to the first model; the
  // polarisation below does the same.
  feed.model = kModels[model >= 0 && model < static_cast<int>(std::size(kModels)) ? model : 0];
  feed.edge_taper_db = ui_->edgeTaperSpin->value();
  // A size spin at its minimum becomes nullopt, which leaves the model's default.
  feed.screen_spacing_mm = SizeOf(ui_->screenSpacingSpin);
  feed.screen_width_mm = SizeOf(ui_->screenWidthSpin);
  feed.corner_angle_deg = SizeOf(ui_->cornerAngleSpin);
  feed.corner_side_mm = SizeOf(ui_->cornerSideSpin);
  feed.corner_spacing_mm = SizeOf(ui_->cornerSpacingSpin);
  feed.measured_reference_mm = ui_->phaseReferenceSpin->value();
  const int polarization = ui_->polarizationCombo->currentIndex();
  feed.polarization =
      kPolarizations[polarization >= 0 && polarization < static_cast<int>(std::size(kPolarizations)) ? polarization : 0];
  feed.slot_width_mm = SizeOf(ui_->slotWidthSpin);
  feed.struts.per_station = ui_->strutsPerStationSpin->value();
  feed.struts.stations = ui_->strutStationsSpin->value();
  feed.struts.width_mm = ui_->strutWidthSpin->value();
  // Any index other than 1 is taken as rims.
  feed.struts.base = kStrutBases[ui_->strutBaseCombo->currentIndex() == 1 ? 1 : 0];
  // Clears an earlier problem before the edit; a new problem is shown by ShowEstimates when the
  // estimates change.
  SetFeedStatus(QString());
  document_->SetFeed(feed);
}

void FeedTab::LoadMeasured() {
  // Does nothing without a chooser or a document. An empty path means the choice was cancelled.
  if (chooser_ == nullptr || document_ == nullptr) return;
  const QString path = chooser_->ChooseOpenPath(this, QStringLiteral("Загрузить диаграмму облучателя"),
                                                QStringLiteral("CSV (*.csv);;Все файлы (*)"));
  if (path.isEmpty()) return;
  ui_->feedStatus->setStyleSheet(QString());
  ui_->feedStatus->setText(QStringLiteral("Читается «%1»…").arg(path));
  // QFile::encodeName gives the path in the local file-name encoding, for the std::string reader.
  const std::string name = QFile::encodeName(path).toStdString();
  // A table of up to 10^5 rows, read and checked at the design's f.
  reading_.Start(
      [name, path, reference = document_->Inputs().feed.measured_reference_mm,
       frequency = document_->Inputs().run.frequency_mhz](std::stop_token) -> ReadFeed {
        // The job captures the path, the reference and the frequency by value as they stood when
        // the file was chosen, so it reads nothing from the document. kMaxMeasuredBytes is the
        // reader's size limit.
        auto bytes = files::ReadWholeFile(name, design::kMaxMeasuredBytes);
        // A read failure and a parse error each return early with the path, so that ShowLoaded can
        // name the file.
        if (auto* failure = std::get_if<files::ReadFailure>(&bytes)) return {path, *failure};
        auto read = design::ReadMeasuredFeed(std::get<std::string>(bytes), reference, frequency);
        if (auto* error = std::get_if<design::MeasuredFeedError>(&read)) return {path, *error};
        return {path, std::get<design::MeasuredFeed>(std::move(read))};
      },
      ReadFeed{path, files::ReadFailure{false, "out of memory"}});
}

void FeedTab::ShowLoaded(ReadFeed&& read) {
  // A read failure shows its text built with the full path; a parse error shows only the file name
  // with the reason.
  if (const auto* failure = std::get_if<files::ReadFailure>(&read.read)) {
    return SetFeedStatus(ReadFailureText(read.path, *failure));
  }
  if (const auto* error = std::get_if<design::MeasuredFeedError>(&read.read)) {
    return SetFeedStatus(QStringLiteral("«%1»: %2").arg(QFileInfo(read.path).fileName(),
                                                        MeasuredFeedErrorText(*error, WorkshopFormat())));
  }
  // A good table switches the model to measured and replaces the rows, both in a single SetFeed;
  // the other settings are kept.
  project::FeedSettings feed = document_->Inputs().feed;
  feed.model = project::FeedModel::kMeasured;
  feed.measured_rows = std::get<design::MeasuredFeed>(std::move(read.read)).rows;
  SetFeedStatus(QString());
  document_->SetFeed(feed);
}

const project::Estimates* FeedTab::Estimates() const {
  const auto& result = document_->EstimatesResult();
  // nullptr both when no estimates exist yet and when they are a Problem.
  return result ? std::get_if<project::Estimates>(&*result) : nullptr;
}

void FeedTab::ShowEstimates() {
  const WorkshopFormat format;
  const project::Estimates* estimates = Estimates();
  if (estimates == nullptr) {
    // The estimates tab says the problem too; here it is the feed's.
    SetFeedStatus(ProblemText(std::get<project::Problem>(*document_->EstimatesResult()), format));
    // Everything drawn from earlier estimates is cleared and both save buttons are disabled, so
    // nothing left from before can be saved.
    ClearChart(chart_);
    ui_->curveNote->clear();
    ui_->bestFocalButton->setEnabled(false);
    ui_->construction->clear();
    ui_->sectionView->ShowNone(QString());
    ui_->saveDrawingButton->setEnabled(false);
    ui_->saveNecButton->setEnabled(false);
    return;
  }
  SetFeedStatus(QString());
  ShowCurve(estimates->figures);
  ShowConstruction(*estimates);
}

void FeedTab::ShowCurve(const project::FeedEstimates& estimates) {
  const WorkshopFormat format;
  const design::FocalRatioCurve& curve = estimates.feed.curve;
  ClearChart(chart_);
  QValueAxis* ratio = NewWorkshopAxis(chart_, QStringLiteral("F/D"), QStringLiteral("%.1f"));
  QValueAxis* gain = NewWorkshopAxis(chart_, QStringLiteral("Усиление, дБи"), QStringLiteral("%.1f"));
  // Nine ticks over 0.2 to 1.0 put one every 0.1.
  ratio->setRange(0.2, 1.0);  // GainAgainstFocalRatio's span
  ratio->setTickCount(9);
  chart_->addAxis(ratio, Qt::AlignBottom);
  chart_->addAxis(gain, Qt::AlignLeft);
  // One line for each run of F/D computed: a refused F/D is a gap.
  double low = 0;
  double high = 0;
  bool any = false;
  const QPen pen(QColor(0, 90, 200), 2);
  QLineSeries* run = nullptr;
  // A refused point ends the current series, and the next computed point opens a new one, so the
  // line breaks over refused F/D instead of joining across them.
  for (const design::FocalRatioPoint& point : curve.points) {
    const auto* value = std::get_if<double>(&point.gain_dbi);
    if (value == nullptr) {
      run = nullptr;
      continue;
    }
    if (run == nullptr) {
      run = new QLineSeries(chart_);
      run->setPen(pen);
      chart_->addSeries(run);
      run->attachAxis(ratio);
      run->attachAxis(gain);
    }
    run->append(point.focal_ratio, *value);
    // low and high track computed gains only; the first computed value seeds both.
    low = any ? std::min(low, *value) : *value;
    high = any ? std::max(high, *value) : *value;
    any = true;
  }
  if (curve.best_focal_ratio && curve.best_gain_dbi) {
    auto* best = new QScatterSeries(chart_);
    best->setMarkerSize(10);
    best->setColor(QColor(200, 0, 0));
    best->append(*curve.best_focal_ratio, *curve.best_gain_dbi);
    chart_->addSeries(best);
    best->attachAxis(ratio);
    best->attachAxis(gain);
  }
  // The range adds half a dB of room and rounds out to whole dB: gains from 21.3 to 24.8 give 20
  // to 26 before applyNiceNumbers. With no computed point, the axis spans 0 to 1.
  gain->setRange(any ? std::floor(low - 0.5) : 0, any ? std::ceil(high + 0.5) : 1);
  gain->applyNiceNumbers();

  QStringList note;
  const design::ReflectorInputs reflector = project::ChosenReflector(document_->Inputs());
  if (curve.best_focal_ratio && curve.best_gain_dbi) {
    // The current F/D is the chosen reflector's focal length over its aperture, to three decimals,
    // beside the estimates' gain.
    note << QStringLiteral("Лучшее F/D = %1: %2 дБи (красная точка); сейчас F/D = %3: %4 дБи.")
                .arg(format.Fixed(*curve.best_focal_ratio, 2), format.Fixed(*curve.best_gain_dbi, 2),
                     format.Fixed(reflector.focal_length_mm / reflector.aperture_mm, 3),
                     format.Fixed(estimates.gain_dbi, 2));
  } else {
    note << QStringLiteral("Ни одно F/D от 0,2 до 1 не считается.");
  }
  // trough_po.h: below some 10 λ the standing wave between feed and
  // vertex, which physical optics leaves out, moves the gain by a dB or so.
  const double size = reflector.aperture_mm / estimates.wavelength_mm;
  // Worked: a 600 mm aperture at λ = 70 mm is about 8.6 λ, below 10, so the warning is added.
  if (size < 10) {
    note << QStringLiteral("D = %1 λ, меньше 10 λ: волны кривой и ее усиление верны до 1–1,5 дБ, сверьтесь "
                           "с полной волной (вкладка «Характеристики»).")
                .arg(format.Fixed(size, 1));
  }
  const QString refused = RefusedText(curve, format);
  if (!refused.isEmpty()) note << refused;
  ui_->curveNote->setText(note.join(QLatin1Char('\n')));
  // The button needs only a best F/D, the same value that TakeBestFocalRatio reads.
  ui_->bestFocalButton->setEnabled(curve.best_focal_ratio.has_value());
}

void FeedTab::ShowConstruction(const project::Estimates& estimates) {
  const WorkshopFormat format;
  const project::FeedFigures& feed = estimates.figures.feed;
  const design::ReflectorInputs reflector = project::ChosenReflector(document_->Inputs());
  // Four cases, tried in order. A crossed feed with a construction gets the construction plus a
  // note on the across row, and any other construction gets it alone. A slot without a
  // construction gets its placing, and anything else is a pattern only.
  if (feed.construction && estimates.crossed) {
    ui_->construction->setText(
        ConstructionText(feed, reflector, format) +
        QStringLiteral("\nСкрещенные: выше — ряд вдоль фокальной линии; ряд поперек — диполи той же длины, "
                       "повернутые на 90° в тех же центрах. Кривая F/D, чертеж и модель NEC — для ряда вдоль; "
                       "оба луча рядом — на вкладке «Характеристики»."));
  } else if (feed.construction) {
    ui_->construction->setText(ConstructionText(feed, reflector, format));
  } else if (const auto* slot = std::get_if<design::SlotFeed>(&feed.feed)) {
    // The model's placing (line_feed.h): the wall on the focal line.
    ui_->construction->setText(
        QStringLiteral("Щель вдоль фокальной линии в стенке шириной %1 (волновод или щелевая линия), стенка лицом "
                       "к отражателю на фокальной линии, %2 над вершиной; E поперек фокальной линии. Чертежа и "
                       "модели NEC для щели нет.")
            .arg(format.Millimetres(slot->width_mm), format.Millimetres(reflector.focal_length_mm)));
  } else {
    ui_->construction->setText(
        QStringLiteral("%1 — только диаграмма: строить нечего, чертежа и модели NEC нет.")
            .arg(FeedModelTitle(estimates.figures.model)));
  }
  if (estimates.section) {
    // The on-screen drawing is the SVG of the same section that the save renders, made with the
    // format's locale.
    ui_->sectionView->ShowSvg(drawing::FeedSectionSvg(*estimates.section, format.Locale()));
  } else {
    ui_->sectionView->ShowNone(QStringLiteral("Чертеж есть у облучателей из диполей."));
  }
  ui_->saveDrawingButton->setEnabled(estimates.section.has_value());
  // The deck's dipoles lie along the focal line (nec_deck.h).
  const bool conductors =
      (std::holds_alternative<design::ScreenFeed>(feed.feed) || std::holds_alternative<design::CornerFeed>(feed.feed)) &&
      design::Polarisation(feed.feed) == design::FieldPolarization::kEAlong;
  ui_->saveNecButton->setEnabled(conductors && feed.construction.has_value());
  ui_->saveNecButton->setToolTip(
      conductors ? QString()
                 : QStringLiteral("Модель NEC строится для диполей вдоль фокальной линии перед полосой или в уголке"));
}

void FeedTab::TakeBestFocalRatio() {
  const project::Estimates* estimates = Estimates();
  // Without estimates or a best F/D there is nothing to take; otherwise the focal setting becomes
  // that F/D.
  if (estimates == nullptr || !estimates->figures.feed.curve.best_focal_ratio) return;
  document_->SetFocal({project::FocalMode::kFocalRatio, *estimates->figures.feed.curve.best_focal_ratio});
}

void FeedTab::SaveDrawing() {
  const project::Estimates* estimates = Estimates();
  if (estimates == nullptr || !estimates->section || chooser_ == nullptr) return;
  // The default name carries the run's aperture rounded to whole millimetres: 1200.4 gives
  // feed-section-1200mm.pdf.
  const QString size = QString::number(document_->Inputs().run.aperture_mm, 'f', 0);
  QString path = chooser_->ChooseSavePath(this, QStringLiteral("Сохранить чертеж сечения"),
                                          QStringLiteral("feed-section-%1mm.pdf").arg(size),
                                          QStringLiteral("PDF (*.pdf);;SVG (*.svg);;DXF (*.dxf)"));
  if (path.isEmpty()) return;
  // A name without one of the three extensions is a PDF.
  if (!FormatOf(path)) path += QStringLiteral(".pdf");
  SetSaveStatus(QStringLiteral("Сохраняется: %1…").arg(path), false);
  // After the suffix check, FormatOf always yields a format; plan.png, for example, has become
  // plan.png.pdf. The job takes its own copies of the section, format and locale. A render failure
  // and a write result both come back as a SavedFile for SetSaveStatus.
  saving_.Start(
      [path, format = *FormatOf(path), section = *estimates->section,
       locale = WorkshopFormat().Locale()](std::stop_token) {
        const auto bytes = DrawingBytes(format, section, locale);
        if (const auto* why_not = std::get_if<QString>(&bytes)) return SavedFile{path, *why_not};
        return SavedFile{path, SaveWholeFile(path, std::get<QByteArray>(bytes))};
      },
      SavedFile{path, NoMemoryToSaveText(path)});
}

// The deck of a section of the dipoles as built (nec_deck.h): their
// length, conductor and spacing.
void FeedTab::SaveNec() {
  const project::Estimates* estimates = Estimates();
  if (estimates == nullptr || !estimates->figures.feed.construction || chooser_ == nullptr) return;
  const project::FeedFigures& feed = estimates->figures.feed;
  // The deck gets the frequency, the feed, and the built dipoles' length, wire radius and spacing;
  // the radius is half the diameter, so a 2 mm wire gives 1 mm.
  design::NecDeckInputs nec;
  nec.frequency_mhz = document_->Inputs().run.frequency_mhz;
  nec.feed = feed.feed;
  nec.dipole_length_mm = feed.construction->dipole_length_mm;
  nec.wire_radius_mm = feed.construction->diameter_mm / 2;
  nec.spacing_mm = feed.construction->spacing_mm;
  const QString size = QString::number(document_->Inputs().run.aperture_mm, 'f', 0);
  const QString path = chooser_->ChooseSavePath(this, QStringLiteral("Сохранить модель NEC"),
                                                QStringLiteral("feed-%1mm.nec").arg(size),
                                                QStringLiteral("NEC (*.nec);;Все файлы (*)"));
  if (path.isEmpty()) return;
  SetSaveStatus(QStringLiteral("Сохраняется: %1…").arg(path), false);
  saving_.Start(
      [path, nec](std::stop_token) {
        // NecDeck runs inside the job. A NecDeckProblem becomes the save's failure text, and no
        // file is written.
        const auto deck = design::NecDeck(nec);
        if (const auto* problem = std::get_if<design::NecDeckProblem>(&deck)) {
          return SavedFile{path, NecDeckProblemText(*problem, WorkshopFormat())};
        }
        const std::string& text = std::get<std::string>(deck);
        // The deck's text goes into the file byte for byte.
        return SavedFile{path, SaveWholeFile(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())))};
      },
      SavedFile{path, NoMemoryToSaveText(path)});
}

void FeedTab::SetFeedStatus(const QString& text) {
  // Always red: an empty text clears the status, and any text set here is a problem.
  ui_->feedStatus->setStyleSheet(kErrorStyle);
  ui_->feedStatus->setText(text);
}

void FeedTab::SetSaveStatus(const QString& text, bool is_error) {
  ui_->saveStatus->setText(text);
  // The style is reset for progress and success texts, so the red of an earlier error does not
  // stay.
  ui_->saveStatus->setStyleSheet(is_error ? kErrorStyle : QString());
}

}  // namespace parcyl::workshop
