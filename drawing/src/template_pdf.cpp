/*
 * Makes the template PDF in memory. It first plans the tiles for the chosen paper and refuses when
 * they would need too many pages. It then paints the overview page and every tile, and turns a
 * painting failure into a RenderFailure.
 */
#include <QPdfWriter>

#include "file_starts.h"
#include "parcyl/drawing/template_files.h"

namespace parcyl::drawing {

std::variant<QByteArray, TooManyPages, RenderFailure> TemplatePdf(const RibDrawing& drawing, Paper paper,
                                                                  const QLocale& locale) {
  const auto planned = PlanTemplate(drawing, TemplatePageLayout(paper));
  if (const auto* too_many = std::get_if<TooManyPages>(&planned)) return *too_many;
  auto bytes = detail::PdfBytes(QStringLiteral("Шаблон ребра рефлектора 1:1"), [&](QPdfWriter& writer) {
    // The plan is a TemplatePlan here, since TooManyPages has already returned.
    return PaintTemplate(writer, drawing, std::get<TemplatePlan>(planned), locale);
  });
  if (!bytes) return RenderFailure{QStringLiteral("the PDF could not be painted")};
  return *std::move(bytes);
}

}  // namespace parcyl::drawing
