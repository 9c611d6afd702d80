// The "Проверка" tab: the depths measured on a built reflector under a
// straightedge laid across both rims (typed, pasted, or read from a CSV
// file with the header position_mm,depth_mm), the parabola fitted to them
// (design/reflector_fit.h), its deviations in a plot, Ruze's loss at the
// run's frequency and where the feed belongs against the design's F.
//
// The file and the pasted text are read by the reader of `parcyl-calc fit`
// (design/measured_data.h): ',' ';' tab or blanks between cells, the header
// position_mm,depth_mm optional; the table takes up to kMaxTablePoints
// (input_ranges.h). The fit follows every edit of the table.
// Rows left empty are skipped, and a row with one cell filled in (typed, or
// pasted with an empty cell) is a row not yet finished: it is named below
// the result and left out. A cell that
// is not a usable number, fewer than 4 points, points at one or two
// positions or a curve that is not deepest in the middle are said in words,
// naming the row where there is one, and nothing is computed. Ruze's loss
// beyond ε = λ/10 comes with the warning that the rule no longer holds.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "parcyl/design/geometry.h"
#include "parcyl/design/measured_data.h"
#include "parcyl/design/reflector_fit.h"
#include "workshop_texts.h"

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
  void ShowFit(const design::ReflectorFit& fit, const std::vector<design::DepthPoint>& points,
               const std::vector<int>& rows_of_points);
  void ShowError(const QString& text);
  void OpenCsv();
  void Paste();
  // Reads a file's or the clipboard's text (design/measured_data.h) into the table.
  void ReadPoints(std::string_view text, RowsAre rows, design::EmptyCells empty_cells);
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
