// The strip's Chebyshev–Galerkin reference; the method and its conventions
// are in strip_reference.h, the pieces it shares with the TEz reference in
// strip_chebyshev.h.
#include "strip_reference.h"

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

StripReference::StripReference(double width_m, double wavelength_m, double incidence_deg, StripDiscretisation sizes)
    : k_(2 * kPi / wavelength_m), half_width_(width_m / 2), incidence_(incidence_deg * kPi / 180) {
  const int n_terms = sizes.terms;
  const double ka = k_ * half_width_;

  // 1–3. The Galerkin matrix: that of H0⁽²⁾ over T_n/√(1 − t²), times kη·a/4.
  const Eigen::MatrixXcd z =
      ChebyshevKernelMatrix(ka, n_terms, sizes.nodes) * (k_ * kFreeSpaceImpedanceOhm * half_width_ / 4);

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
  return ScatteredPower(k_, half_width_, [this](double phi) { return FarField(phi); });
}

}  // namespace parcyl::design::test
