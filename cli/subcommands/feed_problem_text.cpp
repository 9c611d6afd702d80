#include "subcommands/feed_problem_text.h"

#include "subcommands/number_text.h"
#include "subcommands/problem_text.h"

namespace parcyl::cli {
namespace {

struct Words {
  std::string name;
  std::string unit;
};

Words WordsFor(design::FeedInput input) {
  using design::FeedInput;
  switch (input) {
    case FeedInput::kFrequency: return {"the frequency f", "MHz"};
    case FeedInput::kExponent: return {"the feed's exponent q", ""};
    case FeedInput::kScreenSpacing: return {"the dipoles' spacing --screen-spacing", "mm"};
    case FeedInput::kScreenWidth: return {"the strip's width --screen-width", "mm"};
    case FeedInput::kCornerAngle: return {"the corner's angle --corner-angle", "deg"};
    case FeedInput::kCornerSide: return {"the corner's side --corner-side", "mm"};
    case FeedInput::kCornerSpacing: return {"the dipoles' distance from the corner's apex", "mm"};
    case FeedInput::kRows: return {"the measured pattern's rows", ""};
    case FeedInput::kAngle: return {"a measured angle", "deg"};
    case FeedInput::kLevel: return {"a measured level", "dB"};
    case FeedInput::kPhase: return {"a measured phase", "deg"};
    case FeedInput::kPhaseReference: return {"the measured pattern's phase reference", "mm"};
    case FeedInput::kSector: return {"the sector of the phase centre", "deg"};
    case FeedInput::kNone: break;
  }
  return {"a value of the feed", ""};
}

std::string Amount(double value, const std::string& unit) {
  return unit.empty() ? ShortestText(value) : ShortestText(value) + " " + unit;
}

std::string Beyond(const std::string& name, const std::string& unit, double value, double limit) {
  const bool above = value > limit;
  return name + " = " + Amount(value, unit) + (above ? " is above the largest, " : " is below the smallest, ") +
         Amount(limit, unit);
}

}  // namespace

std::string ProblemText(const design::FeedProblem& problem) {
  using design::FeedProblemKind;
  const Words words = WordsFor(problem.input);
  switch (problem.kind) {
    case FeedProblemKind::kNotFinite: return words.name + " is not a finite number";
    case FeedProblemKind::kOutOfRange: return Beyond(words.name, words.unit, problem.value, problem.limit);
    case FeedProblemKind::kTooFewRows:
      return "the measured pattern has " + ShortestText(problem.value) + " rows; it needs at least " +
             ShortestText(static_cast<double>(design::kMinMeasuredFeedRows));
    case FeedProblemKind::kAnglesNotIncreasing:
      return "the measured pattern's angle in row " + std::to_string(problem.index + 1) +
             " does not follow the row before: the angles must increase";
    case FeedProblemKind::kNoPowerInSector:
      return "the feed radiates nothing towards the reflector (or towards one side of it only)";
    case FeedProblemKind::kSolveFailed: return "the feed's full-wave solve failed";
  }
  return "the feed cannot be used";
}

std::string ProblemText(const design::FeedBuildProblem& problem) {
  using design::FeedBuildInput;
  using design::FeedBuildProblemKind;
  switch (problem.kind) {
    case FeedBuildProblemKind::kReflector:
      return problem.reflector ? ProblemText(*problem.reflector) : "the reflector cannot be used";
    case FeedBuildProblemKind::kFeed: return problem.feed ? ProblemText(*problem.feed) : "the feed cannot be used";
    case FeedBuildProblemKind::kNoConstruction:
      return "--feed cos-q and measured are patterns with nothing to build: give --feed dipole-screen, corner or "
             "line";
    case FeedBuildProblemKind::kNotFinite: return "a size of the feed is not a finite number";
    case FeedBuildProblemKind::kOutOfRange: {
      const char* name = problem.input == FeedBuildInput::kDiameter       ? "the dipoles' conductor diameter"
                         : problem.input == FeedBuildInput::kEndGap       ? "the gap between the dipoles' ends"
                         : problem.input == FeedBuildInput::kPhaseCentre  ? "the feed's phase centre"
                         : problem.input == FeedBuildInput::kScreenWidth  ? "the strip's width --screen-width"
                                                                          : "a size of the feed";
      // The strip may be no wider than the aperture D; unless given it is λ/2.
      if (problem.input == FeedBuildInput::kScreenWidth) {
        return std::string(name) + " = " + ShortestText(problem.value) +
               " mm (lambda/2 unless given) is above the largest, the aperture D = " + ShortestText(problem.limit) +
               " mm";
      }
      return Beyond(name, "mm", problem.value, problem.limit);
    }
    case FeedBuildProblemKind::kWidthBelowDipole:
      return "the width W = " + ShortestText(problem.value) + " mm is shorter than one dipole, " +
             FixedText(problem.limit, 1) + " mm";
    case FeedBuildProblemKind::kFeedOutsideDish:
      return "the feed does not fit inside the trough: its conductors reach the profile (at " +
             FixedText(problem.value, 1) +
             " mm from the vertex along the axis); lower --screen-width or --corner-side, or raise the focal length";
  }
  return "the feed cannot be built";
}

std::string ProblemText(const design::NecDeckProblem& problem) {
  using design::NecDeckInput;
  using design::NecDeckProblemKind;
  switch (problem.kind) {
    case NecDeckProblemKind::kNoConductors:
      return "the NEC deck models dipoles before conductors: give --feed dipole-screen or corner";
    case NecDeckProblemKind::kFeed: return problem.feed ? ProblemText(*problem.feed) : "the feed cannot be used";
    case NecDeckProblemKind::kTooManySegments:
      return "the NEC deck would take " + ShortestText(problem.value) + " segments, more than " +
             ShortestText(problem.limit) + ": a smaller strip or corner";
    case NecDeckProblemKind::kNotFinite:
    case NecDeckProblemKind::kOutOfRange:
    case NecDeckProblemKind::kNotComputable: {
      const char* name = problem.input == NecDeckInput::kDipoleLength  ? "the NEC deck's dipole length"
                         : problem.input == NecDeckInput::kWireRadius  ? "the NEC deck's wire radius"
                         : problem.input == NecDeckInput::kSpacing     ? "the NEC deck's dipole spacing"
                         : problem.input == NecDeckInput::kDipoles     ? "the NEC deck's count of dipoles"
                         : problem.input == NecDeckInput::kFrequency   ? "the frequency f"
                                                                       : "a figure of the NEC deck";
      if (problem.kind != NecDeckProblemKind::kOutOfRange) return std::string(name) + " is not a finite number";
      const char* unit = problem.input == NecDeckInput::kDipoles     ? ""
                         : problem.input == NecDeckInput::kFrequency ? "MHz"
                                                                     : "mm";
      return Beyond(name, unit, problem.value, problem.limit);
    }
  }
  return "the NEC deck cannot be written";
}

}  // namespace parcyl::cli
