#include "parcyl/design/dense_lu.h"

#include <Eigen/Dense>
#include <algorithm>
#include <thread>

namespace parcyl::design {
namespace {

using Matrix = Eigen::Map<Eigen::MatrixXcd>;
using Index = Eigen::Index;

void SwapRows(Matrix& a, const std::vector<std::size_t>& pivots, Index from, Index to, Index first_column,
              Index columns) {
  for (Index j = from; j < to; ++j) {
    const auto p = static_cast<Index>(pivots[static_cast<std::size_t>(j)]);
    if (p != j) a.row(j).segment(first_column, columns).swap(a.row(p).segment(first_column, columns));
  }
}

// Step 1: the panel of columns [k, k + width), rows [k, n). False at a zero pivot.
bool FactorPanel(Matrix& a, std::vector<std::size_t>& pivots, Index k, Index width) {
  const Index n = a.rows();
  for (Index j = k; j < k + width; ++j) {
    Index p = 0;
    a.col(j).tail(n - j).cwiseAbs2().maxCoeff(&p);
    p += j;
    pivots[static_cast<std::size_t>(j)] = static_cast<std::size_t>(p);
    if (p != j) a.row(j).segment(k, width).swap(a.row(p).segment(k, width));
    const std::complex<double> pivot = a(j, j);
    if (pivot == std::complex<double>(0, 0)) return false;
    a.col(j).tail(n - j - 1) /= pivot;
    const Index right = k + width - j - 1;
    if (right > 0) {
      a.block(j + 1, j + 1, n - j - 1, right).noalias() -= a.col(j).tail(n - j - 1) * a.row(j).segment(j + 1, right);
    }
  }
  return true;
}

}  // namespace

std::optional<DenseLu> DenseLu::Factor(std::vector<std::complex<double>> matrix, std::size_t size, int threads,
                                       std::stop_token stop) {
  const auto n = static_cast<Index>(size);
  Matrix a(matrix.data(), n, n);
  std::vector<std::size_t> pivots(size);
  const auto panel = static_cast<Index>(kLuPanel);
  for (Index k = 0; k < n; k += panel) {
    if (stop.stop_requested()) return std::nullopt;
    const Index width = std::min(panel, n - k);
    if (!FactorPanel(a, pivots, k, width)) return std::nullopt;
    // Step 2, one slice of the columns right of the panel.
    auto slice = [&](Index first, Index columns) {
      if (columns <= 0) return;
      SwapRows(a, pivots, k, k + width, first, columns);
      auto u12 = a.block(k, first, width, columns);
      a.block(k, k, width, width).triangularView<Eigen::UnitLower>().solveInPlace(u12);
      const Index below = n - k - width;
      if (below > 0) a.block(k + width, first, below, columns).noalias() -= a.block(k + width, k, below, width) * u12;
    };
    const Index rest = n - k - width;
    const Index share = (rest + threads - 1) / threads;
    {
      std::vector<std::jthread> helpers;
      for (int t = 1; t < threads; ++t) {
        const Index first = k + width + share * t;
        helpers.emplace_back([&slice, first, columns = std::min(share, n - first)] { slice(first, columns); });
      }
      slice(k + width, std::min(share, rest));
    }
    // Step 3.
    SwapRows(a, pivots, k, k + width, 0, k);
  }
  return DenseLu(std::move(matrix), std::move(pivots), size);
}

std::vector<std::complex<double>> DenseLu::Solve(std::vector<std::complex<double>> right) const {
  const auto n = static_cast<Index>(size_);
  for (std::size_t j = 0; j < size_; ++j) std::swap(right[j], right[pivots_[j]]);
  const Eigen::Map<const Eigen::MatrixXcd> a(factors_.data(), n, n);
  Eigen::Map<Eigen::VectorXcd> x(right.data(), n);
  a.triangularView<Eigen::UnitLower>().solveInPlace(x);
  a.triangularView<Eigen::Upper>().solveInPlace(x);
  return right;
}

}  // namespace parcyl::design
