// The dense complex LU of the full-wave solver (step 4 of
// fullwave_solver.h): P·Z = L·U with partial pivoting by rows, by LAPACK's
// zgetrf, and the solve by zgetrs, through LAPACKE on Debian's OpenBLAS.
//
// Why LAPACK on OpenBLAS: it is the reference algorithm in a tuned library
// that Debian keeps, and it measured fastest here (bench/fullwave_bench.cpp,
// two threads, 2187 unknowns: 1.8 s against 6.5 s for Eigen's PartialPivLU
// on one thread and 7.1 s for the blocked LU this replaced).
//
// Threads. OpenBLAS runs the factorisation on its own threads. Before each
// factorisation the wrapper sets their number to the caller's `threads`
// (openblas_set_num_threads). That setting is process-wide, so the wrapper
// lets one factorisation run at a time (a mutex): a second solve waits for
// the first LU instead of running beside it with the wrong count. A pool
// that lends a solve T threads may count it as T jobs, as for the fill.
// After the call OpenBLAS keeps its workers parked (they spin briefly, then
// sleep) for the next call: they are no work of ours left running.
//
// Loading. LAPACKE (liblapacke.so.3) and OpenBLAS (libopenblas.so.0) are
// opened at the first factorisation (dlopen), not when the program starts:
// a program that never solves, the main window above all, never maps them
// (OpenBLAS's relocations, threads and LAPACK cost the main window's
// start-up a tenth of its memory; bench/window_startup.sh). Once opened
// they stay for the process. Without LAPACKE the factorisation is
// kNoLapack; without OpenBLAS (another BLAS behind LAPACK) it runs with
// that BLAS's own threads. The package depends on both.
//
// Stopping. The stop token is checked before the factorisation and after
// it; zgetrf itself cannot be interrupted, so a stop takes effect within
// one LU's time (about 0.25 s at 1100 unknowns and 1.9 s at 2200 on two
// threads of this machine, growing as N³).
//
// Every LAPACK info value is checked: info > 0 is an exactly zero pivot (a
// singular matrix, reported as kSingular, never solved into NaN); info < 0
// (an argument LAPACK refuses) cannot arise from the sizes checked here,
// and is reported as kRefused if it does. A size beyond lapack_int is
// kRefused too.
//
// tests/design/dense_lu_test.cpp checks the solutions against Eigen's
// PartialPivLU, an independent implementation.
//
// Worked example:
//   std::vector<std::complex<double>> z = {4, 2, 1, 3};  // column-major: [4 1; 2 3]
//   auto lu = DenseLu::Factor(std::move(z), 2, 1, {});    // pivot 4, l = 0.5, u22 = 2.5
//   std::get<DenseLu>(lu).Solve({1, 2});                  // x = (0.1, 0.6)
#pragma once

#include <complex>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <variant>
#include <vector>

namespace parcyl::design {

enum class DenseLuFailure {
  kStopped,   // the stop token was set before or after the factorisation
  kSingular,  // a pivot is exactly zero
  kRefused,   // LAPACK refused an argument, or N does not fit its integers
  kNoLapack,  // liblapacke.so.3 could not be opened (not installed)
};

class DenseLu {
 public:
  // `matrix` is N × N, column-major; `threads` ≥ 1.
  static std::variant<DenseLu, DenseLuFailure> Factor(std::vector<std::complex<double>> matrix, std::size_t size,
                                                      int threads, std::stop_token stop);

  // x with Z·x = right (right has N entries); nothing if LAPACK refuses.
  std::optional<std::vector<std::complex<double>>> Solve(std::vector<std::complex<double>> right) const;

 private:
  DenseLu(std::vector<std::complex<double>> factors, std::vector<int> pivots, int size)
      : factors_(std::move(factors)), pivots_(std::move(pivots)), size_(size) {}

  std::vector<std::complex<double>> factors_;  // zgetrf's L (unit diagonal implied) and U
  std::vector<int> pivots_;                    // zgetrf's ipiv, 1-based: row j was swapped with pivots_[j]
  int size_;
};

}  // namespace parcyl::design
