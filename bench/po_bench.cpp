#include "po_bench.h"

#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "parcyl/design/illumination.h"
#include "parcyl/design/trough_po.h"

namespace parcyl::bench {
namespace {

constexpr double kDesignGoalSeconds = 5e-3;
constexpr double kCurveGoalSeconds = 100e-3;
constexpr double kFeedSolveGoalSeconds = 10e-3;
constexpr double kFrequencyMhz = 1420;
constexpr double kSizeInWavelengths = 100;
constexpr double kFocalRatio = 0.35;

struct Feed {
  const char* name;
  design::LineFeed feed;
};

// The five kinds along the focal line, and two across it (E across: the
// other currents, trough_po.h step T3).
std::vector<Feed> Feeds() {
  const double lambda = design::WavelengthMm(kFrequencyMhz);
  design::ScreenFeed screen_across = design::DefaultScreenFeed(lambda);
  screen_across.polarization = design::FieldPolarization::kEAcross;
  return {
      {"cos-q", design::CosQFeed{1}},
      {"line", design::DipoleRowFeed{}},
      {"dipole-screen", design::DefaultScreenFeed(lambda)},
      {"corner", design::DefaultCornerFeed(lambda)},
      {"measured", design::MeasuredFeed{{{-90, -15, 0}, {-45, -4, 10}, {0, 0, 0}, {45, -4, 10}, {90, -15, 0}}, 0}},
      {"dipole-screen across", screen_across},
      {"slot", design::DefaultSlotFeed(lambda)},
  };
}

design::TroughPoInputs Inputs() {
  const double d = kSizeInWavelengths * design::WavelengthMm(kFrequencyMhz);
  design::TroughPoInputs in;
  in.aperture_mm = d;
  in.width_mm = d;
  in.focal_length_mm = kFocalRatio * d;
  return in;
}

std::string DesignName(const Feed& f) { return std::string("po/design/D 100 wavelengths/") + f.name; }
std::string CurveName(const Feed& f) { return std::string("po/f-over-d-81/D 100 wavelengths/") + f.name; }

// The feed solved once, then `figures` (SolveTroughPo or the F/D curve)
// timed on it; `Result` is the alternative that holds its figures.
template <typename Result, typename Figures>
void TimeOnSolvedFeed(benchmark::State& state, const design::LineFeed& feed, Figures figures) {
  const auto solved = design::SolveFeedPattern(feed, kFrequencyMhz, 1, {});
  const auto* pattern = std::get_if<design::FeedPattern>(&solved);
  if (pattern == nullptr) {
    state.SkipWithError("the feed was refused");
    return;
  }
  const design::TroughPoInputs in = Inputs();
  for (auto _ : state) {
    auto result = figures(in, *pattern);
    benchmark::DoNotOptimize(result);
    if (!std::holds_alternative<Result>(result)) state.SkipWithError("no figures");
  }
}

// The feed alone, solved in full wave where it has conductors (line_feed.h):
// the step before every figure above, once per feed and frequency.
void FeedSolve(benchmark::State& state, const design::LineFeed& feed) {
  for (auto _ : state) {
    auto solved = design::SolveFeedPattern(feed, kFrequencyMhz, 1, {});
    benchmark::DoNotOptimize(solved);
    if (!std::holds_alternative<design::FeedPattern>(solved)) state.SkipWithError("the feed was refused");
  }
}

std::string FeedSolveName(const Feed& f) { return std::string("po/feed-solve/") + f.name; }

void OneDesign(benchmark::State& state, const design::LineFeed& feed) {
  TimeOnSolvedFeed<design::TroughPo>(state, feed, design::SolveTroughPo);
}

void Curve(benchmark::State& state, const design::LineFeed& feed) {
  TimeOnSolvedFeed<design::FocalRatioCurve>(state, feed, design::GainAgainstFocalRatio);
}

}  // namespace

void RegisterPoBenchmarks() {
  for (const Feed& f : Feeds()) {
    benchmark::RegisterBenchmark(DesignName(f).c_str(), OneDesign, f.feed)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(CurveName(f).c_str(), Curve, f.feed)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(FeedSolveName(f).c_str(), FeedSolve, f.feed)->Unit(benchmark::kMillisecond);
  }
}

void PrintPoSummary(const FigureReporter& figures, std::ostream& out) {
  out << "Physical optics of the trough, D = W = 100 wavelengths, F/D 0.35\n";
  for (const Feed& f : Feeds()) {
    PrintGoalRow(out, std::string("every figure, ") + f.name, figures, DesignName(f), kDesignGoalSeconds);
  }
  for (const Feed& f : Feeds()) {
    PrintGoalRow(out, std::string("gain at 81 F/D, ") + f.name, figures, CurveName(f), kCurveGoalSeconds);
  }
  // The feed's own solve comes before either, once per feed: within the
  // interface's budget for work done at once (the window runs it off the
  // interface thread all the same).
  for (const Feed& f : Feeds()) {
    PrintGoalRow(out, std::string("the feed's solve, ") + f.name, figures, FeedSolveName(f), kFeedSolveGoalSeconds);
  }
  out << '\n';
}

}  // namespace parcyl::bench
