/*
 * Turns --solver and the full-wave options into a Solver, a check of the design's feed model
 * against it, and the trough inputs the full-wave model solves, with each refusal carried as an
 * OptionRefusal and its exit status. ReadSolver needs only the parsed options. CheckFullWaveFeed
 * takes its Solver and the feed model. ReadTroughInputs takes the reflector and feed settings read
 * elsewhere, and reads --segments-per-wavelength through Number, which rests on ReadNumberOption.
 */
#include "subcommands/solver_choice.h"

#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"
#include "parcyl/project/feed_choice.h"
#include "subcommands/number_text.h"
#include "subcommands/subcommands.h"

namespace parcyl::cli {
namespace {

// The options only the full-wave model reads; with --solver po each would
// be ignored, so each is refused there.
constexpr const OptionEntry* kFullWaveOnly[] = {&kSegmentsOption, &kConvergenceOption};

// A flag counts as given when the flags set holds it. A valued option counts only when the options
// map holds it, so a table default never counts as given.
bool Given(const SubcommandArguments& arguments, const OptionEntry& option) {
  return option.value == OptionValue::kNone ? arguments.Has(option.name) : arguments.Option(option.name).has_value();
}

// The option's number, or `fallback` when it is not given.
std::variant<double, OptionRefusal> Number(const SubcommandArguments& arguments, const OptionEntry& option,
                                           double fallback) {
  // Returning the fallback first means the table default that ReadNumberOption would give never
  // decides here.
  if (!Given(arguments, option)) return fallback;
  auto number = ReadNumberOption(arguments, option);
  if (auto* message = std::get_if<std::string>(&number)) return OptionRefusal{std::move(*message), kUnusable};
  // The option is given, so ReadNumberOption parsed its text instead of returning a possibly empty
  // default, and value() cannot throw.
  return std::get<std::optional<double>>(number).value();
}

}  // namespace

std::string_view SolverWord(Solver solver) {
  switch (solver) {
    case Solver::kPhysicalOptics: return "po";
    case Solver::kFullWave: return "full-wave";
    case Solver::kBoth: return "both";
  }
  // Reached only for a value outside the three enumerators; it falls back to po's word.
  return "po";
}

// Every polarization other than kEAcross gives "along".
std::string_view PolarizationWord(design::FieldPolarization polarization) {
  return polarization == design::FieldPolarization::kEAcross ? "across" : "along";
}

std::variant<Solver, OptionRefusal> ReadSolver(const SubcommandArguments& arguments) {
  // The scanner has already held the word to the option's words.
  const std::string word = arguments.Option(kSolverOption.name).value_or(std::string(kSolverOption.default_word));
  // A word that matches neither loop case stays physical optics. Since the scanner lets through
  // only po, full-wave or both, that word is po; the default word "po" takes this path.
  Solver solver = Solver::kPhysicalOptics;
  for (const Solver s : {Solver::kFullWave, Solver::kBoth}) {
    if (word == SolverWord(s)) solver = s;
  }
  // Only po can leave a full-wave option unused, so only then is kFullWaveOnly searched. The first
  // given entry is named in the refusal, with kUsageError.
  if (!RunsFullWave(solver)) {
    for (const OptionEntry* option : kFullWaveOnly) {
      if (Given(arguments, *option)) {
        return OptionRefusal{std::string(option->name) +
                                 " is an option of the full-wave model: give it with --solver full-wave or both",
                             kUsageError};
      }
    }
  }
  return solver;
}

std::optional<OptionRefusal> CheckFullWaveFeed(Solver solver, project::FeedModel model) {
  using project::FeedModel;
  // Physical optics alone takes any feed, and full wave always takes the dipole-screen feed, so
  // neither case is refused.
  if (!RunsFullWave(solver) || model == FeedModel::kDipoleScreen) return std::nullopt;
  // With both, physical optics runs cos-q beside the full-wave dipole-screen feed.
  if (solver == Solver::kBoth && model == FeedModel::kCosQ) return std::nullopt;
  const std::string name(project::NameOfFeedModel(model));
  // Only with --solver full-wave does cos-q get here, because the both case returned above.
  if (model == FeedModel::kCosQ) {
    return OptionRefusal{"--feed cos-q is a pattern, not a feed that full wave can solve: give --solver both to set "
                         "it beside the dipole-screen feed in full wave",
                         kUsageError};
  }
  // Line, corner, measured or slot feeds with full-wave or both reach here, each named by its
  // table word.
  return OptionRefusal{"the full-wave model solves the dipole-screen feed; --feed " + name +
                           " has physical optics alone (--solver po)",
                       kUsageError};
}

std::variant<design::TroughFullWaveInputs, OptionRefusal> ReadTroughInputs(const SubcommandArguments& arguments,
                                                                           const design::ReflectorInputs& reflector,
                                                                           const project::FeedSettings& feed) {
  // A missing option gives kDefaultSegmentsPerWavelength, and a text that is no number is refused
  // with kUnusable.
  const auto segments = Number(arguments, kSegmentsOption, design::kDefaultSegmentsPerWavelength);
  if (const auto* refusal = std::get_if<OptionRefusal>(&segments)) return *refusal;
  design::TroughFullWaveInputs inputs{reflector.aperture_mm,
                                      reflector.width_mm,
                                      reflector.frequency_mhz,
                                      reflector.focal_length_mm,
                                      project::FullWaveFeedFor(feed, design::WavelengthMm(reflector.frequency_mhz)),
                                      std::get<double>(segments)};
  // The check solves again with twice the segments, which must stay within
  // the solver's range; refused before the first solve spends its time.
  // A count outside the range (or no number) is the solver's to refuse.
  const double segments_given = inputs.segments_per_wavelength;
  const double doubled = 2 * segments_given;
  // If the largest is 100, as the option's description gives: 60 doubles to 120 and is refused,
  // with the advice to give at most 50. 120 is already above the largest, so it passes here and
  // the solver refuses it. 40 doubles to 80 and passes.
  if (arguments.Has(kConvergenceOption.name) && segments_given <= design::kMaxSegmentsPerWavelength &&
      doubled > design::kMaxSegmentsPerWavelength) {
    return OptionRefusal{"--convergence solves again with twice --segments-per-wavelength = " +
                             ShortestText(inputs.segments_per_wavelength) + ", " + ShortestText(doubled) +
                             ", above the largest, " + ShortestText(design::kMaxSegmentsPerWavelength) +
                             ": give at most " + ShortestText(design::kMaxSegmentsPerWavelength / 2),
                         kUnusable};
  }
  return inputs;
}

}  // namespace parcyl::cli
