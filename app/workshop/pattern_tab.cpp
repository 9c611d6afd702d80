#include "pattern_tab.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <variant>

#include "guarded_action.h"
#include "parcyl/design/estimates.h"
#include "parcyl/design/input_ranges.h"
#include "ui_pattern_tab.h"
#include "workshop_chart.h"
#include "workshop_format.h"
#include "workshop_texts.h"

namespace parcyl::workshop {
namespace {

constexpr double kFloorDb = -40;
// 3601 angles, 0.05° apart: the width plane's lobes stay drawn up to a
// width of some hundreds of wavelengths.
constexpr int kAngles = 3601;

QValueAxis* Axis(QChart* chart, const QString& title, double from, double to, int ticks) {
  QValueAxis* axis = NewWorkshopAxis(chart, title, QStringLiteral("%.0f"));
  axis->setRange(from, to);
  axis->setTickCount(ticks);
  return axis;
}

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
      width_plane_(new QLineSeries(this)) {
  ui_->setupUi(this);

  QChart* chart = NewWorkshopChart(Qt::AlignBottom);
  profile_plane_->setName(QStringLiteral("Поперек профиля"));
  width_plane_->setName(QStringLiteral("Вдоль ширины"));
  chart->addSeries(profile_plane_);
  chart->addSeries(width_plane_);
  QValueAxis* angle = Axis(chart, QStringLiteral("Угол от оси, °"), -90, 90, 13);
  QValueAxis* level = Axis(chart, QStringLiteral("Уровень, дБ"), kFloorDb, 0, 9);
  chart->addAxis(angle, Qt::AlignBottom);
  chart->addAxis(level, Qt::AlignLeft);
  for (QLineSeries* series : {profile_plane_, width_plane_}) {
    series->attachAxis(angle);
    series->attachAxis(level);
  }
  ShowChart(ui_->patternPlot, chart);
  ui_->patternPlot->setRenderHint(QPainter::Antialiasing);

  // The edge taper's stated range (design/input_ranges.h).
  ui_->taperSpin->setMaximum(design::kMaxEdgeTaperDb);
  connect(ui_->taperSpin, &QDoubleSpinBox::valueChanged, this,
          Guarded(ui_->patternFigures, [this](double taper_db) {
            Recompute();
            emit EdgeTaperChanged(taper_db);
          }));
}

PatternTab::~PatternTab() = default;

double PatternTab::EdgeTaper() const { return ui_->taperSpin->value(); }

void PatternTab::ShowReflector(const design::ReflectorInputs& reflector) {
  reflector_ = reflector;
  Recompute();
}

void PatternTab::Recompute() {
  if (!reflector_) return;
  const WorkshopFormat format;
  const design::EstimateInputs inputs{reflector_->aperture_mm, reflector_->width_mm,
                                      reflector_->frequency_mhz, reflector_->focal_length_mm, EdgeTaper()};
  const auto estimates = design::EstimateDesign(inputs);
  const auto aperture = design::ProfilePlaneAperture(inputs);
  if (const auto* problem = std::get_if<design::EstimateProblem>(&estimates)) {
    profile_plane_->clear();
    width_plane_->clear();
    ui_->patternFigures->setText(EstimateProblemText(*problem, format));
    ui_->patternFigures->setStyleSheet(QStringLiteral("color: #b00000;"));
    return;
  }
  const auto& figures = std::get<design::DesignEstimates>(estimates);
  const auto& line = std::get<design::LineAperture>(aperture);
  QList<QPointF> across, along;
  across.reserve(kAngles);
  along.reserve(kAngles);
  for (int i = 0; i < kAngles; ++i) {
    const double angle = -90 + 180.0 * i / (kAngles - 1);
    across.append({angle, std::max(kFloorDb, design::PowerDb(line, angle))});
    along.append({angle, std::max(kFloorDb, design::UniformLinePowerDb(reflector_->width_mm,
                                                                       figures.wavelength_mm, angle))});
  }
  profile_plane_->replace(across);
  width_plane_->replace(along);
  ui_->patternFigures->setStyleSheet(QString());
  ui_->patternFigures->setText(
      QStringLiteral("Поперек профиля (раскрыв D = %1): %2.\nВдоль ширины (W = %3): %4.\n"
                     "Облучатель: показатель q = %5 в cos^q ψ, угол раскрыва ψ₀ = %6.")
          .arg(format.Millimetres(reflector_->aperture_mm), BeamText(figures.profile_plane, format),
               format.Millimetres(reflector_->width_mm), BeamText(figures.width_plane, format),
               format.Fixed(figures.feed.feed_exponent, 3), format.Degrees(figures.feed.rim_angle_deg)));
}

}  // namespace parcyl::workshop
