/*
 * Times design::Hankel0Second against Boost's J0 and Y0 in double, with no promotion to a wider
 * type. Both are timed over the same 4096 arguments. Each benchmark reports nanoseconds per value,
 * and PrintHankelSummary sets the two values side by side with their ratio.
 */
#include "hankel_bench.h"

#include <benchmark/benchmark.h>

#include <boost/math/policies/policy.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <complex>
#include <string>
#include <vector>

#include "parcyl/design/hankel.h"

namespace parcyl::bench {
namespace {

using DoublePolicy = boost::math::policies::policy<boost::math::policies::promote_double<false>>;

// These names both register the benchmarks and look up their figures.
const std::string kSolverName = "hankel/solver/16-1000";
const std::string kBoostName = "hankel/boost-j0-y0/16-1000";

// 4096 arguments spread evenly over [16, 1000], as the distances of a large
// trough's matrix are.
std::vector<double> Arguments() {
  constexpr int kCount = 4096;
  std::vector<double> x(kCount);
  // The midpoints of 4096 equal cells: i = 0 gives about 16.12 and i = 4095 about 999.88, so
  // neither end is hit.
  for (int i = 0; i < kCount; ++i) x[static_cast<std::size_t>(i)] = 16 + 984.0 * (i + 0.5) / kCount;
  return x;
}

template <typename Function>
void Time(benchmark::State& state, Function function) {
  const std::vector<double> arguments = Arguments();
  for (auto _ : state) {
    // Summing the results into one value handed to DoNotOptimize keeps each call from being
    // discarded.
    std::complex<double> sum = 0;
    for (const double x : arguments) sum += function(x);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(arguments.size()));
  // With an iteration-invariant rate, the value is multiplied by the iterations and divided by the
  // seconds, which gives values per nanosecond. kInvert turns that into nanoseconds per value.
  // 4096 values in 204.8 µs give 0.02 values per ns, shown as 50 ns.
  state.counters["ns_per_value"] = benchmark::Counter(static_cast<double>(arguments.size()) * 1e-9,
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

}  // namespace

void RegisterHankelBenchmarks() {
  benchmark::RegisterBenchmark(kSolverName.c_str(), [](benchmark::State& state) {
    Time(state, [](double x) { return design::Hankel0Second(x); });
  });
  benchmark::RegisterBenchmark(kBoostName.c_str(), [](benchmark::State& state) {
    Time(state, [](double x) {
      // H0⁽²⁾ = J0 − iY0, so the imaginary part is Y0 negated.
      return std::complex<double>(boost::math::cyl_bessel_j(0, x, DoublePolicy{}),
                                  -boost::math::cyl_neumann(0, x, DoublePolicy{}));
    });
  });
}

void PrintHankelSummary(const FigureReporter& figures, std::ostream& out) {
  const auto solver = figures.Find(kSolverName);
  const auto boost = figures.Find(kBoostName);
  out << "H0(2)(x), x in [16, 1000], one thread\n";
  // The ratio needs both figures. A ratio above 1 means Boost is the slower one.
  if (solver && boost) {
    const double own = solver->Counter("ns_per_value");
    const double theirs = boost->Counter("ns_per_value");
    out << "  design/hankel.h " << Digits(own, 3) << " ns, Boost.Math J0 and Y0 in double " << Digits(theirs, 3)
        << " ns: Boost takes " << Digits(theirs / own, 3) << "× the time\n";
  } else {
    out << "  (not run)\n";
  }
  out << '\n';
}

}  // namespace parcyl::bench
