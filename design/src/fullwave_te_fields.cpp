/*
 * Gives the free-space TEz fields (E in the plane, H_z) of magnetic lines, dipole lines, plane
 * waves and linear segment currents, using the second-kind Hankel functions. Each source function
 * first calls From to get the distance and unit vector from the source to p. SegmentFarField and
 * CurrentsH read the same Segment geometry and two end currents per segment. CurrentsH spreads its
 * panels by distance and sums them with ForPanelNodes.
 */
#include "fullwave_te_fields.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "parcyl/design/hankel.h"
#include "segment_quadrature.h"

namespace parcyl::design::detail {
namespace {

using Complex = std::complex<double>;
// Turns k from per mm into per m, so E comes out in V/m and H_z in A/m.
constexpr double kMmPerM = 1000;
constexpr Complex kJ{0, 1};

struct Offset {
  double r;   // mm
  double ux;  // R̂
  double uy;
};

// Returns the distance r and the unit vector R̂ pointing from source to p.
Offset From(Point2 source, Point2 p) {
  const double dx = p.x - source.x;
  const double dy = p.y - source.y;
  const double r = std::sqrt(dx * dx + dy * dy);
  return {r, dx / r, dy / r};
}

}  // namespace

Point2 DipoleDirection(const DipoleLineSource& source) {
  const double angle = source.direction_deg * std::numbers::pi / 180;
  return {std::cos(angle), std::sin(angle)};
}

FieldVector MagneticLineE(const MagneticLineSource& source, Point2 p, double k) {
  const Offset o = From(source.position, p);
  const Complex factor = -source.voltage_v * kJ * (k * kMmPerM / 4) * Hankel1Second(k * o.r);
  // R̂ × ẑ = (R̂y, −R̂x).
  return {factor * o.uy, -factor * o.ux};
}

Complex MagneticLineH(const MagneticLineSource& source, Point2 p, double k) {
  const Offset o = From(source.position, p);
  return -(k * kMmPerM / (4 * kFreeSpaceImpedanceOhm)) * source.voltage_v * Hankel0Second(k * o.r);
}

FieldVector DipoleLineE(const DipoleLineSource& source, Point2 p, double k) {
  const Offset o = From(source.position, p);
  const Point2 d = DipoleDirection(source);
  const double along = d.x * o.ux + d.y * o.uy;  // d̂·R̂
  const double x = k * o.r;
  const Complex h0 = Hankel0Second(x);
  // The H1(x)/x terms carry (d̂ − 2(d̂·R̂)R̂); the H0 term carries the part of d̂ across R̂.
  const Complex h1_over_x = Hankel1Second(x) / x;
  const Complex factor = -(k * kMmPerM * kFreeSpaceImpedanceOhm / 4) * source.moment_a;
  return {factor * (h0 * (d.x - along * o.ux) - h1_over_x * (d.x - 2 * along * o.ux)),
          factor * (h0 * (d.y - along * o.uy) - h1_over_x * (d.y - 2 * along * o.uy))};
}

Complex DipoleLineH(const DipoleLineSource& source, Point2 p, double k) {
  const Offset o = From(source.position, p);
  const Point2 d = DipoleDirection(source);
  // (R̂ × d̂)_z = R̂x·d̂y − R̂y·d̂x.
  return kJ * (k * kMmPerM / 4) * source.moment_a * Hankel1Second(k * o.r) * (o.ux * d.y - o.uy * d.x);
}

FieldVector PlaneWaveE(const PlaneWave& wave, Point2 p, double k) {
  const double angle = wave.direction_deg * std::numbers::pi / 180;
  const double ux = std::cos(angle);
  const double uy = std::sin(angle);
  // Positions are in mm and k is per mm, so the phase −k·û·p needs no conversion. E lies across û.
  const Complex e = wave.amplitude_v_per_m * std::polar(1.0, -k * (ux * p.x + uy * p.y));
  return {-uy * e, ux * e};
}

Complex SegmentFarField(const Segment& s, Complex at_start, Complex at_end, double ux, double uy, double k) {
  const double v = k * s.length * (ux * s.tangent_x + uy * s.tangent_y) / 2;
  // sinc v and g(v) = (sin v − v·cos v)/v², by their series near 0 (where
  // the closed forms cancel): g = v/3 − v³/30 + v⁵/840 − ….
  double sinc = 0;
  double g = 0;
  // Below 1e-2 the three series terms leave an error near v⁶/5040, far under double rounding for
  // sinc.
  if (std::abs(v) < 1e-2) {
    const double v2 = v * v;
    sinc = 1 - v2 / 6 + v2 * v2 / 120;
    g = v * (1.0 / 3 - v2 / 30 + v2 * v2 / 840);
  } else {
    sinc = std::sin(v) / v;
    g = (std::sin(v) - v * std::cos(v)) / (v * v);
  }
  // (û × t̂)_z, the projection that gives the transverse current its far-field share.
  const double cross = ux * s.tangent_y - uy * s.tangent_x;
  return s.length * cross * std::polar(1.0, k * (ux * s.centre.x + uy * s.centre.y)) *
         ((at_start + at_end) / 2.0 * sinc + kJ * (at_end - at_start) / 2.0 * g);
}

Complex CurrentsH(const std::vector<Segment>& mesh, const std::vector<std::array<Complex, 2>>& end_currents, Point2 p,
                  double k) {
  Complex sum = 0;  // ∫ H1⁽²⁾(kR)·(R̂ × J)_z dl', A
  for (std::size_t n = 0; n < mesh.size(); ++n) {
    const Segment& s = mesh[n];
    // The nearest point of the segment to p: the projection, clamped to the segment.
    const double along = std::clamp(AlongFromStart(p, s), 0.0, s.length);
    const double distance = Distance(p, {s.start.x + along * s.tangent_x, s.start.y + along * s.tangent_y});
    // Sets each panel to about half the distance. For example, a 10 mm segment 2 mm from p gets
    // ceil(10) = 10 panels of 1 mm. The 1e-300 floor avoids a division by zero at distance 0, and
    // the count is then capped at 256.
    const int panels = static_cast<int>(std::clamp(std::ceil(2 * s.length / std::max(distance, 1e-300)), 1.0, 256.0));
    for (int panel = 0; panel < panels; ++panel) {
      ForPanelNodes(s, s.length * panel / panels, s.length * (panel + 1) / panels, [&](double offset, double weight) {
        const Point2 q = At(s, offset);
        const double dx = p.x - q.x;
        const double dy = p.y - q.y;
        const double r = std::sqrt(dx * dx + dy * dy);
        const std::array<double, 2> shape = Shapes(s, offset);
        const Complex current = end_currents[n][0] * shape[0] + end_currents[n][1] * shape[1];
        // (R̂ × t̂)_z with R = p − q, normalised by r.
        sum += weight * current * Hankel1Second(k * r) * ((dx * s.tangent_y - dy * s.tangent_x) / r);
      });
    }
  }
  return kJ * (k * kMmPerM / 4) * sum;
}

}  // namespace parcyl::design::detail
