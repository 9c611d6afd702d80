// The dense complex LU of the full-wave solver (step 4 of
// fullwave_solver.h): P·Z = L·U with partial pivoting by rows, blocked so
// that nearly all its work is Eigen's matrix product, and that work shared
// among the caller's threads.
//
// Why not Eigen's PartialPivLU as it is: it is the same algorithm, but
// without OpenMP (which the package does not link) it runs on one thread,
// and its (8/3)·N³ operations are most of a large trough's time; nor can it
// be stopped. Here:
// 1. The matrix is cut into panels of kLuPanel columns. Each panel is
//    factored column by column: the pivot is the entry of largest modulus
//    at or below the diagonal (partial pivoting, as LAPACK's zgetrf), its
//    row swapped up within the panel, the column below divided by it and
//    the rest of the panel updated by a rank-one product.
// 2. The columns right of the panel are cut into as many slices as there
//    are threads; each thread takes one slice and, for it alone, applies
//    the panel's row swaps, solves the unit lower triangle of the panel
//    against its rows of U, and subtracts the product L21·U12 (Eigen's
//    product, on that thread). The slices share nothing, so the threads
//    need no lock; they are joined before the next panel.
// 3. The columns left of the panel take its row swaps (on this thread).
// 4. The stop token is checked before every panel: a stop takes effect
//    within one panel's time (tens of milliseconds at 2000 unknowns).
// Solving then applies the swaps to the right side and the two triangles.
//
// The result is the same factorisation as Eigen's PartialPivLU up to
// rounding (the same pivots wherever no two candidates tie);
// tests/design/dense_lu_test.cpp checks the solutions against it.
//
// Worked example:
//   std::vector<std::complex<double>> z = {4, 2, 1, 3};  // column-major: [4 1; 2 3]
//   auto lu = DenseLu::Factor(std::move(z), 2, 1, {});    // pivot 4, l = 0.5, u22 = 2.5
//   lu->Solve({1, 2});                                    // x = (0.1, 0.6)
#pragma once

#include <complex>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <vector>

namespace parcyl::design {

// Columns in a panel: wide enough that the products run near their best
// rate, narrow enough that the serial panel stays a few per cent of the work.
inline constexpr std::size_t kLuPanel = 64;

class DenseLu {
 public:
  // `matrix` is N × N, column-major. Nothing when stopped or when a pivot
  // is exactly zero (a singular matrix).
  static std::optional<DenseLu> Factor(std::vector<std::complex<double>> matrix, std::size_t size, int threads,
                                       std::stop_token stop);

  // x with Z·x = right (right has N entries).
  std::vector<std::complex<double>> Solve(std::vector<std::complex<double>> right) const;

 private:
  DenseLu(std::vector<std::complex<double>> factors, std::vector<std::size_t> pivots, std::size_t size)
      : factors_(std::move(factors)), pivots_(std::move(pivots)), size_(size) {}

  std::vector<std::complex<double>> factors_;  // L below the diagonal (unit diagonal implied), U on and above
  std::vector<std::size_t> pivots_;            // row j was swapped with row pivots_[j] ≥ j
  std::size_t size_;
};

}  // namespace parcyl::design
