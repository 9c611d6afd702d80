#include <QBuffer>
#include <QPdfWriter>

#include "parcyl/drawing/template_files.h"

namespace parcyl::drawing {

std::variant<QByteArray, TooManyPages, RenderFailure> TemplatePdf(const RibDrawing& drawing, Paper paper,
                                                                  const QLocale& locale) {
  const auto planned = PlanTemplate(drawing, TemplatePageLayout(paper));
  if (const auto* too_many = std::get_if<TooManyPages>(&planned)) return *too_many;
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("parcyl"));
    writer.setTitle(QStringLiteral("Шаблон ребра рефлектора 1:1"));
    if (!PaintTemplate(writer, drawing, std::get<TemplatePlan>(planned), locale)) {
      return RenderFailure{QStringLiteral("the PDF could not be painted")};
    }
  }  // the writer ends the document here
  return bytes;
}

}  // namespace parcyl::drawing
