/*
 * Fits a window's frame rectangle inside a screen's available area, and finds that area from the
 * screen under the rectangle's centre, falling back to the primary screen.
 */
#include "keep_on_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace parcyl {

QRect KeptOnScreen(const QRect& outer, const QRect& available) {
  if (available.isEmpty() || available.contains(outer)) return outer;
  const QSize size = outer.size().boundedTo(available.size());
  // A frame as wide as the area sits at its left edge: 500 available at 0 with width 500 gives
  // max(0, min(255, 499 + 1 - 500)) = 0.
  const int x = std::max(available.left(), std::min(outer.left(), available.right() + 1 - size.width()));
  const int y = std::max(available.top(), std::min(outer.top(), available.bottom() + 1 - size.height()));
  return {QPoint(x, y), size};
}

QRect AvailableAreaFor(const QRect& outer) {
  const QScreen* screen = QGuiApplication::screenAt(outer.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace parcyl
