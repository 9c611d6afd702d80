/*
 * Builds conductor outlines and cuts them into the straight segments a full-wave solver works on.
 * ParabolicArc, StripAcrossAxis and CirclePolygon each return a Polyline. MeshConductors splits
 * every edge of each Polyline into equal parts no longer than a wavelength over
 * segments_per_wavelength. On open polylines it also halves the end parts toward their free ends,
 * using the fractions from Cuts. Each piece becomes a Segment through MakeSegment.
 */
#include "parcyl/design/fullwave_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "parcyl/design/profile.h"

namespace parcyl::design {
namespace {

// Both tangent components divide by the length, so a and b must differ; CheckConductors refuses
// zero-length edges before any meshing happens.
Segment MakeSegment(Point2 a, Point2 b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  return {a, b, {(a.x + b.x) / 2, (a.y + b.y) / 2}, length, dx / length, dy / length};
}

Point2 Along(Point2 a, Point2 b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The fractions along an edge at which its segments end (0 excluded, 1
// included): `count` equal parts, the first and/or last graded (step 3).
std::vector<double> Cuts(std::size_t count, bool grade_start, bool grade_end, int levels) {
  // Example with count 2, both ends graded and levels 2: part is 0.5, the start part gains 0.125
  // and 0.25, and the end part gains 0.75 and 0.875, so the cuts are 0.125, 0.25, 0.5, 0.75, 0.875
  // and 1.
  std::vector<double> cuts;
  const double part = 1.0 / static_cast<double>(count);
  auto graded = [&](double from, double towards_edge_sign) {
    // Cut points inside the part [from, from + part] (start edge: sign +1,
    // the edge at `from`), nearest the edge last refined.
    std::vector<double> inner;
    double size = part;
    for (int level = 0; level < levels; ++level) {
      size /= 2;
      inner.push_back(size);
    }
    for (double& d : inner) d = towards_edge_sign > 0 ? from + d : from + part - d;
    return inner;
  };
  for (std::size_t i = 0; i < count; ++i) {
    const double from = part * static_cast<double>(i);
    std::vector<double> inner;
    if (grade_start && i == 0) inner = graded(from, +1);
    if (grade_end && i + 1 == count) {
      const auto more = graded(from, -1);
      inner.insert(inner.end(), more.begin(), more.end());
    }
    // With count 1 and both ends graded the two sets can share a point (levels 2 give 0.25, 0.5
    // and 0.5, 0.75), so sorting and dropping duplicates keeps the cuts strictly increasing.
    std::sort(inner.begin(), inner.end());
    inner.erase(std::unique(inner.begin(), inner.end()), inner.end());
    cuts.insert(cuts.end(), inner.begin(), inner.end());
    // The last cut is exactly 1.0 so that MeshConductors can recognise it and end on the vertex
    // itself.
    cuts.push_back(i + 1 == count ? 1.0 : from + part);
  }
  return cuts;
}

}  // namespace

std::vector<Segment> MeshConductors(const std::vector<Polyline>& conductors, double wavelength_mm,
                                    const MeshOptions& options) {
  const double longest = wavelength_mm / options.segments_per_wavelength;
  std::vector<Segment> mesh;
  for (const Polyline& line : conductors) {
    const std::size_t vertices = line.vertices.size();
    const std::size_t edges = line.closed ? vertices : vertices - 1;
    for (std::size_t e = 0; e < edges; ++e) {
      const Point2 a = line.vertices[e];
      const Point2 b = line.vertices[(e + 1) % vertices];
      // Equal parts no longer than `longest`: a 100 mm edge at a 300 mm wavelength and 10 segments
      // per wavelength has longest 30 mm and gets ceil(3.33) = 4 parts.
      const auto count = static_cast<std::size_t>(std::max(1.0, std::ceil(std::hypot(b.x - a.x, b.y - a.y) / longest)));
      // Only the free ends of open polylines are graded; a closed polygon has none.
      const bool grade_start = !line.closed && e == 0;
      const bool grade_end = !line.closed && e + 1 == edges;
      double previous = 0;
      for (const double cut : Cuts(count, grade_start, grade_end, options.edge_levels)) {
        // The final segment uses b directly rather than Along(a, b, 1.0), so consecutive edges
        // share exact end points.
        mesh.push_back(MakeSegment(Along(a, b, previous), cut == 1.0 ? b : Along(a, b, cut)));
        previous = cut;
      }
    }
  }
  return mesh;
}

Polyline ParabolicArc(double focal_length_mm, double aperture_mm, std::size_t pieces) {
  const double half = aperture_mm / 2;
  const double half_arc = ProfileArcLength(focal_length_mm, half);
  Polyline arc;
  arc.vertices.reserve(pieces + 1);
  // Vertices lie at equal steps of arc length; each target is found by bisecting y over the
  // aperture, ending after 80 halvings or when the interval has no width left.
  for (std::size_t i = 0; i <= pieces; ++i) {
    // s from −s(D/2) to s(D/2); y(s) by bisection (s(y) is increasing).
    const double target = -half_arc + 2 * half_arc * static_cast<double>(i) / static_cast<double>(pieces);
    double low = -half;
    double high = half;
    for (int step = 0; step < 80 && high - low > 0; ++step) {
      const double mid = (low + high) / 2;
      (ProfileArcLength(focal_length_mm, mid) < target ? low : high) = mid;
    }
    // The two end vertices are pinned to exactly ±aperture/2 instead of taking the bisection
    // result.
    const double y = i == 0 ? -half : i == pieces ? half : (low + high) / 2;
    arc.vertices.push_back({ProfileDepth(focal_length_mm, y), y});
  }
  return arc;
}

Polyline ParabolicArcForMesh(double focal_length_mm, double aperture_mm, double wavelength_mm,
                             double segments_per_wavelength) {
  // Enough pieces that each spans at most λ / segments_per_wavelength of arc, so every chord fits
  // in one mesh part; there is always at least one piece.
  const double arc_length = 2 * ProfileArcLength(focal_length_mm, aperture_mm / 2);
  const double pieces = std::ceil(arc_length * segments_per_wavelength / wavelength_mm);
  return ParabolicArc(focal_length_mm, aperture_mm, static_cast<std::size_t>(std::max(1.0, pieces)));
}

Polyline StripAcrossAxis(Point2 centre, double width_mm) {
  return {{{centre.x, centre.y - width_mm / 2}, {centre.x, centre.y + width_mm / 2}}, false};
}

Polyline CirclePolygon(Point2 centre, double radius_mm, std::size_t sides) {
  Polyline circle{{}, true};
  for (std::size_t i = 0; i < sides; ++i) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(sides);
    circle.vertices.push_back({centre.x + radius_mm * std::cos(angle), centre.y + radius_mm * std::sin(angle)});
  }
  return circle;
}

}  // namespace parcyl::design
