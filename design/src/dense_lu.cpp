#include "parcyl/design/dense_lu.h"

// LAPACKE's complex type is std::complex<double>, the same layout as its
// default, so the matrix is passed as it is.
#define lapack_complex_double std::complex<double>
#include <dlfcn.h>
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

// See dense_lu.h, Loading: LAPACKE and OpenBLAS, opened at the first use.
struct Lapack {
  decltype(&LAPACKE_zgetrf) getrf = nullptr;
  decltype(&LAPACKE_zgetrs) getrs = nullptr;
  void (*set_threads)(int) = nullptr;  // openblas_set_num_threads; none for another BLAS
};

template <typename Function>
Function Symbol(void* library, const char* name) {
  return library == nullptr ? nullptr : reinterpret_cast<Function>(dlsym(library, name));
}

const Lapack* LoadedLapack() {
  static const Lapack lapack = [] {
    // Never closed: the library stays for the process, as a linked one would.
    void* lapacke = dlopen("liblapacke.so.3", RTLD_NOW | RTLD_LOCAL);
    void* openblas = dlopen("libopenblas.so.0", RTLD_NOW | RTLD_LOCAL);
    Lapack loaded;
    loaded.getrf = Symbol<decltype(&LAPACKE_zgetrf)>(lapacke, "LAPACKE_zgetrf");
    loaded.getrs = Symbol<decltype(&LAPACKE_zgetrs)>(lapacke, "LAPACKE_zgetrs");
    loaded.set_threads = Symbol<void (*)(int)>(openblas, "openblas_set_num_threads");
    return loaded;
  }();
  return lapack.getrf != nullptr && lapack.getrs != nullptr ? &lapack : nullptr;
}

}  // namespace

std::variant<DenseLu, DenseLuFailure> DenseLu::Factor(std::vector<std::complex<double>> matrix, std::size_t size,
                                                      int threads, std::stop_token stop) {
  if (stop.stop_requested()) return DenseLuFailure::kStopped;
  if (size > static_cast<std::size_t>(std::numeric_limits<lapack_int>::max()) || threads < 1 ||
      matrix.size() != size * size) {
    return DenseLuFailure::kRefused;
  }
  const Lapack* lapack = LoadedLapack();
  if (lapack == nullptr) return DenseLuFailure::kNoLapack;
  const auto n = static_cast<lapack_int>(size);
  std::vector<lapack_int> pivots(size);
  lapack_int info = 0;
  {
    const std::scoped_lock hold(OpenBlasLock());
    if (lapack->set_threads != nullptr) lapack->set_threads(threads);
    info = lapack->getrf(LAPACK_COL_MAJOR, n, n, matrix.data(), std::max(n, 1), pivots.data());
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
  const lapack_int info = LoadedLapack()->getrs(LAPACK_COL_MAJOR, 'N', size_, 1, factors_.data(), leading, pivots_.data(), right.data(), leading);
  if (info != 0) return std::nullopt;
  return right;
}

}  // namespace parcyl::design
