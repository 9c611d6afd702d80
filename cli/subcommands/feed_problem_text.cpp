/*
 * Turns each feed-related problem that the design library reports into one English sentence for
 * the subcommands. Per-input words (a name and a unit) are looked up and joined to the problem's
 * value and limit by Amount and Beyond, which choose "above the largest" or "below the smallest"
 * from those two numbers alone. Problems that carry a nested problem (a build or deck problem
 * holding a feed or reflector problem) recurse into the matching overload. The variant overload
 * dispatches on the alternative's type at compile time. Each switch ends in a generic sentence for
 * any kind it does not match.
 */
#include "subcommands/feed_problem_text.h"

#include <type_traits>

#include "parcyl/design/input_ranges.h"
#include "subcommands/number_text.h"
#include "subcommands/problem_text.h"

namespace parcyl::cli {
namespace {

// A display name and its unit; the unit is empty for counts and other unitless values so that
// Amount writes no trailing space.
struct Words {
  std::string name;
  std::string unit;
};

// kNone and any value not listed in the switch fall through to the generic phrase after it, so
// every input gets some words.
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
    case FeedInput::kSlotWidth: return {"the slot's wall width --slot-width", "mm"};
    case FeedInput::kNone: break;
  }
  return {"a value of the feed", ""};
}

// ShortestText writes the value; e.g. (2.5, "mm") gives "2.5 mm" and (3, "") gives "3".
std::string Amount(double value, const std::string& unit) {
  return unit.empty() ? ShortestText(value) : ShortestText(value) + " " + unit;
}

// The direction comes only from value > limit, so a value equal to its limit reads "below the
// smallest"; e.g. ("the width W", "mm", 900, 800) gives "the width W = 900 mm is above the
// largest, 800 mm".
std::string Beyond(const std::string& name, const std::string& unit, double value, double limit) {
  const bool above = value > limit;
  return name + " = " + Amount(value, unit) + (above ? " is above the largest, " : " is below the smallest, ") +
         Amount(limit, unit);
}

}  // namespace

std::string ProblemText(const design::FeedProblem& problem) {
  using design::FeedProblemKind;
  // Looked up once for every kind, though only kNotFinite and kOutOfRange use the words.
  const Words words = WordsFor(problem.input);
  switch (problem.kind) {
    case FeedProblemKind::kNotFinite: return words.name + " is not a finite number";
    case FeedProblemKind::kOutOfRange: return Beyond(words.name, words.unit, problem.value, problem.limit);
    // The row count arrives in the double `value`, so the minimum is cast to double to pass
    // through the same ShortestText formatter.
    case FeedProblemKind::kTooFewRows:
      return "the measured pattern has " + ShortestText(problem.value) + " rows; it needs at least " +
             ShortestText(static_cast<double>(design::kMinMeasuredFeedRows));
    // `index` counts from zero; the +1 gives the row as a person counts, so index 0 reads "row 1".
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
      // A reflector-kind problem without its nested reflector problem still gets a sentence rather
      // than dereferencing an empty optional.
      return problem.reflector ? ProblemText(*problem.reflector) : "the reflector cannot be used";
    case FeedBuildProblemKind::kFeed: return problem.feed ? ProblemText(*problem.feed) : "the feed cannot be used";
    case FeedBuildProblemKind::kNoConstruction:
      return "--feed cos-q and measured are patterns with nothing to build: give --feed dipole-screen, corner or "
             "line";
    case FeedBuildProblemKind::kNotFinite: return "a size of the feed is not a finite number";
    case FeedBuildProblemKind::kOutOfRange: {
      // Chained conditionals pick the name; any input not listed reads "a size of the feed".
      const char* name = problem.input == FeedBuildInput::kDiameter       ? "the dipoles' conductor diameter"
                         : problem.input == FeedBuildInput::kEndGap       ? "the gap between the dipoles' ends"
                         : problem.input == FeedBuildInput::kPhaseCentre  ? "the feed's phase centre"
                         : problem.input == FeedBuildInput::kScreenWidth  ? "the strip's width --screen-width"
                                                                          : "a size of the feed";
      // The strip may be no wider than the aperture D; unless given it is λ/2.
      if (problem.input == FeedBuildInput::kScreenWidth) {
        // This sentence always says "above the largest" without comparing value and limit, unlike
        // Beyond below.
        return std::string(name) + " = " + ShortestText(problem.value) +
               " mm (lambda/2 unless given) is above the largest, the aperture D = " + ShortestText(problem.limit) +
               " mm";
      }
      // Every other out-of-range feed size is in millimetres.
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
      // kNotFinite and kNotComputable both read "is not a finite number"; only kOutOfRange goes on
      // to the unit and Beyond.
      if (problem.kind != NecDeckProblemKind::kOutOfRange) return std::string(name) + " is not a finite number";
      // The count of dipoles is unitless and the frequency is in MHz; every other input, the
      // fallback name included, is in millimetres.
      const char* unit = problem.input == NecDeckInput::kDipoles     ? ""
                         : problem.input == NecDeckInput::kFrequency ? "MHz"
                                                                     : "mm";
      return Beyond(name, unit, problem.value, problem.limit);
    }
  }
  return "the NEC deck cannot be written";
}

