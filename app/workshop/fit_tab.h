// The "Проверка" tab: the depths measured on a built reflector under a
// straightedge laid across both rims (typed, pasted, or read from a CSV
// file), the parabola the document fits to them (design/reflector_fit.h),
// its deviations in a plot, Ruze's loss at the design's frequency and where
// the feed belongs against the design's F.
//
// The file and the pasted text are read by the reader of `parcyl-calc fit`
// (design/measured_data.h): ',' ';' tab or blanks between cells, the header
// position_mm,depth_mm optional; up to 10^6 points, read off the interface
// thread. The table is a model over the points (measured_points_model.h),
// and every edit of it goes to the document, whose fit follows. Rows left
// empty are skipped, and a row with one cell filled in is a row not yet
// finished: it is named below the result and left out. A cell that is not
// a usable number, fewer than 4 points, points at one or two positions or
// a curve that is not deepest in the middle are said in words, naming the
// row where there is one. Ruze's loss beyond ε = λ/10 comes with the
// warning that the rule no longer holds.
#pragma once

#include <QSharedPointer>
#include <QWidget>
#include <qcustomplot.h>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "parcyl/design/measured_data.h"
#include "parcyl/files/read_file.h"
#include "parcyl/project/background_result.h"
#include "measured_points_model.h"
#include "parcyl/project/design_document.h"
#include "workshop_texts.h"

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
  void SetDocument(project::DesignDocument& document);

 private:
  // A file or a pasted text read off the interface thread: its points, or
  // why there are none.
  struct ReadText {
    std::variant<std::vector<design::DepthPoint>, files::ReadFailure, design::MeasuredDataError> read;
    QString path;  // empty for a paste
    MeasuredPointsModel::Rows rows;  // the table's rows of the points
    bool has_gaps = false;                // a pasted row with an empty cell
  };
  using PlotData = QSharedPointer<QCPGraphDataContainer>;

  void TableEdited();
  void ShowFit();
  void ShowError(const QString& text);
  void OpenCsv();
  void Paste();
  void ShowRead(ReadText&& text);
  void SetRows(std::vector<design::DepthPoint> points, MeasuredPointsModel::Rows rows, bool has_gaps);
  void Clear();

  std::unique_ptr<Ui::FitTab> ui_;
  MeasuredPointsModel* model_;
  PathChooser* chooser_ = nullptr;
  project::DesignDocument* document_ = nullptr;
  project::MeasuredPoints shown_points_;  // the document's points the table shows
  std::vector<int> rows_of_points_;       // the table row of each point
  std::vector<int> unfinished_rows_;
  QString table_error_;                   // a cell that is no number, in words
  project::BackgroundResult<ReadText> reading_;
  project::BackgroundResult<PlotData> plotting_;  // the deviations as the plot's data
};

}  // namespace parcyl::workshop
