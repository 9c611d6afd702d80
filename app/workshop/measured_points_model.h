// The "Проверка" tab's table of measured depths, as a model over rows of
// numbers rather than an item per cell, so that 10^6 points open at once.
//
// Each row holds a position and a depth, either of which may be missing
// (a row not yet finished) or typed as a text that is no number (kept as
// typed, so the user sees it and the tab names it). kSpareRows empty rows
// follow the last row that holds anything, for typing more.
//
//   MeasuredPointsModel model;
//   model.SetPoints({{100, 56.25}, {300, 131.25}});   // 2 rows + 3 spare
//   model.setData(model.index(2, 0), "500");           // a row not yet finished
//   model.setData(model.index(2, 1), "156,25");        // now a point
//   model.Read().points                                 // 3 points
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "parcyl/design/measured_data.h"
#include "parcyl/design/reflector_fit.h"

namespace parcyl::workshop {

class MeasuredPointsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kSpareRows = 3;

  explicit MeasuredPointsModel(QObject* parent = nullptr);

  struct Row {
    std::optional<double> cells[2];
  };
  using Rows = std::vector<Row>;
  // The rows of points, a NaN as an empty cell: made on any thread, for
  // SetRows to take without copying.
  static Rows RowsOf(const std::vector<design::DepthPoint>& points);

  // Replaces every row; no PointsEdited.
  void SetRows(Rows rows);
  void SetPoints(const std::vector<design::DepthPoint>& points) { SetRows(RowsOf(points)); }
  // Every row empty; PointsEdited.
  void Clear();

  // The table read: its complete rows as points, each with its 1-based row,
  // the rows not yet finished, and the first cell that is no number.
  struct Reading {
    std::vector<design::DepthPoint> points;
    std::vector<int> rows_of_points;
    std::vector<int> unfinished_rows;
    std::optional<std::pair<int, design::MeasuredDataError>> unreadable;  // row, and why
  };
  Reading Read() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 signals:
  // A cell was typed into or the table cleared.
  void PointsEdited();

 private:
  Rows rows_;
  std::map<std::pair<int, int>, QString> unread_;  // (row, column) → the text as typed
};

}  // namespace parcyl::workshop
