// The strip references' shared pieces; see strip_chebyshev.h.
#include "strip_chebyshev.h"

#include <boost/math/special_functions/bessel.hpp>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "parcyl/design/fullwave_sources.h"

namespace parcyl::design::test {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;
constexpr Complex kJ{0, 1};

// Double kept double (as in the other references): no long double, which on
// arm64 is software quad precision.
const auto kDouble = boost::math::policies::make_policy(boost::math::policies::promote_double<false>());

// R(t, t') for nodes at angles θ, θ' (t = cos θ): H0⁽²⁾ with its logarithm
// taken out. The difference of the nodes comes from the product form
// cos θ − cos θ' = −2·sin((θ + θ')/2)·sin((θ − θ')/2), exact even for the
// close nodes near the ends. On the diagonal R = 1 − j(2/π)·(ln(ka/2) + γ).
Complex SmoothKernel(double ka, double theta, double theta_other) {
  if (theta == theta_other) {
    return {1, -2 / kPi * (std::log(ka / 2) + std::numbers::egamma)};
  }
  const double distance = std::abs(2 * std::sin((theta + theta_other) / 2) * std::sin((theta - theta_other) / 2));
  const double x = ka * distance;
  const double j0 = boost::math::cyl_bessel_j(0, x, kDouble);
  const double y0 = boost::math::cyl_neumann(0, x, kDouble);
  return {j0, -y0 + 2 / kPi * std::log(distance)};
}

}  // namespace

StripDiscretisation StripDiscretisation::For(double width_m, double wavelength_m) {
  const double ka = kPi * width_m / wavelength_m;
  const int terms = static_cast<int>(std::ceil(ka)) + 20;
  return {terms, 16 * terms};
}

Eigen::MatrixXcd ChebyshevKernelMatrix(double ka, int polynomials, int nodes) {
  // The nodes cos((2i + 1)π/2M), weights π/M, and the polynomials at them:
  // T_p(cos θ_i) = cos(pθ_i).
  std::vector<double> theta(static_cast<std::size_t>(nodes));
  for (int i = 0; i < nodes; ++i) theta[static_cast<std::size_t>(i)] = (2 * i + 1) * kPi / (2 * nodes);
  Eigen::MatrixXd basis(nodes, polynomials);
  for (int i = 0; i < nodes; ++i) {
    for (int p = 0; p < polynomials; ++p) basis(i, p) = std::cos(p * theta[static_cast<std::size_t>(i)]);
  }

  // R at every pair of nodes, split into its real part J0 and its
  // imaginary part, so that the products below are real. R is symmetric:
  // one triangle is computed.
  Eigen::MatrixXd smooth_real(nodes, nodes);
  Eigen::MatrixXd smooth_imag(nodes, nodes);
  for (int i = 0; i < nodes; ++i) {
    for (int j = 0; j <= i; ++j) {
      const Complex r = SmoothKernel(ka, theta[static_cast<std::size_t>(i)], theta[static_cast<std::size_t>(j)]);
      smooth_real(i, j) = smooth_real(j, i) = r.real();
      smooth_imag(i, j) = smooth_imag(j, i) = r.imag();
    }
  }

  // Gauss–Chebyshev for R, the exact diagonal for the logarithm:
  //     ∫ T_q(t')·ln|t − t'| / √(1 − t'²) dt' = −π·ln 2 (q = 0), −(π/q)·T_q(t),
  // times −2j/π and tested with T_p/√(1 − t²) (∫ T_p² / √(1 − t²) = π, π/2).
  const double weight = (kPi / nodes) * (kPi / nodes);
  Eigen::MatrixXcd g(polynomials, polynomials);
  g.real() = basis.transpose() * smooth_real * basis * weight;
  g.imag() = basis.transpose() * smooth_imag * basis * weight;
  g(0, 0) += 2.0 * kJ * kPi * std::numbers::ln2;
  for (int p = 1; p < polynomials; ++p) g(p, p) += kJ * kPi / static_cast<double>(p);
  return g;
}

double BesselJ(int n, double u) {
  const double value = boost::math::cyl_bessel_j(n, std::abs(u), kDouble);
  return u < 0 && n % 2 == 1 ? -value : value;
}

double ScatteredPower(double wavenumber_per_m, double half_width_m,
                      const std::function<std::complex<double>(double)>& far_field) {
  const int points = 8 * static_cast<int>(std::ceil(wavenumber_per_m * half_width_m)) + 128;
  double sum = 0;
  for (int i = 0; i < points; ++i) sum += std::norm(far_field(2 * kPi * i / points));
  const double integral = sum * 2 * kPi / points;
  return wavenumber_per_m * kFreeSpaceImpedanceOhm / (16 * kPi) * integral;
}

}  // namespace parcyl::design::test
