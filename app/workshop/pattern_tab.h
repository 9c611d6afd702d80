// The "Диаграмма" tab: the radiation patterns across the profile and along
// the width, in dB from −40 to 0 over −90° to 90°, for the edge taper of the
// spin box (default 10 dB), with each plane's −3 dB width and first
// sidelobe. The plot and the figures follow the spin box as it turns.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "parcyl/design/geometry.h"

class QLineSeries;

namespace Ui {
class PatternTab;
}

namespace parcyl::workshop {

class PatternTab : public QWidget {
  Q_OBJECT

 public:
  explicit PatternTab(QWidget* parent = nullptr);
  ~PatternTab() override;

  // The run's reflector, already checked (workshop_run.h).
  void ShowReflector(const design::ReflectorInputs& reflector);
  double EdgeTaper() const;

 signals:
  // The spin box's new value, for the tabs that follow the taper.
  void EdgeTaperChanged(double taper_db);

 private:
  void Recompute();

  std::unique_ptr<Ui::PatternTab> ui_;
  QLineSeries* profile_plane_;
  QLineSeries* width_plane_;
  std::optional<design::ReflectorInputs> reflector_;
};

}  // namespace parcyl::workshop
