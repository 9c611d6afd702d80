// The "Проверка" tab: the depths measured on a built reflector under a
// straightedge laid across both rims (typed, pasted, or read from a CSV
// file with the header position_mm,depth_mm), the parabola fitted to them
// (design/reflector_fit.h), its deviations in a plot, Ruze's loss at the
// run's frequency and where the feed belongs against the design's F.
//
// The fit follows every edit of the table. Rows left empty are skipped; a
// cell that is not a number, fewer than 4 points, points at one position or
// a curve that is not deepest in the middle are said in words, naming the
// row where there is one, and nothing is computed.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "parcyl/design/geometry.h"
#include "parcyl/design/reflector_fit.h"

class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace Ui {
class FitTab;
}

namespace parcyl::workshop {

class PathChooser;

class FitTab : public QWidget {
 public:
  explicit FitTab(QWidget* parent = nullptr);
  ~FitTab() override;

  void SetPathChooser(PathChooser* chooser) { chooser_ = chooser; }
  // The run's reflector, already checked (workshop_run.h): its F and f.
  void ShowReflector(const design::ReflectorInputs& reflector);

  // Puts the points in the table, one row each, and fits them.
  void SetPoints(const std::vector<design::DepthPoint>& points);

 private:
  void Refit();
  void ShowFit(const design::ReflectorFit& fit, const std::vector<design::DepthPoint>& points);
  void ShowError(const QString& text);
  void OpenCsv();
  void Paste();
  void Clear();

  std::unique_ptr<Ui::FitTab> ui_;
  QScatterSeries* deviations_;
  QLineSeries* zero_line_;
  QValueAxis* position_axis_;
  QValueAxis* deviation_axis_;
  PathChooser* chooser_ = nullptr;
  std::optional<design::ReflectorInputs> reflector_;
  bool filling_ = false;  // the table is being filled: one fit at the end
};

}  // namespace parcyl::workshop
