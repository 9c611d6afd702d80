/*
 * Holds the fit tab's table as rows of two optional cells, u and d. It also keeps, in unread_ by
 * row and column, the text of any cell that was typed but is not a number, so the user still sees
 * that text as typed. setData parses each edit, adjusts the row count and emits PointsEdited; Read
 * then turns the rows into points, unfinished rows and the first unreadable cell, with row numbers
 * counted from 1 throughout. SetRows replaces everything from a file or a paste without emitting
 * PointsEdited, while Clear does emit it. A fixed number of spare empty rows always follows the
 * data, for typing into.
 */
#include "measured_points_model.h"

#include <QLocale>
#include <cmath>

namespace parcyl::workshop {

MeasuredPointsModel::MeasuredPointsModel(QObject* parent) : QAbstractTableModel(parent) {}

MeasuredPointsModel::Rows MeasuredPointsModel::RowsOf(const std::vector<design::DepthPoint>& points) {
  // NaN is a cell left empty (a pasted row not yet finished).
  const auto cell = [](double value) { return std::isnan(value) ? std::nullopt : std::optional(value); };
  Rows rows;
  rows.reserve(points.size());
  for (const design::DepthPoint& point : points) rows.push_back({{cell(point.position_mm), cell(point.depth_mm)}});
  return rows;
}

void MeasuredPointsModel::SetRows(Rows rows) {
  beginResetModel();
  rows_ = std::move(rows);
  // Unreadable cells belong to the old rows, so they are dropped along with them.
  unread_.clear();
  endResetModel();
}

void MeasuredPointsModel::Clear() {
  beginResetModel();
  rows_.clear();
  unread_.clear();
  endResetModel();
  // Unlike SetRows, clearing counts as an edit, so listeners read the now empty table.
  emit PointsEdited();
}

// A row with one cell filled in is not finished yet; a row with both is a
// point, or the first cell in it that is no number is the table's error.
MeasuredPointsModel::Reading MeasuredPointsModel::Read() const {
  Reading reading;
  reading.points.reserve(rows_.size());
  reading.rows_of_points.reserve(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const int row = static_cast<int>(i);
    // A cell counts as filled if it holds either a number or unreadable text.
    const bool filled[2] = {rows_[i].cells[0] || unread_.count({row, 0}) > 0,
                            rows_[i].cells[1] || unread_.count({row, 1}) > 0};
    if (!filled[0] && !filled[1]) continue;
    if (!filled[0] || !filled[1]) {
      // Rows are numbered from 1, as the table's header shows them.
      reading.unfinished_rows.push_back(row + 1);
      continue;
    }
    if (rows_[i].cells[0] && rows_[i].cells[1]) {
      reading.points.push_back({*rows_[i].cells[0], *rows_[i].cells[1]});
      reading.rows_of_points.push_back(row + 1);
      continue;
    }
    // Only the first unreadable cell is reported; later rows with one are counted neither as
    // points nor as unfinished.
    if (reading.unreadable) continue;
    // If cell 0 holds a number, the unreadable cell is column 1; if both cells are unreadable,
    // column 0 is reported.
    const int column = rows_[i].cells[0] ? 1 : 0;
    const QByteArray text = unread_.at({row, column}).toUtf8();
    auto value = design::ReadMeasuredNumber(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    // The text was kept in unread_ only because it failed to read, so reading it again gives the
    // error again.
    design::MeasuredDataError error = std::get<design::MeasuredDataError>(std::move(value));
    error.line = static_cast<std::size_t>(row + 1);
    error.column = column == 0 ? "u, мм" : "d, мм";
    reading.unreadable = std::pair{row + 1, std::move(error)};
  }
  return reading;
}

int MeasuredPointsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // The spare rows follow the last row that holds anything.
  return static_cast<int>(rows_.size()) + kSpareRows;
}

int MeasuredPointsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant MeasuredPointsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  const auto unread = unread_.find({index.row(), index.column()});
  if (unread != unread_.end()) return unread->second;
  // Spare rows below the data show as empty.
  if (index.row() >= static_cast<int>(rows_.size())) return QString();
  const auto& cell = rows_[static_cast<std::size_t>(index.row())].cells[index.column()];
  // The shortest text that reads back as the same number: the fit works
  // from the numbers, and the user sees what the file said.
  return cell ? QLocale().toString(*cell, 'g', QLocale::FloatingPointShortest) : QString();
}

bool MeasuredPointsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const int row = index.row();
  const int column = index.column();
  const int rows_before = rowCount();
  // Typing into a spare row grows rows_ up to that row, with empty rows in between.
  if (row >= static_cast<int>(rows_.size())) rows_.resize(static_cast<std::size_t>(row) + 1);
  auto& cell = rows_[static_cast<std::size_t>(row)].cells[column];
  const QString text = value.toString().trimmed();
  const QByteArray bytes = text.toUtf8();
  const auto read =
      design::ReadMeasuredNumber(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  // The cell's old content, whether a number or unread text, is removed first.
  unread_.erase({row, column});
  cell.reset();
  if (const double* number = std::get_if<double>(&read)) {
    cell = *number;
  } else if (std::get<design::MeasuredDataError>(read).kind != design::MeasuredDataErrorKind::kEmptyCell) {
    unread_[{row, column}] = text;
  }
  // Trailing rows left empty are dropped, so the spare rows follow the data.
  while (!rows_.empty() && !rows_.back().cells[0] && !rows_.back().cells[1] &&
         !unread_.count({static_cast<int>(rows_.size()) - 1, 0}) &&
         !unread_.count({static_cast<int>(rows_.size()) - 1, 1})) {
    rows_.pop_back();
  }
  // For example, with 3 rows of data, typing into the first spare row makes rows_ 4 long, so
  // rowCount grows by one and that row is announced as inserted; emptying the last data row
  // shrinks rows_ and announces rows as removed.
  const int rows_after = rowCount();
  if (rows_after > rows_before) {
    beginInsertRows({}, rows_before, rows_after - 1);
    endInsertRows();
  } else if (rows_after < rows_before) {
    beginRemoveRows({}, rows_after, rows_before - 1);
    endRemoveRows();
  }
  emit dataChanged(index, index);
  emit PointsEdited();
  return true;
}

Qt::ItemFlags MeasuredPointsModel::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant MeasuredPointsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Row headers count from 1, matching the row numbers used in messages.
  if (orientation == Qt::Vertical) return section + 1;
  return section == 0 ? QStringLiteral("u, мм") : QStringLiteral("d, мм");
}

}  // namespace parcyl::workshop
