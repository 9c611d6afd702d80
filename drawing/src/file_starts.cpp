/*
 * Starts every SVG sheet and paints every PDF into memory. StartSvgSheet opens the root element
 * and leaves it for the caller to close, while PdfBytes hands a 1200 dpi writer to the paint
 * callback.
 */
#include "file_starts.h"

#include <QBuffer>

#include "drawing_texts.h"

namespace parcyl::drawing::detail {

QString Mm(double value) { return QString::fromStdString(PlainNumber(value, 4)); }

void StartSvgSheet(QXmlStreamWriter& xml, const ModelBox& bounds, const QString& title) {
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("svg"));
  xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
  xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
  const QString width = Mm(bounds.Width()), height = Mm(bounds.Height());
  xml.writeAttribute(QStringLiteral("width"), width + QStringLiteral("mm"));
  xml.writeAttribute(QStringLiteral("height"), height + QStringLiteral("mm"));
  // Width, height and viewBox share the same numbers, so one user unit is one millimetre.
  xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(width, height));
  xml.writeTextElement(QStringLiteral("title"), title);
}

std::optional<QByteArray> PdfBytes(const QString& title, const std::function<bool(QPdfWriter&)>& paint) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("parcyl"));
    writer.setTitle(title);
    if (!paint(writer)) return std::nullopt;
  }  // the writer ends the file here
  // The bytes are read only here, after the writer and buffer are gone; the failure return inside
  // the block discards whatever was written.
  return bytes;
}

}  // namespace parcyl::drawing::detail
