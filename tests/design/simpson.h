// Composite Simpson's rule: the tests' own integration, a different method
// from the library's Gauss–Legendre panels.
#pragma once

namespace parcyl::design::test {

// ∫ f over [a, b] on `intervals` (even) equal intervals.
template <typename F>
double Simpson(F f, double a, double b, int intervals) {
  const double h = (b - a) / intervals;
  double sum = f(a) + f(b);
  for (int i = 1; i < intervals; ++i) sum += (i % 2 == 1 ? 4 : 2) * f(a + i * h);
  return sum * h / 3;
}

}  // namespace parcyl::design::test
