/*
 * Builds one chart whose four line series share an angle axis and a level axis, then redraws them
 * from the document's results. ShowEstimates fills the profile, width and crossed-row curves when
 * the estimates part changes; ShowFullWave fills the full-wave curve when that part changes. The
 * taper spin box writes a whole feed to the document through SetFeed. It is refreshed, with its
 * signals blocked, whenever the inputs change, so showing a value never writes it back. Each Show
 * method treats the document's result as present, so it runs only from the PartChanged connection
 * that SetDocument makes.
 */
#include "pattern_tab.h"

#include <QChart>
#include <QLineSeries>
#include <QSignalBlocker>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

#include "feed_texts.h"
#include "guarded_action.h"
#include "parcyl/design/input_ranges.h"
#include "ui_pattern_tab.h"
#include "workshop_chart.h"
#include "workshop_format.h"
#include "workshop_texts.h"

namespace parcyl::workshop {
namespace {

// The lowest level drawn and the level axis's lower end; every point below it is raised to it, so
// a deep null runs along the bottom instead of leaving the plot.
constexpr double kFloorDb = -40;

// A value axis over [from, to] with whole-number labels and `ticks` marks: −180 to 180 with 13
// marks puts one every 30°, and −40 to 0 with 9 marks puts one every 5 dB.
QValueAxis* Axis(QChart* chart, const QString& title, double from, double to, int ticks) {
  QValueAxis* axis = NewWorkshopAxis(chart, title, QStringLiteral("%.0f"));
  axis->setRange(from, to);
  axis->setTickCount(ticks);
  return axis;
}

// One plane's beam as a phrase; each missing figure gets its own wording instead of a number: a
// main lobe that never falls to −3 dB, or no first sidelobe.
QString BeamText(const design::PlaneBeam& beam, const WorkshopFormat& format) {
  const QString width = beam.half_power_width_deg ? format.Degrees(*beam.half_power_width_deg)
                                                  : QStringLiteral("нет (не спадает до −3 дБ)");
  const QString sidelobe =
      beam.first_sidelobe_db ? format.Decibels(*beam.first_sidelobe_db) : QStringLiteral("нет");
  return QStringLiteral("ширина по уровню −3 дБ %1, первый боковой лепесток %2").arg(width, sidelobe);
}

}  // namespace

PatternTab::PatternTab(QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::PatternTab>()),
      profile_plane_(new QLineSeries(this)),
      width_plane_(new QLineSeries(this)),
      full_wave_(new QLineSeries(this)),
      crossed_(new QLineSeries(this)) {
  ui_->setupUi(this);

  QChart* chart = NewWorkshopChart(Qt::AlignBottom);
  profile_plane_->setName(QStringLiteral("Поперек профиля, физическая оптика"));
  width_plane_->setName(QStringLiteral("Вдоль ширины"));
  full_wave_->setName(QStringLiteral("Поперек профиля, полная волна"));
  crossed_->setName(QStringLiteral("Поперек профиля, второй ряд: E поперек"));
  chart->addSeries(profile_plane_);
  chart->addSeries(width_plane_);
  chart->addSeries(full_wave_);
  chart->addSeries(crossed_);
  QValueAxis* angle = Axis(chart, QStringLiteral("Угол от оси, °"), -180, 180, 13);
  QValueAxis* level = Axis(chart, QStringLiteral("Уровень, дБ"), kFloorDb, 0, 9);
  chart->addAxis(angle, Qt::AlignBottom);
  chart->addAxis(level, Qt::AlignLeft);
  // A series must be attached to both axes after both have been added to the chart, or it is not
  // drawn against them.
  for (QLineSeries* series : {profile_plane_, width_plane_, full_wave_, crossed_}) {
    series->attachAxis(angle);
    series->attachAxis(level);
  }
  ShowChart(ui_->patternPlot, chart);
  ui_->patternPlot->setRenderHint(QPainter::Antialiasing);

  // The edge taper's stated range (design/input_ranges.h).
  ui_->taperSpin->setMaximum(design::kMaxEdgeTaperDb);
  // Before SetDocument there is no document, so a change of the spin box is dropped.
  connect(ui_->taperSpin, &QDoubleSpinBox::valueChanged, this,
          Guarded(ui_->patternFigures, [this](double taper_db) {
            if (document_ == nullptr) return;
            project::FeedSettings feed = document_->Inputs().feed;  // the feed's other settings kept
            feed.edge_taper_db = taper_db;
            document_->SetFeed(feed);
          }));
}

PatternTab::~PatternTab() = default;

void PatternTab::SetDocument(project::DesignDocument& document) {
  document_ = &document;
  // The taper as the document holds it: now, after an undo, and as opened.
  const auto show_taper = [this] {
    // Blocked so that setting the shown value does not fire valueChanged, which would write the
    // same taper back to the document as a new edit.
    const QSignalBlocker quiet(ui_->taperSpin);
    ui_->taperSpin->setValue(document_->Inputs().feed.edge_taper_db);
    // The taper sets cos-q alone; the other feeds have their own patterns.
    const bool cos_q = document_->Inputs().feed.model == project::FeedModel::kCosQ;
    ui_->taperSpin->setEnabled(cos_q);
    ui_->taperLabel->setEnabled(cos_q);
    ui_->taperSpin->setToolTip(cos_q ? QString() : QStringLiteral("Спад к краю задает только облучатель cos^q ψ"));
  };
  show_taper();
  // Connected after the first show, so the spin box follows every later change of inputs,
  // including a change of feed model that greys it out or enables it.
  connect(&document, &project::DesignDocument::InputsChanged, this, show_taper);
  // Each part redraws only its own curves; changes of any other part are ignored here.
  connect(&document, &project::DesignDocument::PartChanged, this,
          Guarded(ui_->patternFigures, [this](project::Part part) {
            if (part == project::Part::kEstimates) ShowEstimates();
            if (part == project::Part::kFullWave) ShowFullWave();
          }));
  // While the estimates are being computed, the whole plot is disabled, and the old curves stay
  // until new ones replace them.
  connect(&document, &project::DesignDocument::BusyChanged, this, [this](project::Part part, bool busy) {
    if (part == project::Part::kEstimates) ui_->patternPlot->setEnabled(!busy);
    // An older full-wave curve stays, drawn faint, until the new one comes.
    if (part == project::Part::kFullWave) full_wave_->setOpacity(busy ? 0.3 : 1.0);
  });
}

void PatternTab::ShowEstimates() {
  const WorkshopFormat format;
  // Dereferenced without a check: this runs only from the kEstimates PartChanged connection, once
  // the document holds a result.
  const auto& result = *document_->EstimatesResult();
  // A problem clears the three estimate curves but not the full-wave one, which belongs to its own
  // part, and shows the problem in red in place of the figures.
  if (const auto* problem = std::get_if<project::Problem>(&result)) {
    profile_plane_->clear();
    width_plane_->clear();
    crossed_->clear();
    ui_->patternFigures->setText(ProblemText(*problem, format));
    ui_->patternFigures->setStyleSheet(QStringLiteral("color: #b00000;"));
    return;
  }
  const auto& estimates = std::get<project::Estimates>(result);
  const project::FeedEstimates& figures = estimates.figures;
  const design::ReflectorInputs reflector = project::ChosenReflector(document_->Inputs());
  // The plot's floor: below it a curve runs along the axis.
  const auto floored = [](QList<QPointF> curve) {
    for (QPointF& point : curve) point.setY(std::max(kFloorDb, point.y()));
    return curve;
  };
  profile_plane_->replace(floored(estimates.profile_plane));
  width_plane_->replace(floored(estimates.width_plane));
  // The legend names the model that drew the profile curve: the aperture field for cos-q
  // (figures.taper set), or physical optics otherwise, marked "E along" when a crossed second row
  // is drawn beside it.
  profile_plane_->setName(figures.taper      ? QStringLiteral("Поперек профиля, поле в раскрыве")
                          : estimates.crossed ? QStringLiteral("Поперек профиля, физическая оптика, E вдоль")
                                              : QStringLiteral("Поперек профиля, физическая оптика"));
  // The legend lists the second row only when there is one.
  crossed_->replace(estimates.crossed ? floored(estimates.crossed->profile_plane) : QList<QPointF>{});
  crossed_->setVisible(estimates.crossed.has_value());
  // Rim angle ψ₀ = 2·atan(D / 4F) in degrees; for D = 1000 and F = 363.64 that is 2·atan(0.6875) ≈
  // 69°.
  const double rim_deg = 2 * std::atan(reflector.aperture_mm / (4 * reflector.focal_length_mm)) * 180 / std::numbers::pi;
  QString feed = QStringLiteral("Облучатель: %1, угол раскрыва ψ₀ = %2")
                     .arg(FeedModelTitle(figures.model), format.Degrees(rim_deg));
  // A cos-q feed reports its exponent q to three places; any other feed reports its largest level
  // behind the reflector instead.
  feed += figures.taper ? QStringLiteral(", показатель q = %1 в cos^q ψ (впереди плоскости раскрыва).")
                              .arg(format.Fixed(figures.taper->feed_exponent, 3))
                        : QStringLiteral("; наибольший уровень позади отражателя %1.")
                              .arg(format.Decibels(figures.back_lobe_db));
  // A crossed feed adds a second line: its second row's beam across the profile and that row's
  // level behind the reflector.
  if (estimates.crossed) {
    feed += QStringLiteral("\nСкрещенные диполи, второй ряд (E поперек), поперек профиля: %1; наибольший уровень "
                           "позади отражателя %2.")
                .arg(BeamText(estimates.crossed->across.profile_plane, format),
                     format.Decibels(estimates.crossed->across.back_lobe_db));
  }
  // The empty style sheet removes the red that an earlier problem set.
  ui_->patternFigures->setStyleSheet(QString());
  ui_->patternFigures->setText(QStringLiteral("Поперек профиля (раскрыв D = %1): %2.\nВдоль ширины (W = %3): %4.\n%5")
                                   .arg(format.Millimetres(reflector.aperture_mm), BeamText(figures.profile_plane, format),
                                        format.Millimetres(reflector.width_mm), BeamText(figures.width_plane, format),
                                        feed));
}

void PatternTab::ShowFullWave() {
  const WorkshopFormat format;
  // Runs only from the kFullWave PartChanged connection, once the document holds an outcome.
  const auto& outcome = *document_->FullWaveOutcome();
  // A problem clears only the full-wave curve, and its text replaces the full-wave figures.
  if (const auto* problem = std::get_if<project::Problem>(&outcome)) {
    full_wave_->clear();
    ui_->fullWaveFigures->setText(ProblemText(*problem, format));
    return;
  }
  const project::FullWaveFigures& full = std::get<project::FullWaveFigures>(outcome);
  QList<QPointF> curve = full.pattern;
  // The same −40 dB floor as the estimate curves, so all four stay on the one level axis.
  for (QPointF& point : curve) point.setY(std::max(kFloorDb, point.y()));
  full_wave_->replace(curve);
  const design::FullWaveResult& r = full.result;
  // The result's width and sidelobe are wrapped as a PlaneBeam so that BeamText words missing
  // figures the same way as for the estimates.
  const design::PlaneBeam beam{r.half_power_width_deg, r.first_sidelobe_db};
  ui_->fullWaveFigures->setText(
      QStringLiteral("Полная волна, поперек профиля: %1; наибольший уровень позади отражателя %2. "
                     "Облучатель — диполи в %3 перед полосой шириной %4.")
          .arg(BeamText(beam, format), format.Decibels(r.largest_behind_db), format.Millimetres(full.feed.spacing_mm),
               format.Millimetres(full.feed.width_mm)));
}

}  // namespace parcyl::workshop
