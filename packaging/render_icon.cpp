// Writes the application's icon for the desktop's icon theme: PNG files of
// the 32 x 32 original and larger renderings of the same pixels, each pixel
// scaled up as a square so that the drawing stays crisp, and the same
// pixels as a scalable SVG drawing, one rectangle per run of a colour
// along a row:
//   render_icon OUT_DIR  -> OUT_DIR/32x32.png, 128x128.png, 256x256.png, scalable.svg
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdio>

#include "resources/MAINICON.xpm"

namespace {

QString SvgOf(const QImage& icon) {
  QString svg = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                    "viewBox=\"0 0 %1 %2\" shape-rendering=\"crispEdges\">\n")
                    .arg(icon.width())
                    .arg(icon.height());
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width();) {
      const QRgb colour = icon.pixel(x, y);
      int end = x + 1;
      while (end < icon.width() && icon.pixel(end, y) == colour) ++end;
      if (qAlpha(colour) != 0) {
        svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"%4\"/>\n")
                   .arg(x)
                   .arg(y)
                   .arg(end - x)
                   .arg(QColor(colour).name());
      }
      x = end;
    }
  }
  svg += QStringLiteral("</svg>\n");
  return svg;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: render_icon OUT_DIR\n", stderr);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const QImage icon(mainicon_xpm);
  if (icon.isNull() || !out.mkpath(".")) return 1;
  for (const int size : {32, 128, 256}) {
    const QImage image = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
    const QString name = QStringLiteral("%1x%1.png").arg(size);
    if (!image.save(out.filePath(name), "PNG")) return 1;
  }
  QFile svg(out.filePath(QStringLiteral("scalable.svg")));
  if (!svg.open(QIODevice::WriteOnly) || svg.write(SvgOf(icon.convertToFormat(QImage::Format_ARGB32)).toUtf8()) < 0 ||
      !svg.flush()) {
    return 1;
  }
  return 0;
}
