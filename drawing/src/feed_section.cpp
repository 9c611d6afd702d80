/*
 * MakeFeedSection builds the trough's cross-section with its feed as plain model geometry: the
 * parabolic profile, the focus, the dipole, the conductors, the struts, the rays and the
 * dimensions. Every text size, gap and arrowhead is a multiple of one letter height t, a fixed
 * share of the drawing's largest extent. Layout appends dimensions to the section being built.
 * FeedView maps the feed's own coordinates onto the drawing, at 1:1 or magnified for an enlarged
 * detail. The bounds are computed last, once every part is in place.
 */
#include "parcyl/drawing/feed_section.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing_texts.h"

namespace parcyl::drawing {
namespace {

// 201 points give 200 chords across the aperture.
constexpr int kProfilePoints = 201;
// The letters' height as a share of the drawing's largest extent, and the
// gaps in letter heights.
constexpr double kTextShare = 1.0 / 90;
constexpr double kDimensionGap = 2.5;  // between a part and its dimension, and between dimensions
constexpr double kExtensionOvershoot = 0.6;
constexpr double kArrowLength = 0.9;
constexpr double kArrowHalfAngle = 18 * std::numbers::pi / 180;
constexpr double kLetterWidth = 0.6;  // a letter's advance, of its height
constexpr double kBorder = 1.5;
constexpr double kRayShares[] = {0.35, 0.7, 0.95};
// The feed's drawn size, in letter heights, below which its dimensions go
// on an enlarged view.
constexpr double kFeedDetailLetters = 8;

ModelPoint Plus(ModelPoint a, double dx, double dy) { return {a.x_mm + dx, a.y_mm + dy}; }

class Layout {
 public:
  Layout(FeedSection& s, double t) : s_(s), t_(t) {}

  // A dimension line from a to b with arrowheads at both ends, its
  // extension lines, and its text.
  Dimension& Add(DimensionKind kind, double value, ModelPoint a, ModelPoint b, ModelText text) {
    // The width is estimated from the ASCII text, one letter advance per character: "b = 105.63
    // mm" has 13 characters, so 7.8 t.
    text.width_mm = kLetterWidth * t_ * static_cast<double>(detail::DimensionTextAscii(kind, value).size());
    Dimension d{kind, value, {{a, b}}, {}, text};
    const double length = std::hypot(b.x_mm - a.x_mm, b.y_mm - a.y_mm);
    // A zero-length dimension, such as the corner's angle with a equal to b, gets no arrowheads.
    if (length > 0) {
      const double ux = (b.x_mm - a.x_mm) / length, uy = (b.y_mm - a.y_mm) / length;
      // Capped at a third of the line so the two heads never meet: a line of 1.5 t gets heads of
      // 0.5 t instead of 0.9 t.
      const double arrow = std::min(kArrowLength * t_, length / 3);
      // With sign 1, the head at `a` opens along the line towards b; with sign −1, the head at `b`
      // opens back towards a. Each head is two strokes turned ±18° from the line.
      for (const auto& [tip, sign] : {std::pair{a, 1.0}, std::pair{b, -1.0}}) {
        for (const double turn : {kArrowHalfAngle, -kArrowHalfAngle}) {
          const double c = std::cos(turn), s = std::sin(turn);
          const double dx = sign * (ux * c - uy * s), dy = sign * (ux * s + uy * c);
          d.arrows.push_back({tip, Plus(tip, arrow * dx, arrow * dy)});
        }
      }
    }
    // The returned reference points into s_.dimensions, and the next Add may reallocate that
    // vector, so callers finish extending a dimension before they add the next one.
    s_.dimensions.push_back(d);
    return s_.dimensions.back();
  }

  // An extension line from a part's point to past the dimension line.
  static void Extend(Dimension& d, ModelPoint from, ModelPoint to) { d.lines.push_back({from, to}); }

  double t() const { return t_; }
  double gap() const { return kDimensionGap * t_; }
  double over() const { return kExtensionOvershoot * t_; }

