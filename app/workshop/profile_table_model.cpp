/*
 * Holds the profile rows and turns each cell into text on demand through Cell. Both the view's
 * data() and the clipboard's TabSeparatedText use Cell, so the screen and the copy show the same
 * text. SetRows swaps in the new rows inside a model reset and takes a fresh WorkshopFormat at the
 * same time.
 */
#include "profile_table_model.h"

namespace parcyl::workshop {
namespace {

QString ColumnTitle(int column) {
  switch (column) {
    case ProfileTableModel::kPosition:
      return QStringLiteral("Положение y, мм");
    case ProfileTableModel::kDepth:
      return QStringLiteral("Глубина от вершины, мм");
    case ProfileTableModel::kBelowRim:
      return QStringLiteral("Ниже линии краев, мм");
    case ProfileTableModel::kArc:
      return QStringLiteral("По поверхности, мм");
    // Any column outside the four gets an empty title.
    default:
      return {};
  }
}

}  // namespace

ProfileTableModel::ProfileTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ProfileTableModel::SetRows(std::vector<design::ProfileRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  // The format is rebuilt inside the reset, so views redraw every cell with it.
  format_ = WorkshopFormat();
  endResetModel();
}

int ProfileTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has rows or columns.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ProfileTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QString ProfileTableModel::Cell(const design::ProfileRow& row, int column) const {
  switch (column) {
    case kPosition:
      return format_.Length(row.y_mm);
    case kDepth:
      return format_.Length(row.depth_mm);
    case kBelowRim:
      return format_.Length(row.below_rim_mm);
    case kArc:
      return format_.Length(row.arc_mm);
    default:
      return {};
  }
}

QVariant ProfileTableModel::data(const QModelIndex& index, int role) const {
  // Indexes that are invalid or past the last row give no data.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return Cell(rows_[static_cast<std::size_t>(index.row())], index.column());
  // Every cell is right-aligned, so the digits of numbers with one decimal place line up.
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant ProfileTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return ColumnTitle(section);
  // Rows are numbered from 1.
  return section + 1;
}

QString ProfileTableModel::TabSeparatedText() const {
  QString text;
  for (int column = 0; column < kColumns; ++column) {
    // A tab between cells and a newline after the last one, for the titles here and for every row
    // below; 3 rows give 4 lines.
    text += ColumnTitle(column) + (column + 1 < kColumns ? u'\t' : u'\n');
  }
  for (const design::ProfileRow& row : rows_) {
    for (int column = 0; column < kColumns; ++column) {
      text += Cell(row, column) + (column + 1 < kColumns ? u'\t' : u'\n');
    }
  }
  return text;
}

}  // namespace parcyl::workshop
