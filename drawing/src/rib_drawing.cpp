#include "parcyl/drawing/rib_drawing.h"

#include <algorithm>
#include <cmath>

#include "parcyl/design/rib_outline.h"

namespace parcyl::drawing {
namespace {

constexpr double kCrossHalfMm = 6;
constexpr double kLabelHeightMm = 4;
// The label "F = 12345,67 мм" is about 15 letters of 0.6 of their height.
constexpr double kLabelWidthMm = 15 * 0.6 * kLabelHeightMm;
constexpr double kBorderMm = 5;

}  // namespace

design::Checked<RibDrawing> MakeRibDrawing(const TemplateInputs& inputs) {
  const design::ReflectorInputs& r = inputs.reflector;
  if (auto problem = design::CheckReflector(r)) return *problem;
  auto outline = design::MakeRibOutline(r.aperture_mm, r.focal_length_mm, inputs.thickness_mm, inputs.rib_depth_mm);
  if (const auto* problem = std::get_if<design::GeometryProblem>(&outline)) return *problem;
  const auto& rib = std::get<design::RibOutline>(outline);

  RibDrawing d;
  d.inputs = inputs;
  d.cut.reserve(rib.points.size());
  for (const design::ProfilePoint& p : rib.points) d.cut.push_back({p.y_mm, p.x_mm});

  const double f = r.focal_length_mm;
  const double half = r.aperture_mm / 2;
  // The axis runs past the focus and past the rim line, whichever is higher,
  // so the focus cross sits on it even when the focus lies inside the dish.
  const double top = std::max(f, r.depth_mm) + 2 * kCrossHalfMm;
  d.axis = {{0, rib.back_x_mm - 10}, {0, top}};
  d.rim_line = {{-half, r.depth_mm}, {half, r.depth_mm}};
  d.vertex = {0, 0};
  d.focus = {0, f};
  d.cross_half_mm = kCrossHalfMm;
  d.label_height_mm = kLabelHeightMm;
  d.focus_label = {kCrossHalfMm + 2, f + 2};

  const double edge = std::abs(d.cut.front().x_mm);
  const double right = std::max({edge, d.focus_label.x_mm + kLabelWidthMm, kCrossHalfMm});
  const double highest_cut = std::max(d.cut.front().y_mm, d.cut[rib.edge_points - 1].y_mm);
  d.bounds = {-std::max(edge, kCrossHalfMm) - kBorderMm, d.axis.from.y_mm - kBorderMm, right + kBorderMm,
              std::max({top, highest_cut, r.depth_mm, d.focus_label.y_mm + kLabelHeightMm}) + kBorderMm};
  return d;
}

}  // namespace parcyl::drawing
