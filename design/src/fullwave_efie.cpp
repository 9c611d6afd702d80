/*
 * Computes method-of-moments impedance entries with one constant unknown per segment; each entry
 * is the double integral of H0⁽²⁾(k·distance) over a pair of segments. Distant pairs use plain
 * Gauss–Legendre points. Near pairs split the kernel into the smooth R and a logarithm, the log
 * integrated in closed form along the inner segment. A segment against itself folds to a single
 * integral. The fill functions hand one entry function to the shared symmetric fill; the mirrored
 * fill folds each image segment into its partner.
 */
#include "parcyl/design/fullwave_efie.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "gauss_legendre.h"
#include "segment_quadrature.h"
#include "symmetric_fill.h"
#include "parcyl/design/hankel.h"

namespace parcyl::design {
namespace {

using detail::At;
using detail::Distance;
using detail::LogIntegral;

// H0⁽²⁾ = R − j(2/π)·ln, so the log part is subtracted with this factor.
constexpr double kTwoOverPi = 2 / std::numbers::pi;

using detail::kThreeNodes;
using detail::kThreeWeights;

// ∫ over the segment of f(offset from the centre), 8-point Gauss–Legendre.
template <typename Function>
std::complex<double> OverSegment(const Segment& s, Function f) {
  std::complex<double> sum = 0;
  detail::ForSegmentNodes(s, [&](double offset, double weight) { sum += weight * f(offset); });
  return sum;
}

bool Near(Point2 p, const Segment& s) { return Distance(p, s.centre) < kNearInSegments * s.length; }

// ∫ R(k·|p − ρ'|) dl' over the segment, R = H0⁽²⁾ + j(2/π)·ln (hankel.h):
// 8 points on each side of p's foot, where R's rough term r²·ln r sits.
std::complex<double> SmoothPart(Point2 p, const Segment& s, double k) {
  std::complex<double> sum = 0;
  detail::ForNodesSplitAtFoot(p, s, [&](double offset, double weight) {
    sum += weight * HankelWithoutLog(k * Distance(p, At(s, offset)));
  });
  return sum;
}

// ∫_m ∫_n ln(k·|ρ − ρ'|) dl' dl: the inner integral in closed form, the
// outer on panels graded towards an end of m that touches n
// (segment_quadrature.h).
double LogOverSegment(const Segment& m, const Segment& n, double k) {
  double sum = 0;
  detail::ForGradedNodes(m, n, [&](double offset, double weight) { sum += weight * LogIntegral(At(m, offset), n, k); });
  return sum;
}

std::complex<double> SelfEntry(const Segment& s, double k) {
  // For one segment, ∫∫ f(|u − v|) over [0, Δ]² equals 2∫₀^Δ (Δ − u)·f(u) du, so a single integral
  // replaces the double one.
  const double delta = s.length;
  // 2 ∫₀^Δ (Δ − u)·R(ku) du on two 8-point panels (R has an x²·ln x term
  // at 0: a panel boundary there keeps it off the nodes' interpolation).
  const detail::GaussLegendreRule& rule = detail::EightPointRule();
  std::complex<double> smooth = 0;
  for (int panel = 0; panel < 2; ++panel) {
    // The panels are [0, Δ/2] and [Δ/2, Δ] with centres Δ/4 and 3Δ/4; each stored node is used at
    // ± about the centre and weighted by the half width.
    const double half = delta / 4;
    const double centre = half * (2 * panel + 1);
    for (std::size_t i = 0; i < rule.node.size(); ++i) {
      for (const double u : {centre - half * rule.node[i], centre + half * rule.node[i]}) {
        smooth += rule.weight[i] * half * (delta - u) * HankelWithoutLog(k * u);
      }
    }
  }
  // ∫₀^Δ (Δ − u)·ln(ku) du = Δ²/2·(ln kΔ − 3/2) exactly; it is doubled below along with the smooth
  // part.
  const double log_part = delta * delta / 2 * (std::log(k * delta) - 1.5);
  return 2.0 * smooth - std::complex<double>(0, 2 * kTwoOverPi * log_part);
}

}  // namespace

std::complex<double> SegmentIntegral(Point2 p, const Segment& segment, double k) {
  if (!Near(p, segment)) {
    return OverSegment(segment, [&](double offset) { return Hankel0Second(k * Distance(p, At(segment, offset))); });
  }
  return SmoothPart(p, segment, k) - std::complex<double>(0, kTwoOverPi * LogIntegral(p, segment, k));
}

std::complex<double> ImpedanceEntry(const Segment& m, const Segment& n, double k) {
  // Only identical endpoints take the self formula; a reversed copy of the segment falls to the
  // near case.
  if (m.start == n.start && m.end == n.end) return SelfEntry(m, k);
  const double longer = std::max(m.length, n.length);
  if (Distance(m.centre, n.centre) < kNearInSegments * longer) {
    const std::complex<double> smooth = OverSegment(m, [&](double offset) { return SmoothPart(At(m, offset), n, k); });
    return smooth - std::complex<double>(0, kTwoOverPi * LogOverSegment(m, n, k));
  }
  std::complex<double> sum = 0;
  for (std::size_t i = 0; i < kThreeNodes.size(); ++i) {
    const Point2 p = At(m, m.length / 2 * kThreeNodes[i]);
    for (std::size_t j = 0; j < kThreeNodes.size(); ++j) {
      const Point2 q = At(n, n.length / 2 * kThreeNodes[j]);
      sum += kThreeWeights[i] * kThreeWeights[j] * Hankel0Second(k * Distance(p, q));
    }
  }
  // The 3-point nodes lie on [−1, 1], so each side scales by half its length, L_m·L_n/4.
  return sum * (m.length * n.length / 4);
}

std::optional<std::vector<std::complex<double>>> FillImpedanceMatrix(const std::vector<Segment>& mesh, double k,
                                                                     int threads, std::stop_token stop,
                                                                     const std::function<void(double)>& rows_done) {
  return detail::FillSymmetric(
      mesh.size(),
      [&] { return [&](std::size_t m, std::size_t n) { return ImpedanceEntry(mesh[m], mesh[n], k); }; }, threads,
      std::move(stop), rows_done);
}

std::optional<std::vector<std::complex<double>>> FillMirroredImpedanceMatrix(
    const std::vector<Segment>& mesh, const std::vector<std::size_t>& unknowns, const std::vector<std::size_t>& mirror,
    double k, int threads, std::stop_token stop, const std::function<void(double)>& rows_done) {
  return detail::FillSymmetric(
      unknowns.size(),
      [&] {
        return [&](std::size_t m, std::size_t n) {
        // unknowns maps reduced indices to segments, and mirror gives each segment's image, or the
        // segment itself when it lies on the plane. A column adds its image's field, and a row
        // with an image is doubled. Since Z(m, n′) = Z(m′, n), the result stays symmetric: with m
        // on the plane and n off it, Z_mn + Z_mn′ = 2·Z_mn = 2·Z_nm.
        const std::size_t row = unknowns[m];
        const std::size_t column = unknowns[n];
        std::complex<double> value = ImpedanceEntry(mesh[row], mesh[column], k);
        if (mirror[column] != column) value += ImpedanceEntry(mesh[row], mesh[mirror[column]], k);
        return mirror[row] != row ? 2.0 * value : value;  // w_m (fullwave_efie.h)
        };
      },
      threads, std::move(stop), rows_done);
}

}  // namespace parcyl::design
