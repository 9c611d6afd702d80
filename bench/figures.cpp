/*
 * FigureReporter passes each batch of runs to Google Benchmark's console reporter, then keeps
 * figures under each run's name. It keeps every repetition's figure, or, when only aggregates are
 * reported, the median aggregate. Find later reduces the figures kept for a name to one figure:
 * the median CPU seconds per iteration and the median of each counter. Digits, TimeText, RatioText
 * and PrintGoalRow turn such a figure into summary text. Find sees only the runs reported before
 * it is called.
 */
#include "figures.h"

#include <algorithm>
#include <charconv>
#include <iomanip>

namespace parcyl::bench {
namespace {

// The median of one quantity over the repetitions: robust against the odd
// repetition that a noisy machine spoils.
template <typename Get>
double MedianOf(const std::vector<Figure>& samples, Get get) {
  // Sorts a copy of the values and takes the middle one. For an even count it takes the mean of
  // the middle two: {3, 1, 4, 2} sorts to {1, 2, 3, 4} and gives (2 + 3) / 2 = 2.5.
  std::vector<double> values;
  values.reserve(samples.size());
  for (const Figure& f : samples) values.push_back(get(f));
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

double Figure::Counter(const std::string& name) const {
  const auto it = counters.find(name);
  // A counter that a repetition lacks reads as 0, so it pulls that counter's median toward zero
  // instead of failing.
  return it == counters.end() ? 0 : it->second;
}

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // Failed runs and runs of zero iterations give no time per iteration to divide.
    if (run.error_occurred || run.iterations == 0) continue;
    // The repetitions themselves, or, when only aggregates are reported,
    // their median.
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    // Every other aggregate, such as the mean or the standard deviation, is dropped here.
    if (run.run_type != Run::RT_Iteration && !median) continue;
    Figure figure;
    // CPU time: another process on the machine stretches the wall time of
    // a run far more than its CPU time.
    figure.seconds_per_iteration = run.cpu_accumulated_time / static_cast<double>(run.iterations);
    for (const auto& [name, counter] : run.counters) figure.counters[name] = counter.value;
    (median ? medians_ : samples_)[run.run_name.str()].push_back(std::move(figure));
  }
}

std::optional<Figure> FigureReporter::Find(const std::string& name) const {
  // Repetitions are preferred; the median aggregates are used only for a name that has none.
  auto it = samples_.find(name);
  if (it == samples_.end()) {
    it = medians_.find(name);
    if (it == medians_.end()) return std::nullopt;
  }
  const std::vector<Figure>& samples = it->second;
  Figure median;
  median.seconds_per_iteration = MedianOf(samples, [](const Figure& f) { return f.seconds_per_iteration; });
  // The counter names come from the first figure, so a counter that appears only in later
  // repetitions is not summarised.
  for (const auto& entry : samples.front().counters) {
    const std::string& counter = entry.first;
    median.counters[counter] = MedianOf(samples, [&counter](const Figure& f) { return f.Counter(counter); });
  }
  return median;
}

// Three significant digits by std::to_chars, which no locale touches.
std::string Digits(double value, int precision) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision).ptr;
  return std::string(text, end);
}

std::string TimeText(double seconds) {
  // 2.5e-5 s falls in the second band and prints as "25 µs". The general format drops trailing
  // zeros.
  if (seconds < 1e-6) return Digits(seconds * 1e9, 3) + " ns";
  if (seconds < 1e-3) return Digits(seconds * 1e6, 3) + " µs";
  return Digits(seconds * 1e3, 3) + " ms";
}

std::string RatioText(double ratio) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, ratio, std::chars_format::fixed, 2).ptr;
  return std::string(text, end) + "x";
}

void PrintGoalRow(std::ostream& out, const std::string& what, std::optional<double> seconds, double goal_seconds) {
  // The name is left-aligned in 46 columns and the time right-aligned in 10. The verdict needs a
  // time, and it needs a time strictly below the goal, so a time equal to the goal is MISSED.
  out << "  " << std::left << std::setw(46) << what << std::right << std::setw(10)
      << (seconds ? TimeText(*seconds) : "(not run)") << "   goal under " << TimeText(goal_seconds)
      << (seconds ? (*seconds < goal_seconds ? "   met" : "   MISSED") : "") << '\n';
}

void PrintGoalRow(std::ostream& out, const std::string& what, const FigureReporter& figures, const std::string& name,
                  double goal_seconds) {
  const auto figure = figures.Find(name);
  PrintGoalRow(out, what, figure ? std::optional<double>(figure->seconds_per_iteration) : std::nullopt, goal_seconds);
}

}  // namespace parcyl::bench
