// The fill of a symmetric moment matrix on the caller's threads, shared by
// the two polarisations' equations (fullwave_efie.h step 4): each thread
// takes the next unfilled row m from a shared counter and computes its
// entries (m, n ≥ m), writing both triangles; the stop token is checked
// before every row.
#pragma once

#include <algorithm>
#include <atomic>
#include <complex>
#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

namespace parcyl::design::detail {

// `make_entry()` is called once on each thread and gives the function
// entry(m, n) that thread computes with (so it may keep a cache of its
// own; rows reach it in increasing order of m).
template <typename MakeEntry>
std::optional<std::vector<std::complex<double>>> FillSymmetric(std::size_t size, const MakeEntry& make_entry,
                                                              int threads, std::stop_token stop,
                                                              const std::function<void(double)>& rows_done) {
  std::vector<std::complex<double>> matrix(size * size);
  std::atomic<std::size_t> next_row{0};
  std::atomic<bool> stopped{false};
  auto work = [&](bool reports) {
    auto entry = make_entry();
    for (std::size_t m = next_row++; m < size; m = next_row++) {
      if (stop.stop_requested()) {
        stopped = true;
        return;
      }
      for (std::size_t n = m; n < size; ++n) {
        const std::complex<double> value = entry(m, n);
        matrix[m + n * size] = value;
        matrix[n + m * size] = value;
      }
      if (reports) {
        const double left = static_cast<double>(size - std::min(size, next_row.load())) / static_cast<double>(size);
        rows_done(1 - left * left);
      }
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work, false);
    work(static_cast<bool>(rows_done));
  }
  if (stopped) return std::nullopt;
  // The end, whoever filled the last rows: the calling thread may have
  // filled none (the helpers took them all while it waited to run).
  if (rows_done) rows_done(1);
  return matrix;
}

}  // namespace parcyl::design::detail
