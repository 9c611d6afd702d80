/*
 * Turns the command line, or a --project design file, into the design inputs a subcommand works
 * on. Without a file, D W f go through RunCalculation as the window runs them, with a view that
 * keeps only the closing prompt or error. With a file, its stored run is checked again. Then
 * --focal-length or --f-over-d replace the focal choice, and the chosen reflector is checked last,
 * so each failure comes back as one message. ReadReflector narrows the result to the reflector
 * alone.
 */
#include "subcommands/reflector_values.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "parcyl/calc/calculation.h"
#include "parcyl/design/input_ranges.h"
#include "parcyl/project/design_inputs.h"
#include "subcommands/number_text.h"
#include "subcommands/problem_text.h"

namespace parcyl::cli {
namespace {

// A run that keeps only how it ended: the labels and the math boxes of a
// run whose values the figures refuse anyway say nothing new.
class QuietView : public CalculationView {
 public:
  // Labels and math errors are dropped. Both a prompt and an error overwrite ending, so it holds
  // whichever came last.
  void SetLabel(ResultLabel, std::string) override {}
  void ShowPrompt(std::string_view text) override { ending = text; }
  void ShowMathError(std::string_view) override {}
  void ShowError(std::string_view text) override { ending = text; }

  std::string ending;
};

// Why a chosen focal length is out of range, named as `name` ("--f-over-d",
// "focal.value"), or none.
std::optional<std::string> FocalRangeProblem(const project::FocalChoice& choice, double aperture_mm,
                                             std::string_view name) {
  if (choice.mode == project::FocalMode::kFocalLength) {
    const double f = choice.value;
    const double least = design::kMinFocalRatio * aperture_mm;
    const double most = design::kMaxFocalRatio * aperture_mm;
    // The negated test also refuses NaN, because every comparison with NaN is false. The bounds
    // scale with D: for D = 1000 mm and ratios of 0.001 and 1000, the range is 1 to 1000000 mm.
    if (!(f >= least && f <= most)) {
      return std::string(name) + " = " + ShortestText(f) + " mm is not between D/1000 = " + ShortestText(least) +
             " mm and 1000 D = " + ShortestText(most) + " mm";
    }
  } else if (choice.mode == project::FocalMode::kFocalRatio) {
    const double x = choice.value;
    if (!(x >= design::kMinFocalRatio && x <= design::kMaxFocalRatio)) {
      return std::string(name) + " = " + ShortestText(x) + " is not between " + ShortestText(design::kMinFocalRatio) +
             " and " + ShortestText(design::kMaxFocalRatio);
    }
  }
  // Modes other than these two get no range check here.
  return std::nullopt;
}

// The focal length the options chose, none when neither is given; or why not.
std::variant<std::optional<project::FocalChoice>, std::string> ReadFocalOptions(const SubcommandArguments& arguments,
                                                                                double aperture_mm) {
  const auto length = ReadNumberOption(arguments, kFocalLengthOption);
  if (const auto* message = std::get_if<std::string>(&length)) return *message;
  // Both options are parsed before either is used, so a malformed value in either is reported even
  // when the other is given.
  const auto ratio = ReadNumberOption(arguments, kFocalRatioOption);
  if (const auto* message = std::get_if<std::string>(&ratio)) return *message;
  const std::pair<const OptionEntry*, const std::optional<double>*> numbers[] = {
      {&kFocalLengthOption, &std::get<std::optional<double>>(length)},
      {&kFocalRatioOption, &std::get<std::optional<double>>(ratio)}};
  for (const auto& [option, number] : numbers) {
    // Infinities and NaN are refused by option name before the range check.
    if (*number && !std::isfinite(**number)) return std::string(option->name) + " is not a finite number";
  }
  std::optional<project::FocalChoice> choice;
  const OptionEntry* given = &kFocalLengthOption;
  // When both options are given, the focal length wins and the ratio is not used.
  if (const auto& f = std::get<std::optional<double>>(length)) {
    choice = project::FocalChoice{project::FocalMode::kFocalLength, *f};
  } else if (const auto& x = std::get<std::optional<double>>(ratio)) {
    choice = project::FocalChoice{project::FocalMode::kFocalRatio, *x};
    given = &kFocalRatioOption;
  }
  if (choice) {
    // The range message names the option whose value was taken.
    if (auto problem = FocalRangeProblem(*choice, aperture_mm, given->name)) return *std::move(problem);
  }
  return choice;
}

// The run of D W f, as the window computes it, with the defaults of a new
// design; or why there is none.
std::variant<project::DesignInputs, std::string> RunOfValues(const std::vector<std::string>& values) {
  QuietView view;
  const CalculationResult run = RunCalculation({values[0], values[1], values[2]}, view);
  // A run that does not complete returns the view's last prompt or error as the message.
  if (run.outcome != RunOutcome::kCompleted) return view.ending;
  const design::ReflectorInputs run_inputs{run.aperture, run.width, run.frequency, run.focal_length, run.depth};
  // The completed run is also checked against the design ranges before it gets a new design's
  // default settings.
  if (const auto problem = design::CheckReflector(run_inputs)) return ProblemText(*problem);
  return project::DefaultDesignInputs(run_inputs);
}

}  // namespace

std::variant<project::DesignInputs, std::string> ReadDesignInputs(const SubcommandArguments& arguments,
                                                                  const std::optional<ProjectFile>& project) {
  project::DesignInputs inputs;
  if (project) {
    inputs = project->file.inputs;
    // A file's stored run is checked again, and its problem is prefixed with the file's path.
    if (const auto problem = design::CheckReflector(inputs.run)) {
      return InDesignFile(project->path, ProblemText(*problem));
    }
  } else {
    auto run = RunOfValues(arguments.values);
    if (auto* message = std::get_if<std::string>(&run)) return std::move(*message);
    inputs = std::get<project::DesignInputs>(std::move(run));
  }
  auto focal = ReadFocalOptions(arguments, inputs.run.aperture_mm);
  if (auto* message = std::get_if<std::string>(&focal)) return std::move(*message);
  // A focal option replaces the stored choice and has already been range-checked. Without one, a
  // file's stored choice is checked here under the name focal.value. With neither a file nor an
  // option, the run's own focal length stays.
  if (const auto& given = std::get<std::optional<project::FocalChoice>>(focal)) {
    inputs.focal = *given;
  } else if (project) {
    if (const auto problem = FocalRangeProblem(inputs.focal, inputs.run.aperture_mm, "focal.value")) {
      return InDesignFile(project->path, *problem);
    }
  }
  // The last check is on the reflector the focal choice produces, so a focal length the other
  // inputs cannot take is refused here.
  if (const auto problem = design::CheckReflector(project::ChosenReflector(inputs))) return ProblemText(*problem);
  return inputs;
}

std::variant<design::ReflectorInputs, std::string> ReadReflector(const SubcommandArguments& arguments,
                                                                 const std::optional<ProjectFile>& project) {
  // Shares ReadDesignInputs' checks and messages and keeps only the chosen reflector.
  auto inputs = ReadDesignInputs(arguments, project);
  if (auto* message = std::get_if<std::string>(&inputs)) return std::move(*message);
  return project::ChosenReflector(std::get<project::DesignInputs>(inputs));
}

}  // namespace parcyl::cli
