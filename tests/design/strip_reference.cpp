// The strip's Chebyshev–Galerkin reference; the method and its conventions
// are in strip_reference.h.
#include "strip_reference.h"

#include <Eigen/Dense>
#include <boost/math/special_functions/bessel.hpp>
#include <cmath>
#include <numbers>

#include "parcyl/design/fullwave_sources.h"

namespace parcyl::design::test {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;
constexpr Complex kJ{0, 1};

// Double kept double (as in the other references): no long double, which on
// arm64 is software quad precision.
const auto kDouble = boost::math::policies::make_policy(boost::math::policies::promote_double<false>());

// J_n(u) for any real u: J_n(−u) = (−1)ⁿ·J_n(u).
double BesselJ(int n, double u) {
  const double value = boost::math::cyl_bessel_j(n, std::abs(u), kDouble);
  return u < 0 && n % 2 == 1 ? -value : value;
}

// R(t, t') of step 3 for nodes at angles θ, θ' (t = cos θ): H0⁽²⁾ with its
// logarithm taken out. The difference of the nodes comes from the
// product form cos θ − cos θ' = −2·sin((θ + θ')/2)·sin((θ − θ')/2), exact
// even for the close nodes near the ends.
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

StripReference::StripReference(double width_m, double wavelength_m, double incidence_deg, StripDiscretisation sizes)
    : k_(2 * kPi / wavelength_m), half_width_(width_m / 2), incidence_(incidence_deg * kPi / 180) {
  const int n_terms = sizes.terms;
  const int m_nodes = sizes.nodes;
  const double ka = k_ * half_width_;

  // 1. The nodes and the basis at them: T_n(cos θ_i) = cos(nθ_i).
  std::vector<double> theta(static_cast<std::size_t>(m_nodes));
  for (int i = 0; i < m_nodes; ++i) theta[static_cast<std::size_t>(i)] = (2 * i + 1) * kPi / (2 * m_nodes);
  Eigen::MatrixXd basis(m_nodes, n_terms);
  for (int i = 0; i < m_nodes; ++i) {
    for (int n = 0; n < n_terms; ++n) basis(i, n) = std::cos(n * theta[static_cast<std::size_t>(i)]);
  }

  // 2. R at every pair of nodes, split into its real part J0 (smooth) and
  //    its imaginary part, so that the products of step 3 are real. R is
  //    symmetric: one triangle is computed.
  Eigen::MatrixXd smooth_real(m_nodes, m_nodes);
  Eigen::MatrixXd smooth_imag(m_nodes, m_nodes);
  for (int i = 0; i < m_nodes; ++i) {
    for (int j = 0; j <= i; ++j) {
      const Complex r = SmoothKernel(ka, theta[static_cast<std::size_t>(i)], theta[static_cast<std::size_t>(j)]);
      smooth_real(i, j) = smooth_real(j, i) = r.real();
      smooth_imag(i, j) = smooth_imag(j, i) = r.imag();
    }
  }

  // 3. The Galerkin matrix without kη·a/4: Gauss–Chebyshev for R, the
  //    exact diagonal for the logarithm.
  const double weight = (kPi / m_nodes) * (kPi / m_nodes);
  const Eigen::MatrixXd z_real = basis.transpose() * smooth_real * basis * weight;
  const Eigen::MatrixXd z_imag = basis.transpose() * smooth_imag * basis * weight;
  Eigen::MatrixXcd z(n_terms, n_terms);
  z.real() = z_real;
  z.imag() = z_imag;
  z(0, 0) += 2.0 * kJ * kPi * std::numbers::ln2;
  for (int n = 1; n < n_terms; ++n) z(n, n) += kJ * kPi / static_cast<double>(n);
  z *= k_ * kFreeSpaceImpedanceOhm * half_width_ / 4;

  // 4. The exact right side, and the solution.
  const double u = ka * std::sin(incidence_);
  Eigen::VectorXcd right(n_terms);
  Complex minus_j_power = 1;
  for (int m = 0; m < n_terms; ++m) {
    right(m) = kPi * minus_j_power * BesselJ(m, u);
    minus_j_power *= -kJ;
  }
  const Eigen::VectorXcd c = z.partialPivLu().solve(right);
  coefficients_.assign(c.data(), c.data() + c.size());
}

Complex StripReference::FarField(double phi) const {
  const double u = k_ * half_width_ * std::sin(phi);
  Complex sum = 0;
  Complex j_power = 1;
  for (std::size_t n = 0; n < coefficients_.size(); ++n) {
    sum += coefficients_[n] * j_power * BesselJ(static_cast<int>(n), u);
    j_power *= kJ;
  }
  return half_width_ * kPi * sum;
}

double StripReference::Extinction() const { return 0.5 * FarField(incidence_).real(); }

double StripReference::Scattered() const {
  // Step 6's grid: some four times as many steps as |F|² has angular
  // frequencies (about 2ka), so the sum is its integral to rounding.
  const int points = 8 * static_cast<int>(std::ceil(k_ * half_width_)) + 128;
  double sum = 0;
  for (int i = 0; i < points; ++i) sum += std::norm(FarField(2 * kPi * i / points));
  const double integral = sum * 2 * kPi / points;
  return k_ * kFreeSpaceImpedanceOhm / (16 * kPi) * integral;
}

}  // namespace parcyl::design::test
