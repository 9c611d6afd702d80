// The rib's DXF: layer CUT holds the outline, layer MARKS the marks
// (dxf_in_memory.h makes the file).
#include <charconv>
#include <string>

#include "dxf_in_memory.h"
#include "parcyl/drawing/template_files.h"

namespace parcyl::drawing {
namespace {

using detail::OnLayer;

const std::string kCutLayer = "CUT";
const std::string kMarksLayer = "MARKS";

void WriteEntities(DL_Dxf& dxf, DL_WriterA& dw, const RibDrawing& d) {
  // Flag 1 marks the polyline closed, so the last vertex joins the first. The vertex count must
  // match the writeVertex calls that follow.
  dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(d.cut.size()), 0, 0, 1), OnLayer(kCutLayer));
  for (const ModelPoint& p : d.cut) dxf.writeVertex(dw, DL_VertexData(p.x_mm, p.y_mm, 0.0, 0.0));
  dxf.writePolylineEnd(dw);

  // One attribute set is shared by every mark on layer MARKS.
  const DL_Attributes marks = OnLayer(kMarksLayer);
  const auto line = [&](ModelPoint a, ModelPoint b) {
    dxf.writeLine(dw, DL_LineData(a.x_mm, a.y_mm, 0.0, b.x_mm, b.y_mm, 0.0), marks);
  };
  line(d.axis.from, d.axis.to);
  line(d.rim_line.from, d.rim_line.to);
  const double h = d.cross_half_mm;
  // The vertex and the focus each get a cross of two lines, each 2 * h long.
  for (const ModelPoint& c : {d.vertex, d.focus}) {
    line({c.x_mm - h, c.y_mm}, {c.x_mm + h, c.y_mm});
    line({c.x_mm, c.y_mm - h}, {c.x_mm, c.y_mm + h});
  }
  // to_chars ignores the locale, so the decimal point is always '.'. With fixed and 2 decimals,
  // 1234.5 becomes "1234.50".
  char number[32];
  char* end =
      std::to_chars(number, number + sizeof number, d.inputs.reflector.focal_length_mm, std::chars_format::fixed, 2).ptr;
  const std::string label = "F = " + std::string(number, static_cast<std::size_t>(end - number)) + " mm";
  const ModelPoint at = d.focus_label;
  // The first and second alignment points are both the label point, and justifications 0, 0 put
  // the text's baseline start at focus_label, `label_height_mm` high, unscaled and unrotated.
  dxf.writeText(dw, DL_TextData(at.x_mm, at.y_mm, 0.0, at.x_mm, at.y_mm, 0.0, d.label_height_mm, 1.0, 0, 0, 0, label,
                                "Standard", 0.0),
                marks);
}

}  // namespace

std::variant<QByteArray, RenderFailure> RibDxf(const RibDrawing& drawing) {
  // Layer CUT is black and MARKS is blue. The lambda writes the entities when DxfInMemory calls
  // it, and RibDxf returns its bytes or its RenderFailure.
  return detail::DxfInMemory({{kCutLayer, DL_Codes::black}, {kMarksLayer, DL_Codes::blue}},
                             [&drawing](DL_Dxf& dxf, DL_WriterA& dw) { WriteEntities(dxf, dw, drawing); });
}

}  // namespace parcyl::drawing
