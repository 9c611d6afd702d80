#include "feed_section_view.h"

#include <QPainter>

namespace parcyl::workshop {

FeedSectionView::FeedSectionView(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("Сечение рефлектора с облучателем"));
}

void FeedSectionView::ShowSvg(const QByteArray& svg) {
  why_.clear();
  has_svg_ = renderer_.load(svg);
  if (!has_svg_) why_ = QStringLiteral("Чертеж не построился.");
  update();
}

void FeedSectionView::ShowNone(const QString& why) {
  has_svg_ = false;
  why_ = why;
  update();
}

void FeedSectionView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!has_svg_) {
    painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, why_);
    return;
  }
  // The sheet's proportions kept, centred, a few pixels in from the edges.
  const QRectF room = QRectF(rect()).adjusted(4, 4, -4, -4);
  QSizeF size = renderer_.viewBoxF().size();
  size.scale(room.size(), Qt::KeepAspectRatio);
  const QRectF target(room.center() - QPointF(size.width() / 2, size.height() / 2), size);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer_.render(&painter, target);
}

}  // namespace parcyl::workshop
