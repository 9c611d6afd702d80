/*
 * Fills the estimates tab from a project::DesignDocument: the physical-optics figures of the
 * design's feed, a crossed feed's two rows side by side, and a table that sets physical optics
 * beside the full-wave solve. After SetDocument ties the document's signals to the tab, the
 * document drives every redraw. A changed estimates part redraws both the figures and the
 * comparison, and a changed full-wave part redraws only the comparison. Busy and progress signals
 * touch only the progress bar, its button and the greying of the full-wave columns. The main
 * window's directivity arrives separately through ShowRunDirectivity and is kept in run_, so that
 * each redraw of the gain can set it beside.
 */
#include "estimates_tab.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <QTableWidgetItem>
#include <variant>

#include "feed_texts.h"
#include "guarded_action.h"
#include "parcyl/design/tolerance.h"
#include "ui_estimates_tab.h"
#include "workshop_format.h"
#include "workshop_texts.h"

namespace parcyl::workshop {
namespace {

// A missing width means the pattern never drops to −3 dB, and the label says so in words instead
// of a number.
QString WidthText(const std::optional<double>& degrees, const WorkshopFormat& format) {
  return degrees ? format.Degrees(*degrees) : QStringLiteral("нет: диаграмма не спадает до −3 дБ");
}

// A missing first sidelobe is shown as a plain нет.
QString SidelobeText(const std::optional<double>& db, const WorkshopFormat& format) {
  return db ? format.Decibels(*db) : QStringLiteral("нет");
}

// Each call makes a fresh right-aligned item that the table takes over. A new item has the default
// foreground, which is why ShowComparison reapplies the greying afterwards.
void SetCell(QTableWidget* table, int row, int column, const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  table->setItem(row, column, item);
}

// The crossed feed's rows and columns (estimates_tab.ui).
enum CrossedRowIndex {
  // The values are used directly as row indices, so kCrossedGain is row 0 and kCrossedBehind row
  // 7.
  kCrossedGain,
  kCrossedEfficiency,
  kCrossedSpillover,
  kCrossedTaper,
  kCrossedBlockage,
  kCrossedWidth,
  kCrossedSidelobe,
  kCrossedBehind
};
// The difference column holds along minus across in every row that ShowCrossed fills.
enum CrossedColumn { kAlongColumn, kAcrossColumn, kCrossedDifferenceColumn };

// The comparison's rows (estimates_tab.ui).
enum ComparisonRow { kGainRow, kEfficiencyRow, kWidthRow, kSidelobeRow, kBehindRow, kBalanceRow };
// The difference column holds full wave minus physical optics.
enum ComparisonColumn { kOpticsColumn, kFullWaveColumn, kDifferenceColumn };

// Widths to 0.01°: a 100 λ trough's beam is half a degree wide, and the
// two models differ there by hundredths.
QString FineDegrees(double degrees, const WorkshopFormat& format) {
  // Two decimals; unlike SignedDecibels, no plus sign is added to a positive value.
  return format.Fixed(degrees, 2) + QStringLiteral("°");
}

QString SignedDecibels(double db, const WorkshopFormat& format) {
  // Only a positive value gets an explicit plus, so 0.5 gives a plus before Fixed(0.5, 2). Zero
  // and negative values are left as Fixed writes them, and the unit always follows.
  return (db > 0 ? QStringLiteral("+") : QString()) + format.Fixed(db, 2) + QStringLiteral(" дБ");
}

// The balance is a ratio of order 1e-9: its order of magnitude is what
// tells, written as a power of ten.
QString BalanceText(double balance, const WorkshopFormat& format) {
  // The exponent is taken from the magnitude, so a negative balance gets the same power of ten and
  // keeps its minus on the mantissa.
  const double size = std::abs(balance);
  // Any balance below 1e-15 in size, zero included, reads as exact; this also keeps log10 away
  // from zero.
  if (size < 1e-15) return QStringLiteral("точно");
  // Worked example: 6.1e-10 has log10 ≈ −9.21, whose floor is −10. The mantissa is then 6.1e-10 /
  // 1e-10 = 6.1, written with one decimal before ·10 and the superscript power.
  const int exponent = static_cast<int>(std::floor(std::log10(size)));
  // The exponent in superscript: 6,1·10⁻¹⁰.
  static const QString kSuperscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
  QString power;
  // Each character of the decimal exponent maps to a superscript: the minus to ⁻, and each digit
  // through its digitValue as the index into kSuperscripts, so −10 becomes ⁻ then ¹ then ⁰.
  for (const QChar c : QString::number(exponent)) {
    power += c == QLatin1Char('-') ? QStringLiteral("⁻") : QString(kSuperscripts[c.digitValue()]);
  }
  return QStringLiteral("%1·10%2").arg(format.Fixed(balance / std::pow(10.0, exponent), 1), power);
}

// The beams compared (beam_difference.h), in words.
QString CrossedDifferenceText(const std::optional<design::BeamDifference>& difference, const WorkshopFormat& format) {
  // Without a BeamDifference the beams are not compared, and only that explanation is shown.
  if (!difference) {
    return QStringLiteral("Лучи не сравниваются: их сумма не спадает до −3 дБ в пределах ±90° от максимума.");
  }
  const design::BeamDifference& d = *difference;
  // Three decimals, with a plus only on positive values. It is used for the signed leakages; the
  // largest leakages are printed without it.
  const auto signed_number = [&format](double value) {
    return (value > 0 ? QStringLiteral("+") : QString()) + format.Fixed(value, 3);
  };
  // The <sub> markup relies on the label rendering rich text. One multi-argument arg fills %1 to
  // %8 in order, so the argument list must follow the placeholders.
  return QStringLiteral(
             "Лучи в плоскости профиля (физическая оптика): разность усилений на оси %1. Утечка — то, что "
             "неполяризованный источник покажет как поляризацию Q/I, (D<sub>вдоль</sub> − D<sub>поперек</sub>) / "
             "(D<sub>вдоль</sub> + D<sub>поперек</sub>): на оси %2; в суммарном луче по −3 дБ (от %3 до %4) "
             "наибольшая %5, в среднем по нему %6. После калибровки каждого луча на оси остается то, что дают "
             "формы лучей: наибольшая %7, в среднем %8. Ряды считаются независимыми; разность усилений физической "
             "оптики расходится с полной волной до 0,5 дБ (справка, «Облучатель»).")
      .arg(SignedDecibels(d.gain_difference_db, format), signed_number(d.leakage_on_axis),
           FineDegrees(d.sum_beam_low_deg, format), FineDegrees(d.sum_beam_high_deg, format),
           format.Fixed(d.largest_leakage_in_beam, 3), signed_number(d.integrated_leakage),
           format.Fixed(d.calibrated_largest_leakage_in_beam, 3), signed_number(d.calibrated_integrated_leakage));
}

// %p% is QProgressBar's placeholder for the current percentage, so each stage's text carries the
// bar's value.
QString StageText(design::FullWaveStage stage) {
  switch (stage) {
    case design::FullWaveStage::kFill:
      return QStringLiteral("Полная волна: заполнение матрицы… %p%");
    case design::FullWaveStage::kFactor:
      return QStringLiteral("Полная волна: решение системы (LU)… %p%");
    case design::FullWaveStage::kFarField:
      return QStringLiteral("Полная волна: диаграмма… %p%");
  }
  // This is reached only for a stage value outside the three cases, and the bar then shows no
  // text.
  return {};
}

}  // namespace

// The three tables share their width evenly among columns. The crossed group stays hidden until
// ShowCrossed has something to show.
EstimatesTab::EstimatesTab(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::EstimatesTab>()) {
  ui_->setupUi(this);
  ui_->toleranceTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  ui_->comparisonTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  ui_->crossedTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  ui_->crossedGroup->hide();
}

EstimatesTab::~EstimatesTab() = default;

// The document is kept by pointer and must outlive the tab. A kEstimates change redraws the
// figures and also the comparison, since the comparison's optics column comes from the estimates;
// a kFullWave change redraws only the comparison.
void EstimatesTab::SetDocument(project::DesignDocument& document) {
  document_ = &document;
  connect(&document, &project::DesignDocument::PartChanged, this,
          Guarded(ui_->estimatesProblem, [this](project::Part part) {
            if (part == project::Part::kEstimates) ShowEstimates();
            if (part == project::Part::kEstimates || part == project::Part::kFullWave) ShowComparison();
          }));
  // Busy estimates disable the whole tab. A full-wave busy change only refreshes the progress bar,
  // the button and the greying.
  connect(&document, &project::DesignDocument::BusyChanged, this, [this](project::Part part, bool busy) {
    if (part == project::Part::kEstimates) setEnabled(!busy);
    if (part == project::Part::kFullWave) ShowFullWaveProgress();
  });
  connect(&document, &project::DesignDocument::FullWaveProgressed, this, [this] { ShowFullWaveProgress(); });
  // One button both stops a running solve and restarts a stopped one. The choice comes from the
  // document's busy state at the click, not from the button's text.
  connect(ui_->fullWaveButton, &QPushButton::clicked, this, Guarded(ui_->fullWaveVerdict, [this] {
            if (document_->PartBusy(project::Part::kFullWave)) {
              document_->StopFullWave();
            } else {
              document_->SolveFullWaveAgain();
            }
          }));
  // This runs once here so that the bar and button match the document's state at the moment it is
  // attached, before any signal arrives.
  ShowFullWaveProgress();
}

void EstimatesTab::ShowFullWaveProgress() {
  // stopped is true only when the last outcome is a Problem of kind FullWaveStopped or
  // OutOfMemory. A result or any other problem leaves it false.
  const bool busy = document_->PartBusy(project::Part::kFullWave);
  const auto& outcome = document_->FullWaveOutcome();
  const bool stopped = outcome && std::holds_alternative<project::Problem>(*outcome) &&
                       (std::holds_alternative<project::FullWaveStopped>(std::get<project::Problem>(*outcome)) ||
                        std::holds_alternative<project::OutOfMemory>(std::get<project::Problem>(*outcome)));
  ui_->fullWaveProgress->setVisible(busy);
  if (busy) {
    // Progress is read only while busy; when idle the bar is hidden and keeps its last value.
    const auto progress = document_->FullWaveProgress();
    ui_->fullWaveProgress->setValue(progress.percent);
    ui_->fullWaveProgress->setFormat(StageText(progress.stage));
  }
  // Worked cases: while busy the button shows Остановить; when idle after a stop or after running
  // out of memory it shows Рассчитать снова; when idle after a result or another problem it is
  // hidden.
  ui_->fullWaveButton->setVisible(busy || stopped);
  ui_->fullWaveButton->setText(busy ? QStringLiteral("Остановить") : QStringLiteral("Рассчитать снова"));
  // The full wave's column greyed while a newer one is on its way.
  for (int row = 0; row < ui_->comparisonTable->rowCount(); ++row) {
    // The difference column is greyed with the full-wave one because it is computed from it. Cells
    // without an item are skipped.
    for (int column : {kFullWaveColumn, kDifferenceColumn}) {
      if (QTableWidgetItem* item = ui_->comparisonTable->item(row, column)) {
        item->setForeground(busy ? palette().brush(QPalette::Disabled, QPalette::Text)
                                 : palette().brush(QPalette::Active, QPalette::Text));
      }
    }
  }
}

// The run is stored even when nothing is shown. The label is refreshed only when the gain label
// has text, which Clear empties, so a cleared tab keeps its calculator line blank until
// ShowEstimates fills both.
void EstimatesTab::ShowRunDirectivity(const std::optional<CalculationResult>& run) {
  run_ = run;
  if (!ui_->gain->text().isEmpty()) ShowCalculatorDirectivity();
}

void EstimatesTab::ShowCalculatorDirectivity() {
  // With no run, the label says another calculation is in the main window; otherwise it shows the
  // directivity as a ratio and in dB, one decimal each.
  ui_->calculatorDirectivity->setText(
      run_ ? QStringLiteral("%1 раза, %2 дБ")
                 .arg(WorkshopFormat().Fixed(run_->directivity, 1), WorkshopFormat().Fixed(run_->decibels, 1))
           : QStringLiteral("— (в главном окне другой расчет)"));
}

// Empties every figure label and the tolerance table and hides the crossed group. The comparison
// table and the problem label are left to the code that sets them.
void EstimatesTab::Clear() {
  for (QLabel* label : {ui_->feedName, ui_->wavelength, ui_->rimAngle, ui_->spaceTaper, ui_->edgeTaper,
                        ui_->feedExponent, ui_->taperEfficiency, ui_->spilloverEfficiency, ui_->phaseEfficiency,
                        ui_->blockageLoss, ui_->apertureEfficiency, ui_->gain, ui_->calculatorDirectivity,
                        ui_->profileBeam, ui_->widthBeam, ui_->profileSidelobe, ui_->widthSidelobe, ui_->backLobe,
                        ui_->bestFocalRatio, ui_->meshOpening, ui_->toleranceNote}) {
    label->clear();
  }
  ui_->toleranceTable->clearContents();
  ui_->crossedGroup->hide();
}

// A crossed feed's two rows side by side, and their beams compared.
void EstimatesTab::ShowCrossed(const project::FeedEstimates& along, const project::CrossedRow& crossed) {
  const WorkshopFormat format;
  QTableWidget* table = ui_->crossedTable;
  // clearContents drops the old items, so every row below rebuilds its three cells.
  table->clearContents();
  const project::FeedEstimates& across = crossed.across;
  const QString none = QStringLiteral("нет");
  // Fills one row: along in the first column, across in the second, and the difference in the
  // third.
  const auto row = [&](int index, const QString& a, const QString& b, const QString& difference) {
    SetCell(table, index, kAlongColumn, a);
    SetCell(table, index, kAcrossColumn, b);
    SetCell(table, index, kCrossedDifferenceColumn, difference);
  };
  // Efficiencies are fractions, so their difference is shown in percentage points: 0.72 and 0.68
  // give 100 · 0.04 = 4.0 п. п.
  const auto points = [&](double a, double b) {
    return format.Fixed(100 * (a - b), 1) + QStringLiteral(" п. п.");
  };
  row(kCrossedGain, format.Fixed(along.gain_dbi, 2), format.Fixed(across.gain_dbi, 2),
      SignedDecibels(along.gain_dbi - across.gain_dbi, format));
  row(kCrossedEfficiency, format.Percent(along.aperture_efficiency), format.Percent(across.aperture_efficiency),
      points(along.aperture_efficiency, across.aperture_efficiency));
  row(kCrossedSpillover, format.Percent(along.spillover_efficiency), format.Percent(across.spillover_efficiency),
      points(along.spillover_efficiency, across.spillover_efficiency));
  row(kCrossedTaper, format.Percent(along.taper_efficiency), format.Percent(across.taper_efficiency),
      points(along.taper_efficiency, across.taper_efficiency));
  row(kCrossedBlockage, format.Fixed(along.blockage_loss_db, 2), format.Fixed(across.blockage_loss_db, 2),
      SignedDecibels(along.blockage_loss_db - across.blockage_loss_db, format));
  const auto& a_beam = along.profile_plane;
  const auto& b_beam = across.profile_plane;
  // A missing width in either row prints нет in its own cell and leaves the difference cell empty;
  // the sidelobe row below does the same.
  row(kCrossedWidth, a_beam.half_power_width_deg ? FineDegrees(*a_beam.half_power_width_deg, format) : none,
      b_beam.half_power_width_deg ? FineDegrees(*b_beam.half_power_width_deg, format) : none,
      a_beam.half_power_width_deg && b_beam.half_power_width_deg
          ? FineDegrees(*a_beam.half_power_width_deg - *b_beam.half_power_width_deg, format)
          : QString());
  row(kCrossedSidelobe, a_beam.first_sidelobe_db ? format.Decibels(*a_beam.first_sidelobe_db) : none,
      b_beam.first_sidelobe_db ? format.Decibels(*b_beam.first_sidelobe_db) : none,
      a_beam.first_sidelobe_db && b_beam.first_sidelobe_db
          ? SignedDecibels(*a_beam.first_sidelobe_db - *b_beam.first_sidelobe_db, format)
          : QString());
  row(kCrossedBehind, format.Decibels(along.back_lobe_db), format.Decibels(across.back_lobe_db),
      SignedDecibels(along.back_lobe_db - across.back_lobe_db, format));
  ui_->crossedDifference->setText(CrossedDifferenceText(crossed.difference, format));
  // The group is shown only after every cell and the difference text are set.
  ui_->crossedGroup->show();
}

// Each column is filled only when its part holds figures. The optics column needs Estimates in the
// estimates part, and the full-wave column needs FullWaveFigures in the full-wave part. A Problem
// or an absent outcome leaves that column empty after clearContents.
void EstimatesTab::ShowComparison() {
  const WorkshopFormat format;
  QTableWidget* table = ui_->comparisonTable;
  table->clearContents();
  const auto& estimates = document_->EstimatesResult();
  const auto& full_wave = document_->FullWaveOutcome();
  const project::FeedEstimates* optics =
      estimates && std::holds_alternative<project::Estimates>(*estimates)
          ? &std::get<project::Estimates>(*estimates).figures
          : nullptr;
  const project::FullWaveFigures* full =
      full_wave && std::holds_alternative<project::FullWaveFigures>(*full_wave)
          ? &std::get<project::FullWaveFigures>(*full_wave)
          : nullptr;
  const QString none = QStringLiteral("нет");
  if (optics) {
    SetCell(table, kGainRow, kOpticsColumn, format.Fixed(optics->gain_dbi, 2));
    SetCell(table, kEfficiencyRow, kOpticsColumn, format.Percent(optics->aperture_efficiency));
    const auto& beam = optics->profile_plane;
    SetCell(table, kWidthRow, kOpticsColumn,
            beam.half_power_width_deg ? FineDegrees(*beam.half_power_width_deg, format) : none);
    SetCell(table, kSidelobeRow, kOpticsColumn, beam.first_sidelobe_db ? format.Decibels(*beam.first_sidelobe_db) : none);
    SetCell(table, kBehindRow, kOpticsColumn, format.Decibels(optics->back_lobe_db));
    // Physical optics reports no power balance, hence the dash.
    SetCell(table, kBalanceRow, kOpticsColumn, QStringLiteral("—"));
  }
  if (full) {
    const design::FullWaveResult& r = full->result;
    SetCell(table, kGainRow, kFullWaveColumn, r.gain_dbi ? format.Fixed(*r.gain_dbi, 2) : none);
    SetCell(table, kEfficiencyRow, kFullWaveColumn, r.aperture_efficiency ? format.Percent(*r.aperture_efficiency) : none);
    SetCell(table, kWidthRow, kFullWaveColumn, r.half_power_width_deg ? FineDegrees(*r.half_power_width_deg, format) : none);
    SetCell(table, kSidelobeRow, kFullWaveColumn, r.first_sidelobe_db ? format.Decibels(*r.first_sidelobe_db) : none);
    // The level behind and the balance are printed without a check, unlike the optional gain,
    // efficiency, width and sidelobe.
    SetCell(table, kBehindRow, kFullWaveColumn, format.Decibels(r.largest_behind_db));
    SetCell(table, kBalanceRow, kFullWaveColumn, BalanceText(r.power_balance, format));
    // Sizes in wavelengths are millimetres divided by the full-wave result's wavelength: a 250 mm
    // spacing at λ = 500 mm gives 0.50 λ.
    const double lambda = r.wavelength_mm;
    // kEAcross makes %8 read поперек and puts поперек ее into %9. Any other polarisation reads
    // вдоль and leaves %9 empty.
    const bool across = full->feed.polarization == design::FieldPolarization::kEAcross;
    // Each QString::arg fills the lowest-numbered placeholders still left. The chained calls
    // therefore fill %1 with the segment count, %2 to %6 with the feed sizes and the feed note, %7
    // with the unknowns, and %8 and %9 with the polarisation words. The feed note is a dash
    // without optics; it says the feed is the same when the optics' LineFeed equals the full-wave
    // feed; otherwise it warns that the difference is not only from the models.
    ui_->fullWaveModel->setText(
        QStringLiteral("Полная волна: метод моментов в плоскости профиля (E %8 фокальной линии), %1 отрезков, "
                       "%7 неизвестных (рефлектор с облучателем симметричны относительно оси). "
                       "Облучатель — ряд диполей %9на фокальной линии в s = %2 (%3 λ) перед проводящей полосой "
                       "шириной b = %4 (%5 λ); вдоль ширины — равномерная линия длиной W. "
                       "Физическая оптика — с облучателем вкладки «Облучатель»: %6.")
            .arg(r.mesh.size())
            .arg(format.Millimetres(full->feed.spacing_mm), format.Fixed(full->feed.spacing_mm / lambda, 2),
                 format.Millimetres(full->feed.width_mm), format.Fixed(full->feed.width_mm / lambda, 2),
                 optics == nullptr                                      ? QStringLiteral("—")
                 : optics->feed.feed == design::LineFeed{full->feed}    ? QStringLiteral("тот же облучатель")
                                                                        : FeedModelTitle(optics->model) +
                                                                              QStringLiteral(", другой облучатель: "
                                                                                             "разница — не только "
                                                                                             "от моделей"))
            .arg(r.unknowns_solved)
            .arg(across ? QStringLiteral("поперек") : QStringLiteral("вдоль"),
                 across ? QStringLiteral("поперек ее ") : QString()));
  } else {
    // Without full-wave figures, the model description is cleared.
    ui_->fullWaveModel->clear();
  }
  // Each difference is full wave minus physical optics, and a row gets one only when both values
  // exist. The level-behind and balance rows never get a difference.
  if (optics && full) {
    const design::FullWaveResult& r = full->result;
    const auto& beam = optics->profile_plane;
    if (r.gain_dbi) SetCell(table, kGainRow, kDifferenceColumn, SignedDecibels(*r.gain_dbi - optics->gain_dbi, format));
    if (r.aperture_efficiency) {
      SetCell(table, kEfficiencyRow, kDifferenceColumn,
              format.Fixed(100 * (*r.aperture_efficiency - optics->aperture_efficiency), 1) + QStringLiteral(" п. п."));
    }
    if (r.half_power_width_deg && beam.half_power_width_deg) {
      SetCell(table, kWidthRow, kDifferenceColumn, FineDegrees(*r.half_power_width_deg - *beam.half_power_width_deg, format));
    }
    if (r.first_sidelobe_db && beam.first_sidelobe_db) {
      SetCell(table, kSidelobeRow, kDifferenceColumn, SignedDecibels(*r.first_sidelobe_db - *beam.first_sidelobe_db, format));
    }
  }
  // The verdict: the full wave when there is one, with why.
  if (full) {
    // The style is reset so that the red of an earlier problem does not colour the verdict.
    ui_->fullWaveVerdict->setStyleSheet(QString());
    ui_->fullWaveVerdict->setText(QStringLiteral(
        "Верьте полной волне: в плоскости профиля она точна, с переотражением между облучателем и вершиной, "
        "дифракцией на кромках и излучением назад, которые физическая оптика дает приближенно. Стойки есть "
        "только в физической оптике; потерь и ошибок поверхности нет ни в одной из моделей."));
  } else if (full_wave && std::holds_alternative<project::Problem>(*full_wave)) {
    const auto& problem = std::get<project::Problem>(*full_wave);
    // A design beyond the full wave's reach is shown in normal colour, and any other problem in
    // red.
    const bool beyond = std::holds_alternative<project::BeyondFullWave>(problem);
    ui_->fullWaveVerdict->setStyleSheet(beyond ? QString() : QStringLiteral("color: #b00000;"));
    ui_->fullWaveVerdict->setText(ProblemText(problem, format));
  } else {
    // With no outcome yet, the verdict is empty.
    ui_->fullWaveVerdict->clear();
  }
  // This runs last because clearContents and SetCell made new items in the default colour; it
  // reapplies the greying of the full-wave columns while a solve is busy.
  ShowFullWaveProgress();
}

// Expects the estimates part to hold a result, as it does after a kEstimates change. A Problem
// clears the figures and shows its text instead.
void EstimatesTab::ShowEstimates() {
  const WorkshopFormat format;
  const auto& result = *document_->EstimatesResult();
  if (const auto* problem = std::get_if<project::Problem>(&result)) {
    Clear();
    ui_->estimatesProblem->setText(ProblemText(*problem, format));
    return;
  }
  const project::Estimates& estimates = std::get<project::Estimates>(result);
  const project::FeedEstimates& e = estimates.figures;
  ui_->estimatesProblem->clear();
  // A crossed feed shows its second group; otherwise a group left from an earlier crossed design
  // is hidden.
  if (estimates.crossed) {
    ShowCrossed(e, *estimates.crossed);
  } else {
    ui_->crossedGroup->hide();
  }
  ui_->feedName->setText(FeedModelTitle(e.model));
  ui_->wavelength->setText(format.Millimetres(e.wavelength_mm));
  const auto& reflector = document_->ReflectorResult();
  // The rim angle comes from the reflector part and is set only when that part holds a Reflector.
  if (reflector && std::holds_alternative<project::Reflector>(*reflector)) {
    ui_->rimAngle->setText(format.Degrees(std::get<project::Reflector>(*reflector).figures.rim_angle_deg));
  }
  // The taper's rows are cos-q's alone.
  for (QLabel* field : {ui_->spaceTaper, ui_->edgeTaper, ui_->feedExponent}) {
    // setRowVisible hides the label and the field of each row together.
    ui_->estimatesFigures->setRowVisible(field, e.taper.has_value());
  }
  if (e.taper) {
    ui_->spaceTaper->setText(format.Decibels(e.taper->space_taper_db));
    // The edge taper is the one entered in the inputs, while the space taper and q come from the
    // estimates.
    ui_->edgeTaper->setText(format.Decibels(document_->Inputs().feed.edge_taper_db));
    ui_->feedExponent->setText(format.Fixed(e.taper->feed_exponent, 3));
  }
  ui_->taperEfficiency->setText(format.Percent(e.taper_efficiency));
  ui_->spilloverEfficiency->setText(format.Percent(e.spillover_efficiency));
  ui_->phaseEfficiency->setText(format.Percent(e.phase_efficiency));
  ui_->blockageLoss->setText(format.Fixed(e.blockage_loss_db, 2) + QStringLiteral(" дБ"));
  ui_->apertureEfficiency->setText(format.Percent(e.aperture_efficiency));
  // A gain in dBi converts to a ratio as 10^(dBi/10), so 30 dBi prints as a ratio of 1000 beside
  // 30.0 дБи.
  ui_->gain->setText(QStringLiteral("%1 раза, %2 дБи")
                         .arg(format.Fixed(std::pow(10.0, e.gain_dbi / 10), 1), format.Fixed(e.gain_dbi, 1)));
  // The gain label now has text, so later ShowRunDirectivity calls will also refresh the
  // calculator line.
  ShowCalculatorDirectivity();
  ui_->profileBeam->setText(WidthText(e.profile_plane.half_power_width_deg, format));
  ui_->widthBeam->setText(WidthText(e.width_plane.half_power_width_deg, format));
  ui_->profileSidelobe->setText(SidelobeText(e.profile_plane.first_sidelobe_db, format));
  ui_->widthSidelobe->setText(SidelobeText(e.width_plane.first_sidelobe_db, format));
  ui_->backLobe->setText(format.Decibels(e.back_lobe_db) + QStringLiteral(" от максимума"));
  const design::FocalRatioCurve& curve = e.feed.curve;
  // Both the best F/D and its gain must exist; otherwise the label says that no F/D from 0.2 to 1
  // can be computed.
  ui_->bestFocalRatio->setText(curve.best_focal_ratio && curve.best_gain_dbi
                                   ? QStringLiteral("%1 (%2 дБи)").arg(format.Fixed(*curve.best_focal_ratio, 2),
                                                                       format.Fixed(*curve.best_gain_dbi, 1))
                                   : QStringLiteral("нет: ни одно F/D от 0,2 до 1 не считается"));
  ui_->meshOpening->setText(format.Millimetres(e.mesh_opening_mm));
  // One table row is written for each allowed loss in the normal tolerance. The axial tolerance is
  // indexed by the same row, so it must hold at least as many entries.
  for (int row = 0; row < static_cast<int>(e.normal_tolerance.allowed.size()); ++row) {
    const auto i = static_cast<std::size_t>(row);
    SetCell(ui_->toleranceTable, row, 0, format.Fixed(e.normal_tolerance.allowed[i].loss_db, 2));
    SetCell(ui_->toleranceTable, row, 1, format.Length(e.normal_tolerance.allowed[i].rms_error_mm));
    SetCell(ui_->toleranceTable, row, 2, format.Length(e.axial_tolerance.allowed[i].rms_error_mm));
  }
  // The closing figure is the plain Ruze tolerance for a 1 dB loss at this wavelength, from
  // AllowedRmsError(1, λ), to set against the trough's weighted ones.
  ui_->toleranceNote->setText(
      QStringLiteral("По нормали — отклонение листа от расчетной поверхности вдоль ее нормали; вдоль оси — "
                     "ошибка глубины, как ее мерят под линейкой, положенной на края (вкладка «Проверка»). "
                     "Вес желоба ⟨w⟩ = %1 по нормали и %2 вдоль оси; простая формула Рузе (⟨w⟩ = 1) "
                     "дала бы для 1 дБ ε = %3 мм.")
          .arg(format.Fixed(e.normal_tolerance.mean_weight, 3), format.Fixed(e.axial_tolerance.mean_weight, 3),
               format.Length(design::AllowedRmsError(1, e.wavelength_mm))));
}

}  // namespace parcyl::workshop