std::string ProblemText(const design::TroughPoProblem& problem) {
  using design::TroughPoInput;
  using design::TroughPoProblemKind;
  // An immediately invoked lambda so that `words` can be const; kNone falls out of the switch to
  // the generic phrase.
  const Words words = [&]() -> Words {
    switch (problem.input) {
      case TroughPoInput::kAperture: return {"the aperture D", "mm"};
      case TroughPoInput::kWidth: return {"the width W", "mm"};
      case TroughPoInput::kFocalLength: return {"the focal length F", "mm"};
      case TroughPoInput::kAxialDisplacement: return {"the feed's displacement along the axis", "mm"};
      case TroughPoInput::kLateralDisplacement: return {"the feed's displacement across the axis", "mm"};
      case TroughPoInput::kFeedShadow: return {"the feed's shadow", "mm"};
      case TroughPoInput::kStrutsPerStation: return {"--struts", ""};
      case TroughPoInput::kStrutStations: return {"--strut-stations", ""};
      case TroughPoInput::kStrutWidth: return {"--strut-width", "mm"};
      case TroughPoInput::kNone: break;
    }
    return {"a value of physical optics", ""};
  }();
  switch (problem.kind) {
    case TroughPoProblemKind::kNotFinite: return words.name + " is not a finite number";
    case TroughPoProblemKind::kOutOfRange:
      // Only a width or aperture below its limit gets the wavelength sentence; the same inputs
      // above their limit fall through to Beyond.
      if (problem.input == TroughPoInput::kWidth && problem.value < problem.limit) {
        return "the width W = " + ShortestText(problem.value) + " mm is below half a wavelength, " +
               FixedText(problem.limit, 2) + " mm (the shortest line the width plane's model takes)";
      }
      if (problem.input == TroughPoInput::kAperture && problem.value < problem.limit) {
        return "the aperture D = " + ShortestText(problem.value) + " mm is below a wavelength, " +
               FixedText(problem.limit, 2) + " mm (the smallest reflector physical optics takes)";
      }
      // Chosen only when the limit equals kMaxStrutBlockedFraction exactly; value and limit are
      // fractions printed as percentages, e.g. 0.125 gives "12.5%". A strut-width problem with any
      // other limit falls through to Beyond in mm.
      if (problem.input == TroughPoInput::kStrutWidth && problem.limit == design::kMaxStrutBlockedFraction) {
        return "the struts block " + FixedText(100 * problem.value, 1) + "% of the aperture, more than " +
               FixedText(100 * problem.limit, 0) + "%: fewer or narrower struts";
      }
      return Beyond(words.name, words.unit, problem.value, problem.limit);
    case TroughPoProblemKind::kRimBehindFeed:
      return "the rim is " + FixedText(problem.value, 1) +
             " deg from the feed's axis: the cos-q feed radiates nothing at or behind 90 deg (F/D above 0.25)";
    case TroughPoProblemKind::kFeedNearReflector:
      return "the feed comes within " + FixedText(problem.value, 1) + " mm of the reflector, closer than lambda/2 = " +
             FixedText(problem.limit, 1) + " mm: raise the focal length (or make the feed's strip or corner smaller)";
    case TroughPoProblemKind::kNotComputable: return "physical optics gave no finite figures for this design";
  }
  return "physical optics cannot take this design";
}

std::string ProblemText(const project::FeedFiguresProblem& problem, const design::EstimateInputs& inputs) {
  // `if constexpr` picks the branch per alternative type: an estimate problem also needs `inputs`,
  // a stop gives the fixed word "stopped", and every other alternative goes by overload resolution
  // to a ProblemText taking it alone, which must exist for this to compile.
  return std::visit(
      [&](const auto& p) -> std::string {
        using P = std::decay_t<decltype(p)>;
        if constexpr (std::is_same_v<P, design::EstimateProblem>) {
          return ProblemText(p, inputs);
        } else if constexpr (std::is_same_v<P, project::FeedFiguresStopped>) {
          return "stopped";
        } else {
          return ProblemText(p);
        }
      },
      problem);
}

}  // namespace parcyl::cli
