#include <QBuffer>
#include <QPdfWriter>

#include "parcyl/drawing/template_files.h"
#include "save_file.h"

namespace parcyl::drawing {

std::optional<TemplateFailure> WriteTemplatePdf(const QString& path, const RibDrawing& drawing, Paper paper,
                                                const QLocale& locale) {
  const auto planned = PlanTemplate(drawing, TemplatePageLayout(paper));
  if (const auto* too_many = std::get_if<TooManyPages>(&planned)) return *too_many;
  // The pages go to memory first: QPdfWriter reports no write errors of its
  // device, and SaveBytes does, with the reason.
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("parcyl"));
    writer.setTitle(QStringLiteral("Шаблон ребра рефлектора 1:1"));
    if (!PaintTemplate(writer, drawing, std::get<TemplatePlan>(planned), locale))
      return WriteFailure{path, QStringLiteral("the PDF could not be painted")};
  }
  if (auto failure = detail::SaveBytes(path, bytes)) return *failure;
  return std::nullopt;
}

}  // namespace parcyl::drawing
