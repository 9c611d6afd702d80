// The TEz strip's Chebyshev–Galerkin reference; the method and its
// conventions are in strip_te_reference.h.
#include "strip_te_reference.h"

#include <Eigen/Dense>
#include <cmath>
#include <numbers>

#include "parcyl/design/fullwave_sources.h"

namespace parcyl::design::test {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;
constexpr Complex kJ{0, 1};

}  // namespace

StripTeReference::StripTeReference(double width_m, double wavelength_m, double incidence_deg,
                                   StripDiscretisation sizes)
    : k_(2 * kPi / wavelength_m), half_width_(width_m / 2), incidence_(incidence_deg * kPi / 180) {
  const int n_terms = sizes.terms;
  const double ka = k_ * half_width_;

  // 3. The kernel's matrix over T_0 … T_{N+1}, and of it step 2's matrix
  //    (without kη·a²/4): f_n = (T_n − T_{n+2})/(2√(1 − t²)) and
  //    a·f_n' = −(n + 1)·T_{n+1}/√(1 − t²).
  const Eigen::MatrixXcd g = ChebyshevKernelMatrix(ka, n_terms + 2, sizes.nodes);
  Eigen::MatrixXcd z(n_terms, n_terms);
  for (int m = 0; m < n_terms; ++m) {
    for (int n = 0; n < n_terms; ++n) {
      const Complex vector_part = (g(m, n) - g(m, n + 2) - g(m + 2, n) + g(m + 2, n + 2)) / 4.0;
      const Complex charge_part = static_cast<double>((m + 1) * (n + 1)) / (ka * ka) * g(m + 1, n + 1);
      z(m, n) = vector_part - charge_part;
    }
  }
  z *= k_ * kFreeSpaceImpedanceOhm * half_width_ * half_width_ / 4;

  // 4. The exact right side, and the solution.
  const double u = ka * std::sin(incidence_);
  Eigen::VectorXcd right(n_terms);
  Complex minus_j_power = 1;
  for (int m = 0; m < n_terms; ++m) {
    right(m) = half_width_ * std::cos(incidence_) * kPi / 2 * minus_j_power * (BesselJ(m, u) + BesselJ(m + 2, u));
    minus_j_power *= -kJ;
  }
  const Eigen::VectorXcd c = z.partialPivLu().solve(right);
  coefficients_.assign(c.data(), c.data() + c.size());
}

Complex StripTeReference::FarField(double phi) const {
  const double u = k_ * half_width_ * std::sin(phi);
  Complex sum = 0;
  Complex j_power = 1;
  for (std::size_t n = 0; n < coefficients_.size(); ++n) {
    const int order = static_cast<int>(n);
    sum += coefficients_[n] * j_power * (BesselJ(order, u) + BesselJ(order + 2, u));
    j_power *= kJ;
  }
  return std::cos(phi) * half_width_ * kPi / 2 * sum;
}

double StripTeReference::Extinction() const { return 0.5 * FarField(incidence_).real(); }

double StripTeReference::Scattered() const {
  return ScatteredPower(k_, half_width_, [this](double phi) { return FarField(phi); });
}

}  // namespace parcyl::design::test
