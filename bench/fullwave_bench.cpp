#include "fullwave_bench.h"

#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <algorithm>
#include <chrono>
#include <iomanip>
#include <string>
#include <variant>
#include <vector>
#include <complex>

#include <cblas.h>

#include "allocation_counter.h"
#include "parcyl/design/dense_lu.h"
#include "parcyl/design/fullwave_efie.h"
#include "parcyl/design/fullwave_solver.h"
#include "parcyl/design/illumination.h"

namespace parcyl::bench {
namespace {

constexpr double kFrequencyMhz = 1000;  // λ = 300 mm
constexpr int kThreads = 2;
const double kSizes[] = {5, 10, 20, 50, 100};
// Beyond the window's limit, up to about the command line's (6000
// unknowns): the whole solve only, once each (one run outlasts the least
// time Google Benchmark measures for).
const double kLargeSizes[] = {200, 250};
constexpr Eigen::Index kProductSize = 1000;
// OpenBLAS's own complex product on the solve's threads: the rate the LU's
// blocked updates run at, the machine's dense matrix-multiply rate.
constexpr int kBlasProductSize = 2000;

// E along the focal line: a line source at the focus; across it (TEz): a
// dipole line across the focal line there, parallel to the strip.
design::FullWaveModel Trough(double aperture_in_wavelengths,
                             design::FieldPolarization polarization = design::FieldPolarization::kEAlong) {
  const double lambda = design::WavelengthMm(kFrequencyMhz);
  const double d = aperture_in_wavelengths * lambda;
  const double f = 0.35 * d;
  design::FullWaveModel model{{design::ParabolicArcForMesh(f, d, lambda, design::kDefaultSegmentsPerWavelength),
                               design::StripAcrossAxis({f + lambda / 4, 0}, lambda)},
                              {},
                              std::nullopt,
                              kFrequencyMhz};
  model.polarization = polarization;
  if (polarization == design::FieldPolarization::kEAlong) {
    model.line_sources = {{{f, 0}, 1.0}};
  } else {
    model.dipole_sources = {{{f, 0}, 90, 1.0}};
  }
  return model;
}

std::string SizeText(double size) { return Digits(size, 3) + " wavelengths"; }
// Google Benchmark appends "/manual_time" to the names of manually timed runs.
std::string SolveName(double size) { return "fullwave/solve/D " + SizeText(size) + "/manual_time"; }
std::string AcrossSolveName(double size) { return "fullwave/solve-across/D " + SizeText(size) + "/manual_time"; }
std::string FillName(double size) { return "fullwave/fill/D " + SizeText(size) + "/manual_time"; }
std::string LuName(double size) { return "fullwave/lu/D " + SizeText(size) + "/manual_time"; }
std::string EigenLuName(double size) { return "fullwave/eigen-partialpivlu/D " + SizeText(size) + "/manual_time"; }
const std::string kProductName = "fullwave/eigen-complex-product/1000/manual_time";
const std::string kBlasProductName = "fullwave/openblas-zgemm/2000/manual_time";

std::string Registered(const std::string& name) { return name.substr(0, name.size() - std::string("/manual_time").size()); }

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The figure reporter keeps CPU time (figures.h); these benchmarks keep
// their wall time per iteration as a counter beside it.
double WallPerIteration(const benchmark::State& state, double seconds) {
  return seconds / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// Runs `work` once an iteration, timed on the wall clock; the seconds of
// all iterations.
template <typename Work>
double TimeEachIteration(benchmark::State& state, const Work& work) {
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const double elapsed = Since(start);
    state.SetIterationTime(elapsed);
    seconds += elapsed;
  }
  return seconds;
}

// The whole solve, as a caller sees it: wall time (the fill runs on two
// threads, so CPU time would count it twice) and the most memory held.
void Solve(benchmark::State& state, double size, design::FieldPolarization polarization) {
  const design::FullWaveModel model = Trough(size, polarization);
  design::FullWaveOptions options;
  options.aperture_mm = size * design::WavelengthMm(kFrequencyMhz);
  double unknowns = 0;
  double solved_unknowns = 0;
  double seconds = 0;
  StartPeak();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto solved = design::SolveFullWave(model, options, kThreads, {});
    const double elapsed = Since(start);
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    const auto* result = std::get_if<design::FullWaveResult>(&solved);
    if (result == nullptr) {
      state.SkipWithError("no result");
      break;
    }
    unknowns = static_cast<double>(result->mesh.size());
    solved_unknowns = static_cast<double>(result->unknowns_solved);
  }
  state.counters["unknowns"] = unknowns;
  state.counters["solved"] = solved_unknowns;
  state.counters["wall_s"] = WallPerIteration(state, seconds);
  state.counters["peak_MiB"] = static_cast<double>(PeakBytes()) / (1 << 20);
}

void Fill(benchmark::State& state, double size) {
  const double lambda = design::WavelengthMm(kFrequencyMhz);
  const auto mesh = design::MeshConductors(Trough(size).conductors, lambda, {});
  const double seconds = TimeEachIteration(state, [&] {
    auto matrix = design::FillImpedanceMatrix(mesh, 2 * 3.141592653589793 / lambda, kThreads, {});
    benchmark::DoNotOptimize(matrix);
  });
  state.counters["wall_s"] = WallPerIteration(state, seconds);
}

// The LU of the whole mesh's matrix, without the mirror (filled once,
// outside the timing): as SolveFullWave does it (dense_lu.h: LAPACK on
// OpenBLAS, two threads), or its peer, Eigen's PartialPivLU in place on one
// thread. The solve of a trough fed on its axis factors a matrix of half
// this size (the mirror, fullwave_solver.h); this one is what a model
// without the mirror costs, and the LU's rate at a size that shows it.
void Lu(benchmark::State& state, double size, bool eigen) {
  const double lambda = design::WavelengthMm(kFrequencyMhz);
  const auto mesh = design::MeshConductors(Trough(size).conductors, lambda, {});
  const auto filled = design::FillImpedanceMatrix(mesh, 2 * 3.141592653589793 / lambda, kThreads, {});
  const auto n = static_cast<Eigen::Index>(mesh.size());
  const Eigen::Map<const Eigen::MatrixXcd> original(filled->data(), n, n);
  Eigen::MatrixXcd work(n, n);
  double seconds = 0;
  for (auto _ : state) {
    work = original;
    std::vector<std::complex<double>> copy(*filled);
    const auto start = std::chrono::steady_clock::now();
    if (eigen) {
      const Eigen::PartialPivLU<Eigen::Ref<Eigen::MatrixXcd>> lu(work);
      benchmark::DoNotOptimize(lu.matrixLU().data());
    } else {
      auto lu = design::DenseLu::Factor(std::move(copy), mesh.size(), kThreads, {});
      if (!std::holds_alternative<design::DenseLu>(lu)) {
        state.SkipWithError("the LU failed");
        break;
      }
      benchmark::DoNotOptimize(lu);
    }
    const double elapsed = Since(start);
    state.SetIterationTime(elapsed);
    seconds += elapsed;
  }
  // (8/3)·N³ real operations: N³/3 complex multiply-adds of 8 each.
  const double operations = 8.0 / 3 * static_cast<double>(n) * static_cast<double>(n) * static_cast<double>(n);
  state.counters["unknowns"] = static_cast<double>(n);
  state.counters["wall_s"] = WallPerIteration(state, seconds);
  state.counters["GFLOPs"] = operations * static_cast<double>(state.iterations()) / seconds / 1e9;
}

// Eigen's complex matrix product, 8·N³ real operations, on one thread (the
// LU's own kernel; Eigen here has no threads of its own).
void Product(benchmark::State& state) {
  const Eigen::MatrixXcd a = Eigen::MatrixXcd::Random(kProductSize, kProductSize);
  const Eigen::MatrixXcd b = Eigen::MatrixXcd::Random(kProductSize, kProductSize);
  Eigen::MatrixXcd c(kProductSize, kProductSize);
  const double seconds = TimeEachIteration(state, [&] {
    c.noalias() = a * b;
    benchmark::DoNotOptimize(c.data());
  });
  const double n = static_cast<double>(kProductSize);
  state.counters["GFLOPs"] = 8 * n * n * n * static_cast<double>(state.iterations()) / seconds / 1e9;
}

// OpenBLAS's zgemm, 8·N³ real operations, on kThreads threads.
void BlasProduct(benchmark::State& state) {
  const std::size_t n = kBlasProductSize;
  std::vector<std::complex<double>> a(n * n, {0.5, -0.25});
  std::vector<std::complex<double>> b(n * n, {0.125, 1.0});
  std::vector<std::complex<double>> c(n * n);
  for (std::size_t i = 0; i < n * n; ++i) a[i] += std::complex<double>(static_cast<double>(i % 97) / 97, 0);
  const std::complex<double> one = 1;
  const std::complex<double> zero = 0;
  openblas_set_num_threads(kThreads);
  const double seconds = TimeEachIteration(state, [&] {
    cblas_zgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, kBlasProductSize, kBlasProductSize, kBlasProductSize, &one,
                a.data(), kBlasProductSize, b.data(), kBlasProductSize, &zero, c.data(), kBlasProductSize);
    benchmark::DoNotOptimize(c.data());
  });
  const double size = static_cast<double>(n);
  state.counters["GFLOPs"] = 8 * size * size * size * static_cast<double>(state.iterations()) / seconds / 1e9;
}

}  // namespace

