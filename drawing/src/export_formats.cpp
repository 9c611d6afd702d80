/*
 * Maps each export format's name to a function that makes the format's bytes from a RibDrawing.
 * All three functions share one signature, so each ignores the paper or the locale when its format
 * has no use for them. FindExportFormat looks a name up in that table.
 */
#include "parcyl/drawing/export_formats.h"

namespace parcyl::drawing {
namespace {

ExportBytes PdfBytes(const RibDrawing& drawing, Paper paper, const QLocale& locale) {
  auto pdf = TemplatePdf(drawing, paper, locale);
  // Moves whichever alternative TemplatePdf returned (bytes, TooManyPages or RenderFailure) into
  // ExportBytes, which therefore has to hold each of them.
  return std::visit([](auto&& made) -> ExportBytes { return std::move(made); }, std::move(pdf));
}

ExportBytes SvgBytes(const RibDrawing& drawing, Paper, const QLocale& locale) { return RibSvg(drawing, locale); }

ExportBytes DxfBytes(const RibDrawing& drawing, Paper, const QLocale&) {
  auto dxf = RibDxf(drawing);
  return std::visit([](auto&& made) -> ExportBytes { return std::move(made); }, std::move(dxf));
}

}  // namespace

const std::array<ExportFormatEntry, 3> kExportFormats = {{
    {"pdf", "pdf", "tiled on the paper with an overview page", true, &PdfBytes},
    {"svg", "svg", "one sheet in millimetres", false, &SvgBytes},
    {"dxf", "dxf", "layers CUT and MARKS in millimetres, for a cutter", false, &DxfBytes},
}};

const ExportFormatEntry* FindExportFormat(std::string_view name) {
  for (const ExportFormatEntry& entry : kExportFormats) {
    if (entry.name == name) return &entry;
  }
  // An unknown name gives null, and the caller must check for it.
  return nullptr;
}

}  // namespace parcyl::drawing
