// The "Диаграмма" tab: the radiation patterns across the profile and along
// the width, in dB from −40 to 0 over −180° to 180°, with each plane's −3 dB
// width and first sidelobe, from the document's estimates with the design's
// feed: for a real feed physical optics over the whole circle, the field
// behind the reflector included; for cos-q the aperture model (−90° to
// 90°: it has nothing behind the aperture plane); along the width the
// uniform line. Beside them the profile plane in full wave over the whole
// circle. Its spin box is the document's edge taper (default 10 dB), which
// only cos-q takes: it is greyed for the other feeds.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "parcyl/project/design_document.h"

class QLineSeries;

namespace Ui {
class PatternTab;
}

namespace parcyl::workshop {

class PatternTab : public QWidget {
 public:
  explicit PatternTab(QWidget* parent = nullptr);
  ~PatternTab() override;

  void SetDocument(project::DesignDocument& document);

 private:
  void ShowEstimates();
  void ShowFullWave();

  std::unique_ptr<Ui::PatternTab> ui_;
  QLineSeries* profile_plane_;
  QLineSeries* width_plane_;
  QLineSeries* full_wave_;
  QLineSeries* crossed_;  // a crossed feed's second row, E across; empty otherwise
  project::DesignDocument* document_ = nullptr;
};

}  // namespace parcyl::workshop
