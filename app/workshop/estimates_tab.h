// The "Характеристики" tab: the illumination (rim angle, space taper, the
// feed's exponent), the taper, spillover and aperture efficiencies, the
// gain beside the main window's directivity (which assumes an efficiency
// of 0.65), the beamwidths and first sidelobes of both planes, Ruze's
// surface tolerance for 0.25, 0.5, 1 and 3 dB and the mesh opening by the
// λ/10 rule of thumb. It follows the edge taper of the "Диаграмма" tab.
//
// Below, physical optics and full wave side by side: the gain, η, the
// profile plane's −3 dB width and first sidelobe, the level behind the
// reflector and the power balance, with their differences and the one to
// trust at this size; the full-wave solve's progress, and a button that
// stops it (or starts it again once stopped).
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "parcyl/calc/calculation.h"
#include "parcyl/project/design_document.h"

namespace Ui {
class EstimatesTab;
}

namespace parcyl::workshop {

class EstimatesTab : public QWidget {
 public:
  explicit EstimatesTab(QWidget* parent = nullptr);
  ~EstimatesTab() override;

  // Shows the document's estimates, now and whenever they change.
  void SetDocument(project::DesignDocument& document);
  // The main window's directivity for the design's run, to set the gain
  // beside; nullopt when the main window's run is not the design's.
  void ShowRunDirectivity(const std::optional<CalculationResult>& run);

 private:
  void ShowEstimates();
  void ShowCalculatorDirectivity();
  void Clear();
  void ShowComparison();
  void ShowFullWaveProgress();

  std::unique_ptr<Ui::EstimatesTab> ui_;
  project::DesignDocument* document_ = nullptr;
  std::optional<CalculationResult> run_;
};

}  // namespace parcyl::workshop
