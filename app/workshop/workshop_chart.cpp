#include "workshop_chart.h"

#include <QLegend>

namespace parcyl::workshop {

QChart* NewWorkshopChart(Qt::Alignment legend) {
  auto* chart = new QChart();
  // The chart takes the default locale when it is made; numbers follow it.
  chart->setLocalizeNumbers(true);
  chart->legend()->setAlignment(legend);
  chart->setMargins(QMargins(4, 4, 4, 4));
  return chart;
}

void ShowChart(QChartView* view, QChart* chart) {
  QChart* before = view->chart();
  view->setChart(chart);
  if (before != chart) delete before;
}

QValueAxis* NewWorkshopAxis(QChart* chart, const QString& title, const QString& label_format) {
  auto* axis = new QValueAxis(chart);
  axis->setTitleText(title);
  axis->setLabelFormat(label_format);
  return axis;
}

}  // namespace parcyl::workshop
