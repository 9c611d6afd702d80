#include "parcyl/design/fullwave_efie.h"

#include <algorithm>
#include <array>
#include <utility>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

#include "gauss_legendre.h"
#include "parcyl/design/hankel.h"

namespace parcyl::design {
namespace {

constexpr double kTwoOverPi = 2 / std::numbers::pi;

// The 3-point rule on [−1, 1] for far pairs (step 3).
constexpr std::array<double, 3> kThreeNodes{-0.774596669241483377, 0, 0.774596669241483377};
constexpr std::array<double, 3> kThreeWeights{5.0 / 9, 8.0 / 9, 5.0 / 9};

Point2 At(const Segment& s, double offset) {
  return {s.centre.x + offset * s.tangent_x, s.centre.y + offset * s.tangent_y};
}

// sqrt of the sum of squares, not std::hypot: the coordinates are far from
// overflow (input_ranges.h) and hypot's care costs a fifth of the fill.
double Distance(Point2 a, Point2 b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// ∫ over the segment of f(offset from the centre), 8-point Gauss–Legendre.
template <typename Function>
std::complex<double> OverSegment(const Segment& s, Function f) {
  const detail::GaussLegendreRule& rule = detail::EightPointRule();
  const double half = s.length / 2;
  std::complex<double> sum = 0;
  for (std::size_t i = 0; i < rule.node.size(); ++i) {
    const double offset = half * rule.node[i];
    sum += rule.weight[i] * (f(-offset) + f(offset));
  }
  return sum * half;
}

// ∫ ln(k·|p − ρ'|) dl' over the flat segment, in closed form: with τ the
// coordinate along the segment from p's foot and h the distance from its
// line, ∫ ln √(τ² + h²) dτ = τ·ln √(τ² + h²) − τ + h·atan(τ/h).
double LogIntegral(Point2 p, const Segment& s, double k) {
  const double along = (p.x - s.start.x) * s.tangent_x + (p.y - s.start.y) * s.tangent_y;
  const double h = std::abs((p.x - s.start.x) * s.tangent_y - (p.y - s.start.y) * s.tangent_x);
  auto primitive = [h](double tau) {
    const double r2 = tau * tau + h * h;
    const double log_part = r2 > 0 ? tau * 0.5 * std::log(r2) : 0.0;
    const double angle_part = h > 0 ? h * std::atan2(tau, h) : 0.0;
    return log_part - tau + angle_part;
  };
  return s.length * std::log(k) + primitive(s.length - along) - primitive(-along);
}

bool Near(Point2 p, const Segment& s) { return Distance(p, s.centre) < kNearInSegments * s.length; }

// ∫ R(k·|p − ρ'|) dl' over the segment, R = H0⁽²⁾ + j(2/π)·ln (hankel.h):
// 8 points on each side of p's foot, where R's rough term r²·ln r sits.
std::complex<double> SmoothPart(Point2 p, const Segment& s, double k) {
  const detail::GaussLegendreRule& rule = detail::EightPointRule();
  const double foot = std::clamp((p.x - s.start.x) * s.tangent_x + (p.y - s.start.y) * s.tangent_y, 0.0, s.length);
  std::complex<double> sum = 0;
  for (const auto& [from, to] : {std::pair{0.0, foot}, std::pair{foot, s.length}}) {
    if (!(to > from)) continue;
    const double half = (to - from) / 2;
    const double centre = from + half - s.length / 2;  // offsets from the segment's centre
    std::complex<double> panel = 0;
    for (std::size_t i = 0; i < rule.node.size(); ++i) {
      const double offset = half * rule.node[i];
      panel += rule.weight[i] * (HankelWithoutLog(k * Distance(p, At(s, centre - offset))) +
                                 HankelWithoutLog(k * Distance(p, At(s, centre + offset))));
    }
    sum += panel * half;
  }
  return sum;
}

// Whether p lies on the segment n (to rounding): a corner m and n share.
bool Touches(Point2 p, const Segment& n) {
  const double along = std::clamp((p.x - n.start.x) * n.tangent_x + (p.y - n.start.y) * n.tangent_y, 0.0, n.length);
  return Distance(p, {n.start.x + along * n.tangent_x, n.start.y + along * n.tangent_y}) <= 1e-9 * n.length;
}

// ∫_m ∫_n ln(k·|ρ − ρ'|) dl' dl: the inner integral in closed form, the
// outer by 8 points on each half of m, and where an end of m touches n (the
// inner integral then turns like u·ln u there) on panels halved
// kLogGradingLevels times towards that end. The integrand costs a few
// logarithms, no Bessel function.
constexpr int kLogGradingLevels = 10;

double LogOverSegment(const Segment& m, const Segment& n, double k) {
  const detail::GaussLegendreRule& rule = detail::EightPointRule();
  // ∫ over the panel between `from` and `to` (offsets along m from its
  // start, in either order).
  auto panel = [&](double from, double to) {
    const double half = (to - from) / 2;
    const double centre = from + half - m.length / 2;
    double sum = 0;
    for (std::size_t i = 0; i < rule.node.size(); ++i) {
      const double offset = half * rule.node[i];
      sum += rule.weight[i] * (LogIntegral(At(m, centre - offset), n, k) + LogIntegral(At(m, centre + offset), n, k));
    }
    return sum * std::abs(half);
  };
  // One half of m, from its end `from` to its middle `to`, graded towards
  // `from` when that end touches n.
  auto half_of_m = [&](double from, double to, bool graded) {
    if (!graded) return panel(from, to);
    double sum = 0;
    double near = from + (to - from) / 2;  // the panel boundary nearest `from` so far
    sum += panel(near, to);
    for (int level = 1; level < kLogGradingLevels; ++level) {
      const double next = from + (near - from) / 2;
      sum += panel(next, near);
      near = next;
    }
    return sum + panel(from, near);
  };
  const double middle = m.length / 2;
  return half_of_m(0, middle, Touches(m.start, n)) + half_of_m(m.length, middle, Touches(m.end, n));
}

std::complex<double> SelfEntry(const Segment& s, double k) {
  const double delta = s.length;
  // 2 ∫₀^Δ (Δ − u)·R(ku) du on two 8-point panels (R has an x²·ln x term
  // at 0: a panel boundary there keeps it off the nodes' interpolation).
  const detail::GaussLegendreRule& rule = detail::EightPointRule();
  std::complex<double> smooth = 0;
  for (int panel = 0; panel < 2; ++panel) {
    const double half = delta / 4;
    const double centre = half * (2 * panel + 1);
    for (std::size_t i = 0; i < rule.node.size(); ++i) {
      for (const double u : {centre - half * rule.node[i], centre + half * rule.node[i]}) {
        smooth += rule.weight[i] * half * (delta - u) * HankelWithoutLog(k * u);
      }
    }
  }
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
  return sum * (m.length * n.length / 4);
}

namespace {

// Step 4 for any symmetric matrix of `size` whose entry (m, n ≥ m) is
// `entry(m, n)`: rows from a shared counter, both triangles written.
template <typename Entry>
std::optional<std::vector<std::complex<double>>> FillSymmetric(std::size_t size, const Entry& entry, int threads,
                                                              std::stop_token stop,
                                                              const std::function<void(double)>& rows_done) {
  std::vector<std::complex<double>> matrix(size * size);
  std::atomic<std::size_t> next_row{0};
  std::atomic<bool> stopped{false};
  auto work = [&](bool reports) {
    for (std::size_t m = next_row++; m < size; m = next_row++) {
      if (stop.stop_requested()) {
        stopped = true;
        return;
      }
      for (std::size_t n = m; n < size; ++n) {
        const std::complex<double> value = entry(m, n);
        matrix[m + n * size] = value;
        matrix[n + m * size] = value;
      }
      if (reports) {
        const double left = static_cast<double>(size - std::min(size, next_row.load())) / static_cast<double>(size);
        rows_done(1 - left * left);
      }
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work, false);
    work(static_cast<bool>(rows_done));
  }
  if (stopped) return std::nullopt;
  // The end, whoever filled the last rows: the calling thread may have
  // filled none (the helpers took them all while it waited to run).
  if (rows_done) rows_done(1);
  return matrix;
}

}  // namespace

std::optional<std::vector<std::complex<double>>> FillImpedanceMatrix(const std::vector<Segment>& mesh, double k,
                                                                     int threads, std::stop_token stop,
                                                                     const std::function<void(double)>& rows_done) {
  return FillSymmetric(
      mesh.size(), [&](std::size_t m, std::size_t n) { return ImpedanceEntry(mesh[m], mesh[n], k); }, threads,
      std::move(stop), rows_done);
}

std::optional<std::vector<std::complex<double>>> FillMirroredImpedanceMatrix(
    const std::vector<Segment>& mesh, const std::vector<std::size_t>& unknowns, const std::vector<std::size_t>& mirror,
    double k, int threads, std::stop_token stop, const std::function<void(double)>& rows_done) {
  return FillSymmetric(
      unknowns.size(),
      [&](std::size_t m, std::size_t n) {
        const std::size_t row = unknowns[m];
        const std::size_t column = unknowns[n];
        std::complex<double> value = ImpedanceEntry(mesh[row], mesh[column], k);
        if (mirror[column] != column) value += ImpedanceEntry(mesh[row], mesh[mirror[column]], k);
        return mirror[row] != row ? 2.0 * value : value;  // w_m (fullwave_efie.h)
      },
      threads, std::move(stop), rows_done);
}

}  // namespace parcyl::design
