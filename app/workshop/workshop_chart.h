// The charts of the workshop's tabs, made alike: the axes' numbers in the
// user's locale (a decimal comma under Russian settings), narrow margins,
// the legend where the tab wants it.
//
//   QChart* chart = NewWorkshopChart(Qt::AlignBottom);
//   QValueAxis* level = NewWorkshopAxis(chart, "Уровень, дБ", "%.0f");
//   chart->addAxis(level, Qt::AlignLeft);
#pragma once

#include <QChart>
#include <QChartView>
#include <QString>
#include <QValueAxis>

namespace parcyl::workshop {

// Owned by the caller, or by the QChartView it is set on.
QChart* NewWorkshopChart(Qt::Alignment legend);

// Shows `chart` in `view`, which takes it, and deletes the chart shown
// before: a chart view releases its old chart rather than deleting it, and
// one made by a form starts with a chart of its own.
void ShowChart(QChartView* view, QChart* chart);

// An axis owned by `chart`, its labels written with `label_format` (printf
// style, the mark then localised).
QValueAxis* NewWorkshopAxis(QChart* chart, const QString& title, const QString& label_format);

}  // namespace parcyl::workshop
