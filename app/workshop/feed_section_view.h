// The feed tab's picture of the trough's cross-section with its feed: the
// very SVG sheet that "Сохранить чертеж…" writes (feed_section_files.h),
// drawn to fit the widget with its proportions kept, on white, its pens
// widened to be seen at the widget's scale. Without a drawing it says why
// in a line of text.
#pragma once

#include <QByteArray>
#include <QString>
#include <QSvgRenderer>
#include <QWidget>

namespace parcyl::workshop {

class FeedSectionView : public QWidget {
 public:
  explicit FeedSectionView(QWidget* parent = nullptr);

  void ShowSvg(const QByteArray& svg);
  // No drawing: `why` in its place.
  void ShowNone(const QString& why);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer renderer_;
  QByteArray svg_;
  QRectF view_box_;           // the sheet's, with room for the texts
  double stroke_factor_ = 0;  // the pens' widening the renderer holds
  bool has_svg_ = false;
  QString why_;
};

}  // namespace parcyl::workshop
