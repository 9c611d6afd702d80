#include "feed_section_view.h"

#include <QPainter>
#include <QRegularExpression>
#include <cmath>

namespace parcyl::workshop {
namespace {

// The sheet's pens are in millimetres at 1:1 (0.18 to 0.5 mm): at the
// scale of a tab, a fraction of a pixel. On screen each is drawn this many
// pixels per millimetre of its width on paper, so that the reflector is
// some 2 pixels wide and the thinnest lines one.
constexpr double kScreenPixelsPerPenMm = 4;

// The sheet's bounds hold its texts by an estimate of their width (0.6 of
// their height a letter, feed_section.h); the screen's font runs wider,
// and the renderer clips at the bounds: a margin of this share of the
// sheet's width on either side keeps the dimensions' ends in view.
constexpr double kTextMarginShare = 0.06;

// `svg` with every stroke-width multiplied by `factor`.
QByteArray WidenedStrokes(const QByteArray& svg, double factor) {
  static const QRegularExpression kStrokeWidth(QStringLiteral("stroke-width=\"([0-9.eE+-]+)\""));
  QString text = QString::fromUtf8(svg);
  QString out;
  out.reserve(text.size());
  qsizetype last = 0;
  for (auto it = kStrokeWidth.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(text).mid(last, m.capturedStart() - last);
    const double width = m.captured(1).toDouble() * factor;
    out += QStringLiteral("stroke-width=\"%1\"").arg(width, 0, 'g', 6);
    last = m.capturedEnd();
  }
  out += QStringView(text).mid(last);
  return out.toUtf8();
}

}  // namespace

FeedSectionView::FeedSectionView(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("Сечение рефлектора с облучателем"));
}

void FeedSectionView::ShowSvg(const QByteArray& svg) {
  why_.clear();
  svg_ = svg;
  stroke_factor_ = 0;  // widened at the next paint, for its size
  has_svg_ = renderer_.load(svg_);
  if (has_svg_) {
    const QRectF box = renderer_.viewBoxF();
    const double margin = kTextMarginShare * box.width();
    view_box_ = box.adjusted(-margin, 0, margin, 0);
  } else {
    why_ = QStringLiteral("Чертеж не построился.");
  }
  update();
}

void FeedSectionView::ShowNone(const QString& why) {
  has_svg_ = false;
  svg_.clear();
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
  QSizeF size = view_box_.size();
  size.scale(room.size(), Qt::KeepAspectRatio);
  const double factor = kScreenPixelsPerPenMm * view_box_.width() / size.width();
  if (std::abs(factor - stroke_factor_) > 0.1 * factor) {
    renderer_.load(WidenedStrokes(svg_, factor));
    stroke_factor_ = factor;
  }
  renderer_.setViewBox(view_box_);
  const QRectF target(room.center() - QPointF(size.width() / 2, size.height() / 2), size);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer_.render(&painter, target);
}

}  // namespace parcyl::workshop
