/*
 * Times EstimateDesign and a 3601-angle profile-plane pattern for two reflectors, each registered
 * under a name built from the case's text. The summary looks each name up and compares its time
 * per iteration with a goal of 1 ms for the estimates or 5 ms for the pattern.
 */
#include "design_bench.h"

#include <benchmark/benchmark.h>

#include <iomanip>
#include <string>
#include <variant>

#include "parcyl/design/estimates.h"

namespace parcyl::bench {
namespace {

constexpr double kEstimatesGoalSeconds = 1e-3;
constexpr double kPatternGoalSeconds = 5e-3;
// i runs from 0 to 3600, and −90 + 0.05·3600 = 90, so both ends are drawn.
constexpr int kPatternAngles = 3601;  // −90° to 90° in steps of 0.05°

struct Case {
  const char* name;
  design::EstimateInputs inputs;
};

const Case kCases[] = {
    {"D 1000 mm, W 2000 mm, 1296 MHz (D = 4.3 wavelengths)", {1000, 2000, 1296, 4000.0 / 11, 10}},
    {"D 3000 mm, W 2000 mm, 10000 MHz (D = 100 wavelengths)", {3000, 2000, 10000, 12000.0 / 11, 10}},
};

void EstimateAll(benchmark::State& state, const design::EstimateInputs& inputs) {
  for (auto _ : state) {
    auto estimates = design::EstimateDesign(inputs);
    benchmark::DoNotOptimize(estimates);
    // A result without DesignEstimates marks the benchmark as failed rather than timing a shorter
    // path.
    if (!std::holds_alternative<design::DesignEstimates>(estimates)) state.SkipWithError("no estimate");
  }
}

void DrawPattern(benchmark::State& state, const design::EstimateInputs& inputs) {
  for (auto _ : state) {
    // The aperture is built inside the timed loop, as the pattern's goal includes it.
    const auto aperture = design::ProfilePlaneAperture(inputs);
    const auto* a = std::get_if<design::LineAperture>(&aperture);
    if (a == nullptr) {
      state.SkipWithError("no aperture");
      // SkipWithError does not leave the loop by itself, so the break stops further iterations.
      break;
    }
    for (int i = 0; i < kPatternAngles; ++i) {
      benchmark::DoNotOptimize(design::PowerDb(*a, -90 + 0.05 * i));
    }
  }
  state.counters["angles"] = kPatternAngles;
}

std::string EstimatesName(const Case& c) { return std::string("design/estimates/") + c.name; }
std::string PatternName(const Case& c) { return std::string("design/pattern-3601/") + c.name; }

void PrintRow(const FigureReporter& figures, const std::string& name, double goal, std::ostream& out) {
  // Names are padded to 78 characters so that the longest case name still lines up the time and
  // goal columns.
  out << "  " << std::left << std::setw(78) << name << std::right;
  const auto figure = figures.Find(name);
  if (!figure) {
    out << "(not run)\n";
    return;
  }
  out << std::setw(10) << TimeText(figure->seconds_per_iteration) << std::setw(10) << TimeText(goal)
      << (figure->seconds_per_iteration < goal ? "  met" : "  NOT MET") << '\n';
}

}  // namespace

void RegisterDesignBenchmarks() {
  for (const Case& c : kCases) {
    benchmark::RegisterBenchmark(EstimatesName(c).c_str(), EstimateAll, c.inputs);
    benchmark::RegisterBenchmark(PatternName(c).c_str(), DrawPattern, c.inputs);
  }
}

void PrintDesignSummary(const FigureReporter& figures, std::ostream& out) {
  out << "The design estimates, per call\n"
      << "  " << std::left << std::setw(78) << "case" << std::right << std::setw(10) << "time" << std::setw(10)
      << "goal" << '\n';
  for (const Case& c : kCases) PrintRow(figures, EstimatesName(c), kEstimatesGoalSeconds, out);
  for (const Case& c : kCases) PrintRow(figures, PatternName(c), kPatternGoalSeconds, out);
  out << '\n';
}

}  // namespace parcyl::bench
