#include "gauss_legendre.h"

#include <Eigen/Eigenvalues>
#include <cmath>

namespace parcyl::design::detail {
namespace {

// Golub–Welsch: the nodes are the eigenvalues of the Jacobi matrix of the
// Legendre polynomials, and each weight is 2 times the square of the first
// component of its unit eigenvector.
GaussLegendreRule MakeEightPointRule() {
  constexpr int n = 8;
  Eigen::Matrix<double, n, n> jacobi = Eigen::Matrix<double, n, n>::Zero();
  for (int k = 1; k < n; ++k) {
    const double off = k / std::sqrt(4.0 * k * k - 1.0);
    jacobi(k, k - 1) = off;
    jacobi(k - 1, k) = off;
  }
  const Eigen::SelfAdjointEigenSolver<Eigen::Matrix<double, n, n>> solver(jacobi);
  // Eigenvalues come in increasing order: the upper half are the positive
  // nodes. The rule is symmetric, so each weight is taken as the mean of
  // its pair, which removes the solver's rounding asymmetry.
  GaussLegendreRule rule{};
  for (int i = 0; i < n / 2; ++i) {
    const int upper = n / 2 + i;
    const int lower = n / 2 - 1 - i;
    rule.node[i] = (solver.eigenvalues()(upper) - solver.eigenvalues()(lower)) / 2;
    const double w_upper = 2 * solver.eigenvectors()(0, upper) * solver.eigenvectors()(0, upper);
    const double w_lower = 2 * solver.eigenvectors()(0, lower) * solver.eigenvectors()(0, lower);
    rule.weight[i] = (w_upper + w_lower) / 2;
  }
  return rule;
}

}  // namespace

const GaussLegendreRule& EightPointRule() {
  static const GaussLegendreRule rule = MakeEightPointRule();
  return rule;
}

}  // namespace parcyl::design::detail
