// The trough's cross-section with its feed, as a plain description laid
// out once and drawn by every back end (feed_section_files.h: one PDF page,
// an SVG sheet, a DXF): the reflector's profile, the axis and the aperture
// plane, the focal line, the feed as built (feed_construction.h: the
// dipole in section, the strip or the corner's plates at their heights),
// the struts that hold it, a few rays from the phase centre to the
// reflector and on to the aperture plane, and the dimensions.
//
// Model coordinates, millimetres, as in rib_drawing.h: X across the
// aperture from the axis, Y up the axis from the vertex. The texts' size
// and the gaps between the dimensions scale with the drawing (a fixed
// share of its width), so that the layout holds at any scale a back end
// prints it at.
//
// The dimensions: D over the aperture plane above everything; the depth H
// on the right from the vertex to the rim; F (the phase centre's height
// above the vertex, on the focal line) and h (the dipoles' height) on the
// left; over the feed b and, on its right, s (the screen), or α at the
// apex, L along the right plate and s (the corner). The line feed has h
// alone (h = F).
//
// The struts: n of them at one station (the section shows one), from 0 to
// design::kMaxStrutsPerStation = 8 (a feed held from every side; input_ranges.h), or none. A strut
// ends on the feed's conductor at a point u from −1 (its left edge)
// through 0 (its middle: the strip's middle, the corner's apex) to 1 (its
// right edge); the bare line's struts all end at the dipole.
// - From the rims: ⌈n/2⌉ from the right rim to u = 1, 1 − 1/⌈n/2⌉, … and
//   ⌊n/2⌋ from the left to the mirror points: n = 2 is one from each rim
//   to the nearer edge.
// - From the vertex: one strut goes up the axis to the dipole (n = 1),
//   and n ≥ 2 spread evenly from u = −1 to 1, the middle one of an odd n
//   again up the axis to the dipole.
//
// When the feed drawn at the drawing's scale is less than 8 letters
// across, its dimensions go on an enlarged view of it over D (FeedDetail),
// magnified by the least factor of the series 1, 2, 2.5, 4, 5 × 10^k that
// makes it 8 letters across: a 5 m trough (F = 1300) at 1420 MHz shows its
// default screen enlarged 4 times, its default corner 2 times.
//
// The rays: from the phase centre (0, F) to the reflector at X = ±0.35,
// ±0.7 and ±0.95 of D/2 and straight up to the aperture plane Y = H (or,
// where the focal line lies above the rims, to Y = F); a ray whose X falls
// within the feed's half width is left out (the feed blocks it).
//
// Worked example: D = 1000, W = 2000, f = 1420, F = 350, H = 178.57, the
// default screen, two struts from the rims: the profile from (−500, 178.57) to
// (500, 178.57), the dipole at (0, 329.12) (d = 2.11 mm), the strip from
// (−52.82, 381.94) to (52.82, 381.94), struts (±500, 178.57) to
// (±52.82, 381.94), six rays, dimensions D, H, F, h, b, s.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "parcyl/design/feed_construction.h"
#include "parcyl/design/input_ranges.h"
#include "parcyl/drawing/rib_drawing.h"

namespace parcyl::drawing {

enum class StrutMount { kNone, kFromRims, kFromVertex };

struct FeedSectionInputs {
  design::FeedBuildInputs feed;  // the reflector, the feed, its phase centre
  StrutMount struts = StrutMount::kFromRims;
  int strut_count = 2;           // n, with kFromRims or kFromVertex
};

// A strut count outside 0..design::kMaxStrutsPerStation.
struct StrutCountProblem {
  int value = 0;
  int limit = 0;
  friend bool operator==(const StrutCountProblem&, const StrutCountProblem&) = default;
};

enum class DimensionKind {
  kAperture,        // D
  kDepth,           // H
  kFocalLength,     // F: the phase centre above the vertex
  kDipoleHeight,    // h: the dipoles above the vertex
  kScreenWidth,     // b
  kScreenSpacing,   // s: dipoles to the strip
  kCornerSide,      // L
  kCornerSpacing,   // s: dipoles to the apex
  kCornerAngle,     // α, degrees
};

enum class TextAnchor { kStart, kCentre, kEnd };

struct ModelText {
  ModelPoint at;  // on the baseline: its start, centre or end by `anchor`
  TextAnchor anchor = TextAnchor::kStart;
  double width_mm = 0;  // the layout's estimate: 0.6 of the height a letter
};

struct Dimension {
  DimensionKind kind{};
  double value = 0;                  // mm, or degrees for the angle
  std::vector<ModelLine> lines;      // the dimension line(s) and the extension lines
  std::vector<ModelLine> arrows;     // the arrowheads' strokes
  ModelText text;
};

// The feed enlarged, where it is too small beside the reflector for its
// own dimensions: drawn over D, `magnification` times its size, with the
// dimensions b and s (or α, L, s) around it instead of around the feed.
struct FeedDetail {
  double magnification = 1;  // of the series 1, 2, 2.5, 4, 5 × 10^k
  ModelPoint dipole;
  double dipole_mark_radius_mm = 0;
  ModelPoint focus;                                 // the phase centre
  std::vector<std::vector<ModelPoint>> conductors;
  ModelText caption;                                // "Облучатель, увеличение ×4"
};

struct FeedSection {
  FeedSectionInputs inputs;
  design::FeedConstruction built;
  std::vector<ModelPoint> profile;               // rim to rim
  ModelLine axis;                                // below the vertex to above the feed
  ModelLine aperture;                            // the aperture plane through the rims
  ModelPoint focus;                              // the focal line in section: the phase centre
  double cross_half_mm = 0;                      // of the focus's cross
  ModelPoint dipole;                             // its centre
  double dipole_radius_mm = 0;                   // as built
  double dipole_mark_radius_mm = 0;              // at least a visible dot
  std::vector<std::vector<ModelPoint>> conductors;  // the strip, or the plates as one polyline
  std::vector<ModelLine> struts;
  std::vector<std::vector<ModelPoint>> rays;     // phase centre, reflector, aperture plane
  std::vector<Dimension> dimensions;
  std::optional<FeedDetail> detail;
  double text_height_mm = 0;                     // the letters' height in model mm
  ModelBox bounds;                               // everything, the texts too, with a border
};

// The strut count, the construction (design::BuildFeed, whose problem it
// passes on), then the layout.
std::variant<FeedSection, design::FeedBuildProblem, StrutCountProblem> MakeFeedSection(
    const FeedSectionInputs& inputs);

}  // namespace parcyl::drawing
