#include "parcyl/design/dense_lu.h"

// LAPACKE's complex type is std::complex<double>, the same layout as its
// default, so the matrix is passed as it is.
#define lapack_complex_double std::complex<double>
#include <cblas.h>  // OpenBLAS's: openblas_set_num_threads
#include <lapacke.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <type_traits>

namespace parcyl::design {
namespace {

static_assert(std::is_same_v<lapack_int, int>, "Debian's LAPACKE has 32-bit integers; DenseLu stores them as int");

// See dense_lu.h, Threads: the thread count is process-wide.
std::mutex& OpenBlasLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

std::variant<DenseLu, DenseLuFailure> DenseLu::Factor(std::vector<std::complex<double>> matrix, std::size_t size,
                                                      int threads, std::stop_token stop) {
  if (stop.stop_requested()) return DenseLuFailure::kStopped;
  if (size > static_cast<std::size_t>(std::numeric_limits<lapack_int>::max()) || threads < 1 ||
      matrix.size() != size * size) {
    return DenseLuFailure::kRefused;
  }
  const auto n = static_cast<lapack_int>(size);
  std::vector<lapack_int> pivots(size);
  lapack_int info = 0;
  {
    const std::scoped_lock hold(OpenBlasLock());
    openblas_set_num_threads(threads);
    info = LAPACKE_zgetrf(LAPACK_COL_MAJOR, n, n, matrix.data(), std::max(n, 1), pivots.data());
  }
  if (info < 0) return DenseLuFailure::kRefused;
  if (info > 0) return DenseLuFailure::kSingular;
  if (stop.stop_requested()) return DenseLuFailure::kStopped;
  return DenseLu(std::move(matrix), std::move(pivots), n);
}

std::optional<std::vector<std::complex<double>>> DenseLu::Solve(std::vector<std::complex<double>> right) const {
  if (right.size() != static_cast<std::size_t>(size_)) return std::nullopt;
  // O(N²) for one right side; under the lock too, so that it never runs
  // while another factorisation changes OpenBLAS's thread count.
  const int leading = std::max(size_, 1);
  const std::scoped_lock hold(OpenBlasLock());
  const lapack_int info =
      LAPACKE_zgetrs(LAPACK_COL_MAJOR, 'N', size_, 1, factors_.data(), leading, pivots_.data(), right.data(), leading);
  if (info != 0) return std::nullopt;
  return right;
}

}  // namespace parcyl::design
