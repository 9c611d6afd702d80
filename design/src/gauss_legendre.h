// The quadrature behind every integral of the design estimates: composite
// 8-point Gauss–Legendre over equal panels.
//
// Eight nodes integrate polynomials up to degree 15 exactly, so on a panel
// over which the integrand turns through at most half a cycle (the pattern
// integral on a panel of λ/2 at sin θ = 1) the error is of the order of
// 1e-12 of the panel's share. Callers choose the panel count from what the
// integrand does: one panel per half wavelength for the pattern, a fixed
// count for the smooth feed pattern.
#pragma once

#include <array>

namespace parcyl::design::detail {

// The rule on [−1, 1]: nodes ±node[i] with weight weight[i], node[i] > 0.
struct GaussLegendreRule {
  std::array<double, 4> node;
  std::array<double, 4> weight;
};

const GaussLegendreRule& EightPointRule();

// ∫ f over [a, b] on `panels` equal panels.
template <typename Function>
double Integrate(Function f, double a, double b, int panels) {
  const GaussLegendreRule& rule = EightPointRule();
  const double half = (b - a) / (2.0 * panels);
  double sum = 0;
  for (int p = 0; p < panels; ++p) {
    const double centre = a + (2.0 * p + 1.0) * half;
    double panel = 0;
    for (std::size_t i = 0; i < rule.node.size(); ++i) {
      const double offset = half * rule.node[i];
      panel += rule.weight[i] * (f(centre - offset) + f(centre + offset));
    }
    sum += panel * half;
  }
  return sum;
}

}  // namespace parcyl::design::detail
