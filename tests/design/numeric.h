// Independent numeric references for the geometry tests: nothing here uses
// the library's closed forms.
#pragma once

#include <cmath>
#include <cstddef>

namespace parcyl::design::test {

// ∫₀^y √(1 + (t/2F)²) dt by composite Simpson's rule with n (even) panels.
inline double SimpsonArcLength(double f, double y, std::size_t n = 20000) {
  const auto g = [f](double t) { return std::sqrt(1 + (t / (2 * f)) * (t / (2 * f))); };
  const double h = y / static_cast<double>(n);
  double sum = g(0) + g(y);
  for (std::size_t i = 1; i < n; ++i) sum += (i % 2 == 1 ? 4 : 2) * g(h * static_cast<double>(i));
  return sum * h / 3;
}

// The distance from (px, py) to the parabola x = y²/4F, positive behind it
// (x < y²/4F), by a scan and a golden-section refinement of the squared
// distance over the parabola's parameter.
inline double SignedDistanceToParabola(double f, double px, double py, double reach) {
  const auto d2 = [&](double s) {
    const double dx = s * s / (4 * f) - px;
    const double dy = s - py;
    return dx * dx + dy * dy;
  };
  constexpr int kScan = 400;
  double lo = py - reach, hi = py + reach, best = lo;
  for (int i = 0; i <= kScan; ++i) {
    const double s = lo + (hi - lo) * i / kScan;
    if (d2(s) < d2(best)) best = s;
  }
  const double cell = (hi - lo) / kScan;
  double a = best - cell, b = best + cell;
  const double r = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i < 200; ++i) {
    const double c = b - r * (b - a), d = a + r * (b - a);
    if (d2(c) < d2(d)) {
      b = d;
    } else {
      a = c;
    }
  }
  const double distance = std::sqrt(d2((a + b) / 2));
  return px < py * py / (4 * f) ? distance : -distance;
}

}  // namespace parcyl::design::test
