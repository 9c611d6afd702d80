// The "Характеристики" tab: every estimate with the design's feed
// (project/feed_estimates.h): the feed's name, the wavelength and rim
// angle (and for cos-q the space taper, the edge taper and q), the taper,
// spillover and phase efficiencies, the blockage by the feed and the
// struts, the aperture efficiency and the gain with it beside the main
// window's directivity (which assumes an efficiency of 0.65), the
// beamwidths and first sidelobes of both planes, the back lobe, the best
// F/D, Ruze's allowed RMS deviations for 0.25, 0.5, 1 and 3 dB normal to
// the surface and along the axis (as under a straightedge), and the mesh
// opening by the λ/10 rule of thumb.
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
  void ShowCrossed(const project::FeedEstimates& along, const project::CrossedRow& crossed);
  void ShowFullWaveProgress();

  std::unique_ptr<Ui::EstimatesTab> ui_;
  project::DesignDocument* document_ = nullptr;
  std::optional<CalculationResult> run_;
};

}  // namespace parcyl::workshop
