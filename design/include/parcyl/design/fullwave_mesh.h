// The full-wave solver, step 1 of 4: the conductors and their mesh.
//
// The problem is two-dimensional: a trough is uniform along its focal line
// (z), so every conductor is a curve in the profile plane (x, y) and every
// current flows along z. Coordinates are those of profile.h turned to the
// beam: the vertex of the parabola y² = 4F·x at the origin, the focal line
// at (F, 0), the beam along +x (φ = 0), φ counted from +x towards +y.
// Lengths are in millimetres.
//
// 1. A conductor is a polyline: its vertices lie on the true surface, and
//    between them the surface is taken as straight. An open polyline has
//    two free edges (a reflector, a strip); a closed one (the circular
//    cylinder the solver is validated on) joins its last vertex to its
//    first. The parabolic arc is made with its vertices equally spaced in
//    arc length (profile.h's ProfileArcLength, inverted by bisection), so
//    its mesh is the inscribed polygon of the true parabola; a measured
//    profile will be the polyline of its measured points.
// 2. Every edge of a polyline is cut into equal flat segments no longer
//    than λ / segments_per_wavelength (20 by default: pulse currents on
//    λ/20 segments put the far field of a closed conductor within a few
//    hundredths of a dB, see tests/design/fullwave_cylinder_test.cpp).
// 3. Refinement towards open edges: the last segment at each free edge is
//    halved `edge_levels` times (4 by default), the half at the edge being
//    cut again, so its lengths run Δ/2, Δ/4, Δ/8, Δ/16, Δ/16 towards the
//    edge. Why: on a thin conductor the current along z grows as 1/√d
//    towards an edge (d the distance to it); pulse currents of constant
//    value cannot follow that, and the far field's error is first order in
//    the length of the edge segment. Against an independent solution of a
//    strip in a plane wave (tests/design/fullwave_strip_test.cpp), 0, 2, 4
//    and 6 levels put the worst pattern error at 0.35, 0.09, 0.024 and
//    0.007 dB at 20 segments per λ: four levels meet the 0.05 dB of the
//    closed cylinder. With E across the focal line (TEz, rooftop currents
//    that vanish at the edge as √d) the same grading leaves 0.040 dB on a
//    strip of λ and 0.031 dB on one of 3 λ (0, 2, 4, 6 levels: 0.50,
//    0.13, 0.040, 0.017 dB at λ; tests/design/fullwave_strip_te_test.cpp). It costs `levels` more unknowns per free edge. A
//    closed polyline has no edges.
//
// Worked example: a strip of width b = λ = 100 mm at 20 segments per λ is
// one edge cut into 20 segments of 5 mm, whose two end segments are then
// cut into 2.5, 1.25, 0.625, 0.3125, 0.3125 mm: 28 segments.
#pragma once

#include <cstddef>
#include <vector>

#include "parcyl/design/input_ranges.h"

namespace parcyl::design {

struct Point2 {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point2&, const Point2&) = default;
};

struct Polyline {
  std::vector<Point2> vertices;  // at least 2 (3 when closed), mm
  bool closed = false;
};

// One flat segment of the mesh: the unknown current is constant on it.
struct Segment {
  Point2 start;
  Point2 end;
  Point2 centre;
  double length = 0;   // mm
  double tangent_x = 0;  // unit vector from start to end
  double tangent_y = 0;
};

struct MeshOptions {
  double segments_per_wavelength = kDefaultSegmentsPerWavelength;  // kMin… to kMaxSegmentsPerWavelength
  int edge_levels = 4;  // 0 to kMaxEdgeLevels
};

// The mesh of every polyline, in order; segments of one polyline follow
// each other from its first vertex. Preconditions (checked by the solver,
// fullwave_solver.h): finite vertices, no zero-length edge, options in range.
std::vector<Segment> MeshConductors(const std::vector<Polyline>& conductors, double wavelength_mm,
                                    const MeshOptions& options);

// The profile y² = 4F·x from y = −D/2 to D/2 with `pieces` edges equal in
// arc length (pieces ≥ 1); its vertices are on the true parabola.
Polyline ParabolicArc(double focal_length_mm, double aperture_mm, std::size_t pieces);

// The arc with as many pieces as a mesh of `segments_per_wavelength` needs,
// so that step 2 adds no vertex off the curve.
Polyline ParabolicArcForMesh(double focal_length_mm, double aperture_mm, double wavelength_mm,
                             double segments_per_wavelength);

// A flat strip of width b centred at `centre`, across the axis (along y),
// as a feed's reflector is: from (x, y − b/2) to (x, y + b/2).
Polyline StripAcrossAxis(Point2 centre, double width_mm);

// A closed regular polygon of `sides` vertices on the circle of radius a
// about `centre` (for validation against the exact circular cylinder).
Polyline CirclePolygon(Point2 centre, double radius_mm, std::size_t sides);

}  // namespace parcyl::design
