// Painting in millimetres on a page: one transform per page takes them to
// the device's pixels, so the same code serves a PDF at 1200 dpi and a
// printer at its own resolution. Texts are set with the transform reset and
// a pixel size worked out from their height in millimetres, so that no
// scale touches the font twice.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace parcyl::drawing::detail {

// A QFont's pixel size is its em; capital letters are about 0.72 of it.
constexpr double kCapToEm = 1 / 0.72;

class PageCanvas {
 public:
  PageCanvas(QPainter& painter, double px_per_mm) : p_(painter), px_per_mm_(px_per_mm) {}

  QPainter& painter() { return p_; }
  // Page millimetres (from the paint rectangle's top-left) to device pixels.
  QTransform PageToDevice() const { return QTransform::fromScale(px_per_mm_, px_per_mm_); }

  // `text` with its baseline at `at` (in the painter's current coordinates),
  // starting there, centred on it or ending there.
  enum class Anchor { Start, Centre, End };
  void Text(QPointF at, const QString& text, double height_mm, const QColor& colour, Anchor anchor = Anchor::Start) {
    const QPointF device_at = p_.transform().map(at);
    p_.save();
    UnscaledFont(height_mm, colour);
    const double width = p_.fontMetrics().horizontalAdvance(text);
    const double shift = anchor == Anchor::Start ? 0 : anchor == Anchor::Centre ? width / 2 : width;
    p_.drawText(device_at - QPointF(shift, 0), text);
    p_.restore();
  }

  // `text` wrapped at word breaks into lines of `width_mm`, its first line's
  // top at `top_left` (page millimetres); returns the height it took.
  double Paragraph(QPointF top_left, double width_mm, const QString& text, double height_mm, const QColor& colour) {
    const QPointF device_at = p_.transform().map(top_left);
    p_.save();
    UnscaledFont(height_mm, colour);
    QRectF used;
    p_.drawText(QRectF(device_at, QSizeF(width_mm * px_per_mm_, 1e6)), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                text, &used);
    p_.restore();
    return used.height() / px_per_mm_;
  }

  void SetPen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(colour, width, style, Qt::FlatCap, Qt::MiterJoin);
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
  }

 private:
  // The transform reset (the caller saves the painter) and a font whose
  // capitals are `height_mm` high on the device.
  void UnscaledFont(double height_mm, const QColor& colour) {
    p_.resetTransform();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(height_mm * kCapToEm * px_per_mm_))));
    p_.setFont(font);
    p_.setPen(colour);
  }

  QPainter& p_;
  double px_per_mm_;
};

}  // namespace parcyl::drawing::detail