void RegisterFullWaveBenchmarks() {
  for (const double size : kSizes) {
    benchmark::RegisterBenchmark(Registered(SolveName(size)).c_str(), Solve, size, design::FieldPolarization::kEAlong)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(Registered(AcrossSolveName(size)).c_str(), Solve, size,
                                 design::FieldPolarization::kEAcross)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(Registered(FillName(size)).c_str(), Fill, size)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(Registered(LuName(size)).c_str(), Lu, size, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  for (const double size : kLargeSizes) {
    benchmark::RegisterBenchmark(Registered(SolveName(size)).c_str(), Solve, size, design::FieldPolarization::kEAlong)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark(Registered(EigenLuName(100)).c_str(), Lu, 100, true)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(Registered(kProductName).c_str(), Product)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(Registered(kBlasProductName).c_str(), BlasProduct)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

void PrintFullWaveSummary(const FigureReporter& figures, std::ostream& out) {
  out << "Full-wave solver (trough F/D 0.35, line source and strip feed, 20 segments per λ, " << kThreads
      << " threads; wall time)\n";
  for (const double size : kSizes) {
    const auto solve = figures.Find(SolveName(size));
    const auto fill = figures.Find(FillName(size));
    const auto lu = figures.Find(LuName(size));
    const std::string what = "D " + SizeText(size);
    if (size == 20 || size == 100) {
      PrintGoalRow(out, what, solve ? std::optional<double>(solve->Counter("wall_s")) : std::nullopt,
                   size == 20 ? 0.1 : 2.0);
    } else {
      out << "  " << std::left << std::setw(46) << what << std::right << std::setw(10)
          << (solve ? TimeText(solve->Counter("wall_s")) : "(not run)") << '\n';
    }
    if (solve && fill && lu) {
      out << "      " << Digits(solve->Counter("unknowns"), 5) << " segments, " << Digits(solve->Counter("solved"), 5)
          << " unknowns solved (the mirror), " << Digits(solve->Counter("peak_MiB"), 4) << " MiB held at most;\n"
          << "      without the mirror: fill " << TimeText(fill->Counter("wall_s")) << ", LU "
          << TimeText(lu->Counter("wall_s")) << " (" << Digits(lu->Counter("GFLOPs"), 3)
          << " GFLOP/s)\n";
    }
  }
  for (const double size : kLargeSizes) {
    const auto solve = figures.Find(SolveName(size));
    out << "  " << std::left << std::setw(46) << ("D " + SizeText(size)) << std::right << std::setw(10)
        << (solve ? TimeText(solve->Counter("wall_s")) : "(not run)") << '\n';
    if (solve) {
      out << "      " << Digits(solve->Counter("unknowns"), 5) << " segments, " << Digits(solve->Counter("solved"), 5)
          << " unknowns solved, " << Digits(solve->Counter("peak_MiB"), 4) << " MiB held at most\n";
    }
  }
  const auto blas = figures.Find(kBlasProductName);
  if (blas) {
    out << "  OpenBLAS's zgemm, 2000 × 2000, " << kThreads << " threads (the machine's dense product rate): "
        << Digits(blas->Counter("GFLOPs"), 3) << " GFLOP/s\n";
    if (const auto lu = figures.Find(LuName(100))) {
      out << "  The LU at D 100 wavelengths runs at " << Digits(100 * lu->Counter("GFLOPs") / blas->Counter("GFLOPs"), 3)
          << " % of it\n";
    }
  }
  out << "  Where physical optics takes over: the window solves in full wave up to D = 100 wavelengths, where the\n"
         "  solve takes the time above and a stop waits for the LU; above, physical optics alone, which there\n"
         "  differs from full wave by some 0.7 dB in gain (help page). The command line solves up to 6000\n"
         "  segments (about 250 wavelengths): the LU's N³ makes each doubling of D eight times slower.\n";
  if (const auto eigen = figures.Find(EigenLuName(100))) {
    out << "  Eigen's PartialPivLU at D 100 wavelengths, one thread: " << TimeText(eigen->Counter("wall_s")) << " ("
        << Digits(eigen->Counter("GFLOPs"), 3) << " GFLOP/s)\n";
  }
  if (const auto product = figures.Find(kProductName)) {
    out << "  Eigen's complex matrix product, 1000 × 1000, one thread: " << Digits(product->Counter("GFLOPs"), 3)
        << " GFLOP/s\n";
  }
  out << "Full-wave solver, E across the focal line (TEz: rooftops; the same trough, a dipole line across at the "
         "focus)\n";
  for (const double size : kSizes) {
    const auto solve = figures.Find(AcrossSolveName(size));
    const std::string what = "D " + SizeText(size);
    const std::optional<double> wall = solve ? std::optional<double>(solve->Counter("wall_s")) : std::nullopt;
    if (size == 20 || size == 100) {
      PrintGoalRow(out, what, wall, size == 20 ? 0.1 : 2.0);
    } else {
      out << "  " << std::left << std::setw(46) << what << std::right << std::setw(10)
          << (wall ? TimeText(*wall) : "(not run)") << '\n';
    }
    if (solve) {
      out << "      " << Digits(solve->Counter("unknowns"), 5) << " segments, " << Digits(solve->Counter("solved"), 5)
          << " rooftops solved (the mirror), " << Digits(solve->Counter("peak_MiB"), 4) << " MiB held at most\n";
    }
  }
  out << '\n';
}

}  // namespace parcyl::bench
