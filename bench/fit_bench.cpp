/*
 * Writes one synthetic survey to the temporary folder before the runs. Each iteration then reads
 * it within kMaxMeasuredBytes, parses its points, fits the reflector, and records the highest
 * allocation peak seen. The survey is deleted once the runs end. PrintFitSummary sets the median
 * CPU time and the peak bytes against the file's size, and checks both against the goals.
 */
#include "fit_bench.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <string>
#include <variant>

#include "allocation_counter.h"
#include "parcyl/design/input_ranges.h"
#include "parcyl/design/measured_data.h"
#include "parcyl/design/reflector_fit.h"
#include "parcyl/files/read_file.h"

namespace parcyl::bench {
namespace {

constexpr double kGoalSeconds = 0.5;
constexpr double kGoalMemoryRatio = 2;
// The same name registers the benchmark and finds its figure, so the two must match exactly.
constexpr const char* kName = "fit/1000000 points from a file";

// A reflector of F = 400 mm across 1000 mm, measured every micrometre with
// a wobble of a tenth of a millimetre: "123.456,78.123456".
std::string WriteSurvey() {
  const std::string path = (std::filesystem::temp_directory_path() / "parcyl-fit-bench.csv").string();
  std::string text = "position_mm,depth_mm\n";
  char cell[64];
  for (std::size_t i = 0; i < design::kMaxMeasuredPoints; ++i) {
    // u runs from 0 up to just below 1000 mm. With 10^6 points the step is 0.001 mm.
    const double u = 1000.0 * static_cast<double>(i) / static_cast<double>(design::kMaxMeasuredPoints);
    // A parabola with its lowest point at u = 500, depth 156.25. At u = 0 and u = 1000 it gives
    // 156.25 - 250000 / 1600 = 0. 1600 is 4F for F = 400. A sine of amplitude 0.1 mm is added on
    // top.
    const double d = 156.25 - (u - 500) * (u - 500) / 1600 + 0.1 * std::sin(0.37 * static_cast<double>(i));
    // to_chars returns the end of the digits it wrote, so exactly those characters are appended. u
    // gets three decimals and d gets six.
    text.append(cell, std::to_chars(cell, cell + sizeof cell, u, std::chars_format::fixed, 3).ptr);
    text += ',';
    text.append(cell, std::to_chars(cell, cell + sizeof cell, d, std::chars_format::fixed, 6).ptr);
    text += '\n';
  }
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  return path;
}

void FitFile(benchmark::State& state) {
  const std::string path = WriteSurvey();
  const auto file_bytes = static_cast<double>(std::filesystem::file_size(path));
  std::size_t peak = 0;
  for (auto _ : state) {
    // peak ends as the largest PeakBytes reading taken after any iteration.
    StartPeak();
    std::vector<design::DepthPoint> points;
    {
      const auto read = files::ReadWholeFile(path, design::kMaxMeasuredBytes);
      const auto* text = std::get_if<std::string>(&read);
      if (text == nullptr) {
        // The break leaves the loop at once after the error, as Google Benchmark expects.
        state.SkipWithError("the survey could not be read");
        break;
      }
      auto parsed = design::ReadDepthPoints(*text);
      if (!std::holds_alternative<std::vector<design::DepthPoint>>(parsed)) {
        state.SkipWithError("the survey was refused");
        break;
      }
      points = std::move(std::get<std::vector<design::DepthPoint>>(parsed));
    }
    const auto fit = design::FitReflector(points, {1296.0, {}});
    benchmark::DoNotOptimize(fit);
    if (!std::holds_alternative<design::ReflectorFit>(fit)) state.SkipWithError("no fit");
    peak = std::max(peak, PeakBytes());
  }
  std::filesystem::remove(path);
  state.counters["file_bytes"] = file_bytes;
  state.counters["peak_bytes"] = static_cast<double>(peak);
}

}  // namespace

void RegisterFitBenchmarks() {
  benchmark::RegisterBenchmark(kName, FitFile)->Unit(benchmark::kMillisecond);
}

void PrintFitSummary(const FigureReporter& figures, std::ostream& out) {
  out << "fit of 10^6 points, file to figures\n";
  const auto figure = figures.Find(kName);
  if (!figure) {
    out << "  (not run)\n\n";
    return;
  }
  // A counter missing from the figure reads as 0.
  const double file = figure->Counter("file_bytes"), peak = figure->Counter("peak_bytes");
  // Both goals use a strict "below". A 19 MB file with a 30 MB peak shows 1.58x against 2.00x, and
  // the goal is met.
  out << "  time   " << std::setw(10) << TimeText(figure->seconds_per_iteration) << "  goal " << TimeText(kGoalSeconds)
      << (figure->seconds_per_iteration < kGoalSeconds ? "  met" : "  NOT MET") << '\n'
      << "  memory " << std::setw(10) << Digits(peak / 1e6, 3) << " MB held at most for a " << Digits(file / 1e6, 3)
      << " MB file (" << RatioText(peak / file) << ")  goal " << RatioText(kGoalMemoryRatio)
      << (peak < kGoalMemoryRatio * file ? "  met" : "  NOT MET") << "\n\n";
}

}  // namespace parcyl::bench
