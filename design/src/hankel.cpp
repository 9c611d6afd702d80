#include "parcyl/design/hankel.h"

#include <boost/math/policies/policy.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <array>
#include <cmath>
#include <numbers>

namespace parcyl::design {
namespace {

// Double stays double; the arguments are positive and finite, so no domain
// error can arise (and none is thrown into the solver's threads).
using DoublePolicy = boost::math::policies::policy<boost::math::policies::promote_double<false>>;

constexpr double kTwoOverPi = 2 / std::numbers::pi;

// Below this argument the rest H0⁽²⁾(x) + j(2/π)·ln x is taken from its
// series: there J0 − 1 and the logarithms would cancel to few digits.
constexpr double kSeriesBelow = 1e-3;

// From this argument on, the large-argument series (below) is used: its
// 16 terms leave a relative error below 2e-13 there (the series is
// asymptotic: its least term, about e^{−2x}, bounds what any count gives).
// Why: it costs a square root and one sine and cosine, a fifth of the
// time of J0 and Y0 together, and most entries of a large trough's matrix
// are this far apart (16 rad is 2.5 λ).
constexpr double kAsymptoticFrom = 16;
constexpr int kAsymptoticTerms = 16;

// H0⁽²⁾(x) ~ √(2/(πx))·e^{−j(x − π/4)}·(P(x) − j·Q(x)), with a_0 = 1,
// a_k = −a_{k−1}·(2k − 1)² / (8k) (the Hankel expansion for order 0) and
//   P = Σ_m (−1)^m·a_{2m}/x^{2m},   Q = Σ_m (−1)^m·a_{2m+1}/x^{2m+1},
// both real polynomials in 1/x², summed by Horner's rule.
struct LargeArgumentCoefficients {
  std::array<double, kAsymptoticTerms / 2> p{};
  std::array<double, kAsymptoticTerms / 2> q{};
};

constexpr LargeArgumentCoefficients MakeCoefficients() {
  LargeArgumentCoefficients c;
  double a = 1;
  for (int k = 0; k < kAsymptoticTerms; ++k) {
    if (k > 0) a *= -(2.0 * k - 1) * (2.0 * k - 1) / (8.0 * k);
    const int m = k / 2;
    const double sign = m % 2 == 0 ? 1 : -1;
    (k % 2 == 0 ? c.p : c.q)[static_cast<std::size_t>(m)] = sign * a;
  }
  return c;
}

constexpr LargeArgumentCoefficients kCoefficients = MakeCoefficients();

std::complex<double> LargeArgument(double x) {
  const double inverse_square = 1 / (x * x);
  double p = 0;
  double q = 0;
  for (std::size_t m = kCoefficients.p.size(); m-- > 0;) {
    p = p * inverse_square + kCoefficients.p[m];
    q = q * inverse_square + kCoefficients.q[m];
  }
  q /= x;
  const double phase = x - std::numbers::pi / 4;
  const double amplitude = std::sqrt(kTwoOverPi / x);
  const double c = std::cos(phase);
  const double s = std::sin(phase);
  // (c − j·s)·(P − j·Q)
  return {amplitude * (c * p - s * q), -amplitude * (s * p + c * q)};
}

}  // namespace

std::complex<double> Hankel0Second(double x) {
  if (x >= kAsymptoticFrom) return LargeArgument(x);
  const double j0 = boost::math::cyl_bessel_j(0, x, DoublePolicy{});
  const double y0 = boost::math::cyl_neumann(0, x, DoublePolicy{});
  return {j0, -y0};
}

std::complex<double> HankelWithoutLog(double x) {
  if (x < kSeriesBelow) {
    // J0 = 1 − x²/4 + …, Y0 = (2/π)(ln(x/2) + γ)·J0 + (2/π)·x²/4 + …:
    // to O(x²·ln x), below 1e-5 here.
    const double quarter_x2 = x * x / 4;
    const double log_rest = std::numbers::egamma - std::numbers::ln2;
    const double imag = -kTwoOverPi * (log_rest * (1 - quarter_x2) + quarter_x2) +
                        (x > 0 ? kTwoOverPi * std::log(x) * quarter_x2 : 0.0);
    return {1 - quarter_x2, imag};
  }
  return Hankel0Second(x) + std::complex<double>(0, kTwoOverPi * std::log(x));
}

}  // namespace parcyl::design

namespace parcyl::design {

std::complex<double> Hankel1Second(double x) {
  return {boost::math::cyl_bessel_j(1, x, DoublePolicy{}), -boost::math::cyl_neumann(1, x, DoublePolicy{})};
}

}  // namespace parcyl::design