 private:
  FeedSection& s_;
  double t_;
};

void Grow(ModelBox& box, ModelPoint p) {
  box.left_mm = std::min(box.left_mm, p.x_mm);
  box.right_mm = std::max(box.right_mm, p.x_mm);
  box.bottom_mm = std::min(box.bottom_mm, p.y_mm);
  box.top_mm = std::max(box.top_mm, p.y_mm);
}

ModelBox Bounds(const FeedSection& s) {
  // Starting the box at (0, 0) keeps the vertex inside it. The text boxes are only estimates from
  // the letter advance.
  ModelBox box{0, 0, 0, 0};
  for (const ModelPoint& p : s.profile) Grow(box, p);
  for (const ModelLine& l : {s.axis, s.aperture}) {
    Grow(box, l.from);
    Grow(box, l.to);
  }
  for (const auto& polyline : s.conductors)
    for (const ModelPoint& p : polyline) Grow(box, p);
  for (const auto& ray : s.rays)
    for (const ModelPoint& p : ray) Grow(box, p);
  for (const ModelLine& l : s.struts) {
    Grow(box, l.from);
    Grow(box, l.to);
  }
  const double r = s.dipole_mark_radius_mm;
  Grow(box, Plus(s.dipole, -r, -r));
  Grow(box, Plus(s.dipole, r, r));
  for (const Dimension& d : s.dimensions) {
    for (const auto& group : {d.lines, d.arrows})
      for (const ModelLine& l : group) {
        Grow(box, l.from);
        Grow(box, l.to);
      }
    const double width = d.text.width_mm;
    // The text's left edge follows from its anchor; the text is taken to reach 0.3 t below its
    // baseline and t above it.
    const double left = d.text.anchor == TextAnchor::kStart    ? d.text.at.x_mm
                        : d.text.anchor == TextAnchor::kCentre ? d.text.at.x_mm - width / 2
                                                               : d.text.at.x_mm - width;
    Grow(box, {left, d.text.at.y_mm - 0.3 * s.text_height_mm});  // descenders
    Grow(box, {left + width, d.text.at.y_mm + s.text_height_mm});
  }
  if (s.detail) {
    const FeedDetail& d = *s.detail;
    for (const auto& polyline : d.conductors)
      for (const ModelPoint& p : polyline) Grow(box, p);
    const double m = d.dipole_mark_radius_mm, c = s.cross_half_mm;
    Grow(box, Plus(d.dipole, -m, -m));
    Grow(box, Plus(d.dipole, m, m));
    Grow(box, Plus(d.focus, -c, -c));
    Grow(box, Plus(d.focus, c, c));
    const double w = d.caption.width_mm;
    Grow(box, {d.caption.at.x_mm - w / 2, d.caption.at.y_mm - 0.3 * s.text_height_mm});
    Grow(box, {d.caption.at.x_mm + w / 2, d.caption.at.y_mm + s.text_height_mm});
  }
  // The border is 1.5 letter heights: about 16.7 mm when t is 11.11 mm.
  const double border = kBorder * s.text_height_mm;
  return {box.left_mm - border, box.bottom_mm - border, box.right_mm + border, box.top_mm + border};
}

// Where the feed is drawn: its own coordinates (the dipoles at
// (0, dipole_y)) magnified `k` times about the dipoles, which go to `dipole`.
struct FeedView {
  double k;
  ModelPoint dipole;
  double dipole_y;
  // Example: with k = 5, dipole at (0, 300) and dipole_y = 100, the feed's point (2, 101) is drawn
  // at (10, 305).
  ModelPoint operator()(double x, double y) const { return {dipole.x_mm + k * x, dipole.y_mm + k * (y - dipole_y)}; }
};

// The screen's b and s, or the corner's α, L and s, around the feed as
// `view` draws it (`mark`, the dipole's drawn radius, in the feed's own
// millimetres); the highest point they reach.
double AddFeedDimensions(Layout& layout, const design::LineFeed& feed, const FeedView& view, double edge_half,
                         double back_y, double edges_y, double mark_mm) {
  const double t = layout.t(), gap = layout.gap(), over = layout.over();
  const double cx = view.dipole.x_mm, dipole = view.dipole.y_mm;
  const double edge = view.k * edge_half, back = view(0, back_y).y_mm, edges = view(0, edges_y).y_mm;
  // mark_mm is given in the feed's own millimetres, so it is scaled by k like every other feed
  // length.
  const double mark = view.k * mark_mm;
  if (const auto* sf = std::get_if<design::ScreenFeed>(&feed)) {
    // The screen width b goes a gap above the conductor.
    const double y = back + gap;
    // Over the middle when it fits between the arrowheads, else beside the right one.
    const bool fits = kLetterWidth * t *
                          static_cast<double>(detail::DimensionTextAscii(DimensionKind::kScreenWidth, sf->width_mm)
                                                  .size()) <
                      2 * edge - 2 * kArrowLength * t;
    const ModelText text = fits ? ModelText{{cx, y + 0.5 * t}, TextAnchor::kCentre}
                                : ModelText{{cx + edge + 0.5 * t, y - 0.35 * t}, TextAnchor::kStart};
    Dimension& b = layout.Add(DimensionKind::kScreenWidth, sf->width_mm, {cx - edge, y}, {cx + edge, y}, text);
    Layout::Extend(b, {cx - edge, back}, {cx - edge, y + over});
    Layout::Extend(b, {cx + edge, back}, {cx + edge, y + over});
    const double x = cx + edge + gap;
    Dimension& sd = layout.Add(DimensionKind::kScreenSpacing, sf->spacing_mm, {x, dipole}, {x, back},
                               {{x + 0.5 * t, (dipole + back) / 2 - 0.5 * t}, TextAnchor::kStart});
    Layout::Extend(sd, {cx + mark, dipole}, {x + over, dipole});
    Layout::Extend(sd, {cx + edge, back}, {x + over, back});
    // The top of what was placed: the line at y, plus the text that starts 0.5 t above it and is t
    // high.
    return y + 1.5 * t;
  }
  const auto* cf = std::get_if<design::CornerFeed>(&feed);
  // A feed that is neither a screen nor a corner gets no dimensions here; its highest point is the
  // top of the dipole's mark.
  if (cf == nullptr) return dipole + mark;
  // α left of the apex, clear of the axis and of L on the right.
  Dimension& a = layout.Add(DimensionKind::kCornerAngle, cf->angle_deg, {cx, back}, {cx, back},
                            {{cx - 0.6 * t, back + 0.8 * t}, TextAnchor::kEnd});
  // The angle is a text-only dimension: only its text is kept.
  a.lines.clear();
  a.arrows.clear();
  double top = std::max(back + 1.8 * t, edges);
  // L along the right plate, offset outward (up and away from the axis).
  const double dx = edge, dy = edges - back, side = std::hypot(dx, dy);
  const double nx = -dy / side, ny = dx / side;  // the plate's normal, towards +x and up
  const ModelPoint p0 = Plus({cx, back}, gap * nx, gap * ny), p1 = Plus({cx + edge, edges}, gap * nx, gap * ny);
  const ModelPoint middle{(p0.x_mm + p1.x_mm) / 2 + 0.5 * t * nx, (p0.y_mm + p1.y_mm) / 2 + 0.5 * t * ny};
  Dimension& l = layout.Add(DimensionKind::kCornerSide, cf->side_mm, p0, p1, {middle, TextAnchor::kStart});
  Layout::Extend(l, {cx, back}, Plus(p0, over * nx, over * ny));
  Layout::Extend(l, {cx + edge, edges}, Plus(p1, over * nx, over * ny));
  // The top is raised past the ends of L's extension lines and past L's text.
  top = std::max({top, p0.y_mm + over, p1.y_mm + over, middle.y_mm + t});
  // For a corner, the spacing goes on the left, since L takes the right.
  const double x = cx - (edge + gap);
  Dimension& sd = layout.Add(DimensionKind::kCornerSpacing, cf->spacing_mm, {x, dipole}, {x, back},
                             {{x - 0.5 * t, (dipole + back) / 2 - 0.5 * t}, TextAnchor::kEnd});
  Layout::Extend(sd, {cx - mark, dipole}, {x - over, dipole});
  Layout::Extend(sd, {cx, back}, {x - over, back});
  return top;
}

}  // namespace

std::variant<FeedSection, design::FeedBuildProblem, StrutCountProblem> MakeFeedSection(
    const FeedSectionInputs& inputs) {
  // A count outside 0 to kMaxStrutsPerStation is refused before the feed is built; the problem
  // carries the count and the bound it broke.
  if (inputs.strut_count < 0) return StrutCountProblem{inputs.strut_count, 0};
  if (inputs.strut_count > design::kMaxStrutsPerStation) return StrutCountProblem{inputs.strut_count, design::kMaxStrutsPerStation};
  auto built = design::BuildFeed(inputs.feed);
  // A feed that cannot be built is returned as it is, and nothing is drawn.
  if (const auto* problem = std::get_if<design::FeedBuildProblem>(&built)) return *problem;
  FeedSection s;
  s.inputs = inputs;
  s.built = std::get<design::FeedConstruction>(built);
  const design::FeedConstruction& c = s.built;
  const design::ReflectorInputs& r = inputs.feed.reflector;
  const double half = r.aperture_mm / 2, f = r.focal_length_mm, depth = r.depth_mm;
  const double feed_top = std::max(c.conductor_above_vertex_mm, c.dipoles_above_vertex_mm);
  // Example: D = 1000, feed top 350, H = 171.875 give t = 1000/90 ≈ 11.11 mm.
  const double t = kTextShare * std::max({r.aperture_mm, feed_top, depth});
  s.text_height_mm = t;
  Layout layout(s, t);
  const double gap = layout.gap(), over = layout.over();

  for (int i = 0; i < kProfilePoints; ++i) {
    // Points run across the aperture from −D/2 to D/2, at depth y²/4F. With D = 1000 and F =
    // 4000/11, the rim lies at 250000/1454.5 = 171.875.
    const double y = -half + r.aperture_mm * i / (kProfilePoints - 1);
    s.profile.push_back({y, y * y / (4 * f)});
  }
  s.focus = {0, f};
  s.cross_half_mm = t;
  s.dipole = {0, c.dipoles_above_vertex_mm};
  s.dipole_radius_mm = c.diameter_mm / 2;
  // A floor of 0.3 t keeps a thin dipole visible: a 2 mm diameter with t = 11.11 becomes a drawn
  // radius of 3.33 mm.
  s.dipole_mark_radius_mm = std::max(s.dipole_radius_mm, 0.3 * t);
  const double mark = s.dipole_mark_radius_mm;

  // The feed's conductors, and the point each rim's strut reaches.
  const double edge_half = c.plate_edges_half_width_mm;
  const double back = c.conductor_above_vertex_mm, edges = c.plate_edges_above_vertex_mm;
  const bool screen = std::holds_alternative<design::ScreenFeed>(inputs.feed.feed);
  const bool corner = std::holds_alternative<design::CornerFeed>(inputs.feed.feed);
  const bool line_feed = !screen && !corner;
  if (screen) s.conductors.push_back({{-edge_half, back}, {edge_half, back}});
  if (corner) s.conductors.push_back({{-edge_half, edges}, {0, back}, {edge_half, edges}});
  // The point u (−1 to 1) across the conductor where a strut ends.
  const double dipole_y0 = c.dipoles_above_vertex_mm;
  // u runs from −1 to 1. A screen is crossed flat; a corner from its left edge down to the apex (u
  // = 0) and up to its right edge. For any other feed, every strut ends just under the dipole's
  // mark.
  const auto on_feed = [&](double u) -> ModelPoint {
    if (screen) return {u * edge_half, back};
    if (corner) return {u * edge_half, back + std::abs(u) * (edges - back)};
    return {0, dipole_y0 - mark};
  };
  const ModelPoint to_dipole{0, dipole_y0 - mark};
  const int n = inputs.strut_count;
  if (inputs.struts == StrutMount::kFromRims) {
    // When the count is odd, the extra strut goes on the right: n = 3 gives two rim struts ending
    // at u = 1 and 0.5, and one on the left ending at u = −1.
    const int right = (n + 1) / 2, left = n / 2;
    for (int k = 0; k < right; ++k) s.struts.push_back({{half, depth}, on_feed(1 - static_cast<double>(k) / right)});
    for (int k = 0; k < left; ++k) s.struts.push_back({{-half, depth}, on_feed(-1 + static_cast<double>(k) / left)});
  } else if (inputs.struts == StrutMount::kFromVertex) {
    for (int j = 0; j < n; ++j) {
      // For odd n, the middle strut goes to the dipole. This also spares n = 1 the division by n −
      // 1 = 0: its single strut is the middle one.
      const bool middle = 2 * j + 1 == n;
      s.struts.push_back({{0, 0}, middle ? to_dipole : on_feed(-1 + 2.0 * j / (n - 1))});
    }
  }

  // The rays, outside the feed's shadow.
  const double ray_top = std::max(depth, f);
  const double shadow = std::max(edge_half, mark);
  for (const double share : kRayShares) {
    for (const double side : {-1.0, 1.0}) {
      const double y = side * share * half;
      // Rays that would meet the feed (within its half width or the mark) are skipped. Each kept
      // ray runs from the focus to the profile, then straight up to ray_top.
      if (std::abs(y) <= shadow) continue;
      s.rays.push_back({s.focus, {y, y * y / (4 * f)}, {y, ray_top}});
    }
  }

  // The feed's own dimensions: beside the feed where it is large enough
  // for them, else on an enlarged view of it over the drawing.
  const double dipole_y = c.dipoles_above_vertex_mm;
  const double feed_low = std::min(edges, dipole_y - mark), feed_high = std::max(back, dipole_y + mark);
  // The feed's size is the larger of its drawn width and height. 8 t over that size is rounded up:
  // t = 11.11 and a size of 20 give 4.44, so a magnification of 5.
  const double feed_size = std::max(2 * (edge_half + mark), feed_high - feed_low);
  const double magnification = line_feed ? 1 : detail::RoundUpToScaleSeries(kFeedDetailLetters * t / feed_size);
  double feed_dims_top = feed_top + mark;
  // A feed of at least eight letter heights rounds to 1 or below, so its dimensions go beside it
  // at 1:1.
  if (magnification <= 1) {
    feed_dims_top = std::max(feed_dims_top, AddFeedDimensions(layout, inputs.feed.feed, {1, {0, dipole_y}, dipole_y},
                                                              edge_half, back, edges, mark));
  }

  // D over everything, H on the right, F and h on the left.
  const double d_y = std::max({ray_top, feed_dims_top, f + s.cross_half_mm}) + gap;
  Dimension& d = layout.Add(DimensionKind::kAperture, r.aperture_mm, {-half, d_y}, {half, d_y},
                            {{0, d_y + 0.5 * t}, TextAnchor::kCentre});
  Layout::Extend(d, {-half, depth}, {-half, d_y + over});
  Layout::Extend(d, {half, depth}, {half, d_y + over});
  // The axis runs from a gap below the vertex to 2 t under D's line.
  s.axis = {{0, -gap}, {0, d_y - 2 * t}};
  s.aperture = {{-half, depth}, {half, depth}};

  if (magnification > 1) {
    // Over D's text, its lowest point a gap above it.
    const double k = magnification;
    // D's text reaches up to d_y + 1.5 t. Adding a gap and k times the dipole's height above the
    // feed's lowest point puts the enlarged feed's bottom a gap above that text.
    const FeedView view{k, {0, d_y + 1.5 * t + gap + k * (dipole_y - feed_low)}, dipole_y};
    FeedDetail detail;
    detail.magnification = k;
    detail.dipole = view.dipole;
    detail.dipole_mark_radius_mm = std::max(k * s.dipole_radius_mm, 0.3 * t);
    detail.focus = view(0, f);
    for (const auto& conductor : s.conductors) {
      std::vector<ModelPoint> enlarged;
      for (const ModelPoint& p : conductor) enlarged.push_back(view(p.x_mm, p.y_mm));
      detail.conductors.push_back(std::move(enlarged));
    }
    const double top = AddFeedDimensions(layout, inputs.feed.feed, view, edge_half, back, edges,
                                         detail.dipole_mark_radius_mm / k);
    // The caption is built in the C locale only to count its characters for the width estimate.
    const QString caption = detail::DetailCaption(QLocale::c(), k);
    // The caption goes a gap above the higher of the detail's dimensions and the enlarged focus.
    detail.caption = {{0, std::max(top, view(0, f).y_mm + t) + gap}, TextAnchor::kCentre,
                      kLetterWidth * t * static_cast<double>(caption.size())};
    s.detail = std::move(detail);
  }

  const double h_x = half + gap;
  Dimension& h = layout.Add(DimensionKind::kDepth, depth, {h_x, 0}, {h_x, depth},
                            {{h_x + 0.5 * t, depth / 2 - 0.5 * t}, TextAnchor::kStart});
  Layout::Extend(h, {0, 0}, {h_x + over, 0});
  Layout::Extend(h, {half, depth}, {h_x + over, depth});

  const double f_x = -(half + gap), dip_x = -(half + 2 * gap);
  if (!line_feed) {
    // Beside its own level, on the side away from the dipoles' level.
    const double f_text_y = dipole_y <= f ? f + 0.4 * t : f - 1.3 * t;
    Dimension& fd = layout.Add(DimensionKind::kFocalLength, f, {f_x, 0}, {f_x, f},
                               {{dip_x - 0.5 * t, f_text_y}, TextAnchor::kEnd});
    Layout::Extend(fd, {-s.cross_half_mm, f}, {f_x - over, f});
  }
  // The h text shares F's column at dip_x − 0.5 t, so for a screen or a corner it is kept at least
  // 4 t below F's level, away from F's text.
  const double dip_text_y = line_feed ? dipole_y / 2 : std::min(dipole_y / 2, f - 4 * t);
  Dimension& hd = layout.Add(DimensionKind::kDipoleHeight, dipole_y, {dip_x, 0}, {dip_x, dipole_y},
                             {{dip_x - 0.5 * t, dip_text_y}, TextAnchor::kEnd});
  Layout::Extend(hd, {0, 0}, {dip_x - over, 0});
  Layout::Extend(hd, {-mark, dipole_y}, {dip_x - over, dipole_y});

  // The bounds come last, since they cover every dimension and the detail.
  s.bounds = Bounds(s);
  return s;
}

}  // namespace parcyl::drawing
