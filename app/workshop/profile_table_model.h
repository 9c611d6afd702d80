// The profile table as a Qt model: one row per position, the four columns
// of design::ProfileRow, every number in the user's locale to 0.1 mm.
//
//   row of y = −500 for D = 1000, F = 363.64, H = 171.875:
//     "-500,0" | "171,9" | "0,0" | "-537,0"
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "parcyl/design/profile.h"
#include "workshop_format.h"

namespace parcyl::workshop {

class ProfileTableModel : public QAbstractTableModel {
 public:
  enum Column { kPosition, kDepth, kBelowRim, kArc, kColumns };

  explicit ProfileTableModel(QObject* parent = nullptr);

  void SetRows(std::vector<design::ProfileRow> rows);
  const std::vector<design::ProfileRow>& Rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The whole table for the clipboard: the column titles, then one line per
  // row, cells separated by tabs, as spreadsheets paste them.
  QString TabSeparatedText() const;

 private:
  QString Cell(const design::ProfileRow& row, int column) const;

  std::vector<design::ProfileRow> rows_;
  WorkshopFormat format_;
};

}  // namespace parcyl::workshop
