/*
 * Shows one image at the top-left corner, unscaled, over the widget's filled background;
 * SetPicture replaces the image and schedules a repaint.
 */
#include "picture_box.h"

#include <QPainter>

#include "accessible_roles.h"

namespace parcyl {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  InstallAccessibleRoles();
  setAutoFillBackground(true);
}

void PictureBox::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  update();
}

void PictureBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), picture_);
}

}  // namespace parcyl
