// The rib template as a plain description, computed once and drawn by every
// back end (the pages, SVG, DXF): what is cut and what is only marked.
//
// Model coordinates, millimetres: X across the aperture from the centre line
// (the profile's y), Y along the axis from the vertex towards the focus (the
// profile's x), so the reflector opens upwards. The pages and SVG flip Y;
// DXF keeps it.
//
// Worked example: D = 1000, F = 4000/11, H = 171.875, t = 2, b = 30:
//   cut        the closed rib outline, X from −501.133 to 501.133,
//              Y from −32 (the back line) up to 170.227 at the rims
//   axis       X = 0 from Y = −32 − 10 to Y = F + 12 ≈ 375.6 (past the
//              focus cross, or past the rim line when that lies higher)
//   rim line   Y = 171.875 from X = −500 to 500
//   vertex     (0, 0), focus (0, 363.636), labelled "F = 363,64 мм" under a
//              Russian locale
#pragma once

#include <vector>

#include "parcyl/design/geometry.h"
#include "parcyl/design/geometry_problem.h"

namespace parcyl::drawing {

struct TemplateInputs {
  design::ReflectorInputs reflector;  // D, W, f and the run's F and H
  double thickness_mm;                // t, the sheet the rib carries
  double rib_depth_mm;                // b, below the deepest point of the rib's edge
};

struct ModelPoint {
  double x_mm;
  double y_mm;
};

struct ModelLine {
  ModelPoint from;
  ModelPoint to;
};

struct ModelBox {
  double left_mm, bottom_mm, right_mm, top_mm;
  double Width() const { return right_mm - left_mm; }
  double Height() const { return top_mm - bottom_mm; }
};

struct RibDrawing {
  TemplateInputs inputs;
  // To cut: the closed outline (the last point joins the first). Every chord
  // of its curved edge stays within 0.01 mm of the true edge.
  std::vector<ModelPoint> cut;
  // Marks, not cut.
  ModelLine axis;      // from below the back line to past the focus
  ModelLine rim_line;  // across the aperture at the caller's depth H
  ModelPoint vertex;
  ModelPoint focus;
  double cross_half_mm;      // the half size of the vertex's and the focus's crosses
  ModelPoint focus_label;    // where the label's left end sits, on its baseline
  double label_height_mm;    // the label's letter height
  // Everything above, with room for the label, and a 5 mm border.
  ModelBox bounds;
};

// Problems as for design::CheckReflector, then design::MakeRibOutline.
design::Checked<RibDrawing> MakeRibDrawing(const TemplateInputs& inputs);

}  // namespace parcyl::drawing
