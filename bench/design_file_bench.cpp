/*
 * Measures saving and opening a design file of 10,000 surveyed points by wall time, since a save
 * waits for the disk. Both benchmarks build the same SurveyedDesign and use the same scratch path;
 * Open writes the file itself before its loop, so it does not depend on Save having run. The
 * summary reads each benchmark's "wall_seconds" counter, not its CPU time, and compares it with 50
 * ms.
 */
#include "design_file_bench.h"

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "parcyl/files/whole_file.h"
#include "parcyl/project/design_file.h"

namespace parcyl::bench {
namespace {

constexpr double kGoalSeconds = 50e-3;
constexpr std::size_t kPoints = 10'000;

// The wall time of each iteration, as the counter "wall_seconds": a save
// waits for the disk in fsync, which no CPU time shows.
class WallClock {
 public:
  void Start() { start_ = std::chrono::steady_clock::now(); }
  void Stop() { total_ += std::chrono::steady_clock::now() - start_; }
  void Report(benchmark::State& state) const {
    // kAvgIterations divides the total by the iterations: 0.3 s over 10 iterations reports 0.03 s
    // per file.
    state.counters["wall_seconds"] =
        benchmark::Counter(std::chrono::duration<double>(total_).count(), benchmark::Counter::kAvgIterations);
  }

 private:
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::duration total_{};
};

// A 3 m reflector surveyed every 0.3 mm, each depth a little off the
// parabola, so that the points take their full shortest forms.
project::DesignFile SurveyedDesign() {
  // f = 4·3000/11 ≈ 1090.9 mm, and the middle depth d²/(16f) ≈ 515.6 mm.
  const double d = 3000, f = 4 * d / 11;
  project::DesignFile file{project::DefaultDesignInputs({d, 10000, 408, f, d * d / (16 * f)}), true};
  // The focal choice is set to F/D 0.4, so the file stores a ratio rather than a length.
  file.inputs.focal = {project::FocalMode::kFocalRatio, 0.4};
  std::vector<design::DepthPoint> points;
  points.reserve(kPoints);
  for (std::size_t i = 0; i < kPoints; ++i) {
    // i = 9999 gives u = 3000, so both edges are included, about 0.3 mm apart.
    const double u = d * static_cast<double>(i) / (kPoints - 1);
    // At u = 0 the parabola term is 1500²/(4·1090.9) ≈ 515.6, cancelling the middle depth, so the
    // depth is zero at the edges before the sine adds up to ±0.5 mm.
    points.push_back({u, d * d / (16 * f) - (u - d / 2) * (u - d / 2) / (4 * f) + 0.5 * std::sin(0.37 * u)});
  }
  file.inputs.points = std::make_shared<const std::vector<design::DepthPoint>>(std::move(points));
  return file;
}

// The file's path in a folder under the build folder (PARCYL_BENCH_SCRATCH),
// made when missing; empty when it cannot be.
std::string ScratchPath() {
  const std::string folder = PARCYL_BENCH_SCRATCH;
  // EEXIST is accepted so that the folder from an earlier run is reused.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return folder + "/surveyed.parcyl";
}

void Save(benchmark::State& state) {
  const project::DesignFile design = SurveyedDesign();
  const std::string path = ScratchPath();
  if (path.empty()) return state.SkipWithError("no folder for the file");
  std::size_t bytes = 0;
  WallClock clock;
  for (auto _ : state) {
    clock.Start();
    // Encoding the bytes is inside the timed span, so the figure covers building the file as well
    // as writing it.
    const QByteArray file = project::DesignFileBytes(design);
    bytes = static_cast<std::size_t>(file.size());
    // A true result from WriteWholeFile is taken as a failed write, which stops the benchmark.
    if (files::WriteWholeFile(path, {file.constData(), bytes})) return state.SkipWithError("the file was not written");
    clock.Stop();
  }
  clock.Report(state);
  state.counters["bytes"] = static_cast<double>(bytes);
}

void Open(benchmark::State& state) {
  const project::DesignFile design = SurveyedDesign();
  const std::string path = ScratchPath();
  const QByteArray file = project::DesignFileBytes(design);
  if (path.empty() || files::WriteWholeFile(path, {file.constData(), static_cast<std::size_t>(file.size())})) {
    return state.SkipWithError("the file was not written");
  }
  WallClock clock;
  for (auto _ : state) {
    clock.Start();
    const project::DesignFileRead read = project::ReadDesignFile(path);
    const auto* opened = std::get_if<project::DesignFile>(&read);
    // Checking the count keeps a parse that lost points from passing as a fast open.
    if (opened == nullptr || opened->inputs.points->size() != kPoints) {
      return state.SkipWithError("the file did not open");
    }
    benchmark::DoNotOptimize(opened->inputs.points->data());
    clock.Stop();
  }
  clock.Report(state);
}

}  // namespace

void RegisterDesignFileBenchmarks() {
  benchmark::RegisterBenchmark("design-file/save-10000-points", Save)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("design-file/open-10000-points", Open)->Unit(benchmark::kMillisecond);
}

void PrintDesignFileSummary(const FigureReporter& figures, std::ostream& out) {
  const auto wall = [&figures](const std::string& name) {
    const auto figure = figures.Find(name);
    return figure ? std::optional<double>(figure->Counter("wall_seconds")) : std::nullopt;
  };
  out << "The design file, 10,000 measured points, wall time per file (the disk's waits included)\n";
  // When a filter left a benchmark out, the lambda gives nullopt to PrintGoalRow.
  PrintGoalRow(out, "save (written whole and synced)", wall("design-file/save-10000-points"), kGoalSeconds);
  PrintGoalRow(out, "open (read and parsed)", wall("design-file/open-10000-points"), kGoalSeconds);
  out << '\n';
}

}  // namespace parcyl::bench
