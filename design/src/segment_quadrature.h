// The quadrature over the flat segments of the full-wave mesh, shared by the
// two polarisations' equations (fullwave_efie.h, fullwave_efie_te.h): the
// points of a segment, the rules for smooth and logarithmic integrands and
// the closed forms of the logarithm's integrals.
//
// Offsets along a segment are measured from its centre (−Δ/2 to Δ/2).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "gauss_legendre.h"
#include "parcyl/design/fullwave_mesh.h"

namespace parcyl::design::detail {

inline Point2 At(const Segment& s, double offset) {
  return {s.centre.x + offset * s.tangent_x, s.centre.y + offset * s.tangent_y};
}

// sqrt of the sum of squares, not std::hypot: the coordinates are far from
// overflow (input_ranges.h) and hypot's care costs a fifth of the fill.
inline double Distance(Point2 a, Point2 b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Where p's foot falls along the segment, from its start (unclamped), and
// p's distance from the segment's line.
inline double AlongFromStart(Point2 p, const Segment& s) {
  return (p.x - s.start.x) * s.tangent_x + (p.y - s.start.y) * s.tangent_y;
}
inline double OffLine(Point2 p, const Segment& s) {
  return std::abs((p.x - s.start.x) * s.tangent_y - (p.y - s.start.y) * s.tangent_x);
}

// Whether p lies on the segment (to rounding): a corner two segments share.
inline bool Touches(Point2 p, const Segment& n) {
  const double along = std::clamp(AlongFromStart(p, n), 0.0, n.length);
  return Distance(p, {n.start.x + along * n.tangent_x, n.start.y + along * n.tangent_y}) <= 1e-9 * n.length;
}

// The 3-point rule on [−1, 1] for far pairs (fullwave_efie.h step 3).
inline constexpr std::array<double, 3> kThreeNodes{-0.774596669241483377, 0, 0.774596669241483377};
inline constexpr std::array<double, 3> kThreeWeights{5.0 / 9, 8.0 / 9, 5.0 / 9};

// Calls visit(offset, weight) for 8-point Gauss–Legendre over the whole
// segment: Σ weight·f(offset) ≈ ∫ f dl.
template <typename Visit>
void ForSegmentNodes(const Segment& s, Visit visit) {
  const GaussLegendreRule& rule = EightPointRule();
  const double half = s.length / 2;
  for (std::size_t i = 0; i < rule.node.size(); ++i) {
    const double offset = half * rule.node[i];
    visit(-offset, rule.weight[i] * half);
    visit(offset, rule.weight[i] * half);
  }
}

// The same on [from, to] (offsets from the start, in either order).
template <typename Visit>
void ForPanelNodes(const Segment& s, double from, double to, Visit visit) {
  const GaussLegendreRule& rule = EightPointRule();
  const double half = (to - from) / 2;
  const double centre = from + half - s.length / 2;
  for (std::size_t i = 0; i < rule.node.size(); ++i) {
    const double offset = half * rule.node[i];
    visit(centre - offset, rule.weight[i] * std::abs(half));
    visit(centre + offset, rule.weight[i] * std::abs(half));
  }
}

// 8 points on each side of p's foot on the segment: the rule for the smooth
// rest of the kernel, R = H0⁽²⁾ + j(2/π)·ln (hankel.h), whose rough term
// r²·ln r sits at the foot.
template <typename Visit>
void ForNodesSplitAtFoot(Point2 p, const Segment& s, Visit visit) {
  const double foot = std::clamp(AlongFromStart(p, s), 0.0, s.length);
  for (const auto& [from, to] : {std::pair{0.0, foot}, std::pair{foot, s.length}}) {
    if (to > from) ForPanelNodes(s, from, to, visit);
  }
}

// The outer rule for an inner integral of the logarithm over n: 8 points on
// each half of m, and where an end of m touches n (the inner integral then
// turns like u·ln u there) on panels halved kLogGradingLevels times towards
// that end. The integrand costs a few logarithms, no Bessel function.
inline constexpr int kLogGradingLevels = 10;

template <typename Visit>
void ForGradedNodes(const Segment& m, const Segment& n, Visit visit) {
  auto half_of_m = [&](double from, double to, bool graded) {
    if (!graded) {
      ForPanelNodes(m, from, to, visit);
      return;
    }
    double near = from + (to - from) / 2;  // the panel boundary nearest `from` so far
    ForPanelNodes(m, near, to, visit);
    for (int level = 1; level < kLogGradingLevels; ++level) {
      const double next = from + (near - from) / 2;
      ForPanelNodes(m, next, near, visit);
      near = next;
    }
    ForPanelNodes(m, from, near, visit);
  };
  const double middle = m.length / 2;
  half_of_m(0, middle, Touches(m.start, n));
  half_of_m(m.length, middle, Touches(m.end, n));
}

// ∫ ln(k·|p − ρ'|) dl' over the flat segment, in closed form: with τ the
// coordinate along the segment from p's foot and h the distance from its
// line, ∫ ln √(τ² + h²) dτ = τ·ln √(τ² + h²) − τ + h·atan(τ/h).
inline double LogIntegral(Point2 p, const Segment& s, double k) {
  const double along = AlongFromStart(p, s);
  const double h = OffLine(p, s);
  auto primitive = [h](double tau) {
    const double r2 = tau * tau + h * h;
    const double log_part = r2 > 0 ? tau * 0.5 * std::log(r2) : 0.0;
    const double angle_part = h > 0 ? h * std::atan2(tau, h) : 0.0;
    return log_part - tau + angle_part;
  };
  return s.length * std::log(k) + primitive(s.length - along) - primitive(-along);
}

// ∫ λ_b(l')·ln(k·|p − ρ'|) dl' for the two linear shapes λ_0 = 1 − s/Δ and
// λ_1 = s/Δ (s from the segment's start), in closed form: with s = τ + a
// (a the foot's place),
//   ∫ s·ln r ds = ∫ τ·ln r dτ + a·∫ ln r dτ,
//   ∫ τ·ln √(τ² + h²) dτ = (τ² + h²)/2·ln √(τ² + h²) − τ²/4.
inline std::array<double, 2> LinearLogIntegrals(Point2 p, const Segment& s, double k) {
  const double along = AlongFromStart(p, s);
  const double h = OffLine(p, s);
  auto first = [h](double tau) {
    const double r2 = tau * tau + h * h;
    return (r2 > 0 ? r2 * 0.25 * std::log(r2) : 0.0) - tau * tau / 4;
  };
  const double zeroth = LogIntegral(p, s, k);
  const double log_k = std::log(k);
  // ∫₀^Δ s·ln(k r) ds = ln k·Δ²/2 + [first(τ)]  + a·(∫ ln r dτ).
  const double moment = log_k * s.length * s.length / 2 + first(s.length - along) - first(-along) +
                        along * (zeroth - s.length * log_k);
  const double lambda_1 = moment / s.length;
  return {zeroth - lambda_1, lambda_1};
}

// λ_0 and λ_1 at an offset from the centre.
inline std::array<double, 2> Shapes(const Segment& s, double offset) {
  const double t = offset / s.length + 0.5;
  return {1 - t, t};
}

}  // namespace parcyl::design::detail
