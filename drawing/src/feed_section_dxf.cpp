/*
 * Writes the feed section as a DXF file in memory. FeedSectionDxf hands detail::DxfInMemory a
 * table of seven layers with their colours and a callback. WriteEntities, called through that
 * callback, emits the reflector, axes, focus cross, feed, optional enlarged detail, struts, rays
 * and dimensions in model millimetres with z = 0. Each entity names its layer through OnLayer,
 * using the same constants as the layer table, so a name changed here changes both.
 */
#include <string>

#include "drawing_texts.h"
#include "dxf_in_memory.h"
#include "parcyl/drawing/feed_section_files.h"

namespace parcyl::drawing {
namespace {

using detail::OnLayer;

const std::string kReflector = "REFLECTOR";
const std::string kAxes = "AXES";
const std::string kFeed = "FEED";
const std::string kStruts = "STRUTS";
const std::string kRays = "RAYS";
const std::string kDimensions = "DIMENSIONS";
const std::string kDetail = "FEED_DETAIL";

void WriteEntities(DL_Dxf& dxf, DL_WriterA& dw, const FeedSection& s) {
  // Writes the header with the vertex count and flags 0, so the polyline stays open, then each
  // vertex, then the end marker. The count comes from the same vector, so the two always agree.
  const auto polyline = [&](const std::vector<ModelPoint>& points, const std::string& layer) {
    dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(points.size()), 0, 0, 0), OnLayer(layer));
    for (const ModelPoint& p : points) dxf.writeVertex(dw, DL_VertexData(p.x_mm, p.y_mm, 0.0, 0.0));
    dxf.writePolylineEnd(dw);
  };
  const auto line = [&](const ModelLine& l, const std::string& layer) {
    dxf.writeLine(dw, DL_LineData(l.from.x_mm, l.from.y_mm, 0.0, l.to.x_mm, l.to.y_mm, 0.0), OnLayer(layer));
  };
  polyline(s.profile, kReflector);
  line(s.axis, kAxes);
  line(s.aperture, kAxes);
  const double c = s.cross_half_mm;
  // The cross is centred on x = 0, not on focus.x_mm, and spans c each way: with c = 5 the
  // horizontal arm runs from x = −5 to 5 at the focus height.
  line({{-c, s.focus.y_mm}, {c, s.focus.y_mm}}, kAxes);
  line({{0, s.focus.y_mm - c}, {0, s.focus.y_mm + c}}, kAxes);
  dxf.writeCircle(dw, DL_CircleData(s.dipole.x_mm, s.dipole.y_mm, 0.0, s.dipole_radius_mm), OnLayer(kFeed));
  for (const auto& conductor : s.conductors) polyline(conductor, kFeed);
  if (s.detail) {
    const FeedDetail& d = *s.detail;
    // Only the dipole circle grows with the magnification (radius 2 mm at magnification 5 gives 10
    // mm); the detail cross keeps the plain half-size c.
    dxf.writeCircle(dw, DL_CircleData(d.dipole.x_mm, d.dipole.y_mm, 0.0, d.magnification * s.dipole_radius_mm),
                    OnLayer(kDetail));
    for (const auto& conductor : d.conductors) polyline(conductor, kDetail);
    line({{-c, d.focus.y_mm}, {c, d.focus.y_mm}}, kDetail);
    line({{0, d.focus.y_mm - c}, {0, d.focus.y_mm + c}}, kDetail);
    const ModelPoint at = d.caption.at;
    // Horizontal justification 1 and vertical 0 centre the caption on its baseline. Justified text
    // is placed by the second point, so both points are the caption position.
    dxf.writeText(dw,
                  DL_TextData(at.x_mm, at.y_mm, 0.0, at.x_mm, at.y_mm, 0.0, s.text_height_mm, 1.0, 0, 1, 0,
                              detail::DetailCaptionAscii(d.magnification), "Standard", 0.0),
                  OnLayer(kDetail));
  }
  for (const ModelLine& strut : s.struts) line(strut, kStruts);
  for (const auto& ray : s.rays) polyline(ray, kRays);
  for (const Dimension& d : s.dimensions) {
    for (const ModelLine& l : d.lines) line(l, kDimensions);
    for (const ModelLine& l : d.arrows) line(l, kDimensions);
    // Group 72: 0 left, 1 centre, 2 right; the alignment point is the second.
    const int h = d.text.anchor == TextAnchor::kStart ? 0 : d.text.anchor == TextAnchor::kCentre ? 1 : 2;
    const ModelPoint at = d.text.at;
    dxf.writeText(dw,
                  DL_TextData(at.x_mm, at.y_mm, 0.0, at.x_mm, at.y_mm, 0.0, s.text_height_mm, 1.0, 0, h, 0,
                              detail::DimensionTextAscii(d.kind, d.value), "Standard", 0.0),
                  OnLayer(kDimensions));
  }
}

}  // namespace

std::variant<QByteArray, RenderFailure> FeedSectionDxf(const FeedSection& section) {
  return detail::DxfInMemory({{kReflector, DL_Codes::black},
                              {kAxes, DL_Codes::blue},
                              {kFeed, DL_Codes::red},
                              {kStruts, DL_Codes::black},
                              {kRays, DL_Codes::magenta},
                              {kDimensions, DL_Codes::green},
                              {kDetail, DL_Codes::red}},
                             [&section](DL_Dxf& dxf, DL_WriterA& dw) { WriteEntities(dxf, dw, section); });
}

}  // namespace parcyl::drawing
