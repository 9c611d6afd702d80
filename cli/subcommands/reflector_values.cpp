#include "subcommands/reflector_values.h"

#include <cmath>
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
  void SetLabel(ResultLabel, std::string) override {}
  void ShowPrompt(std::string_view text) override { ending = text; }
  void ShowMathError(std::string_view) override {}
  void ShowError(std::string_view text) override { ending = text; }

  std::string ending;
};

// The focal length the options chose, or follow the run; or why not.
std::variant<project::FocalChoice, std::string> ReadFocalChoice(const SubcommandArguments& arguments,
                                                                 double aperture_mm) {
  const auto length = ReadNumberOption(arguments, kFocalLengthOption);
  if (const auto* message = std::get_if<std::string>(&length)) return *message;
  const auto ratio = ReadNumberOption(arguments, kFocalRatioOption);
  if (const auto* message = std::get_if<std::string>(&ratio)) return *message;
  const std::pair<const OptionEntry*, const std::optional<double>*> numbers[] = {
      {&kFocalLengthOption, &std::get<std::optional<double>>(length)},
      {&kFocalRatioOption, &std::get<std::optional<double>>(ratio)}};
  for (const auto& [option, number] : numbers) {
    if (*number && !std::isfinite(**number)) return std::string(option->name) + " is not a finite number";
  }
  if (const auto& f = std::get<std::optional<double>>(length)) {
    const double least = design::kMinFocalRatio * aperture_mm;
    const double most = design::kMaxFocalRatio * aperture_mm;
    if (!(*f >= least && *f <= most)) {
      return "--focal-length = " + ShortestText(*f) + " mm is not between D/1000 = " + ShortestText(least) +
             " mm and 1000 D = " + ShortestText(most) + " mm";
    }
    return project::FocalChoice{project::FocalMode::kFocalLength, *f};
  }
  if (const auto& x = std::get<std::optional<double>>(ratio)) {
    if (!(*x >= design::kMinFocalRatio && *x <= design::kMaxFocalRatio)) {
      return "--f-over-d = " + ShortestText(*x) + " is not between " + ShortestText(design::kMinFocalRatio) +
             " and " + ShortestText(design::kMaxFocalRatio);
    }
    return project::FocalChoice{project::FocalMode::kFocalRatio, *x};
  }
  return project::FocalChoice{};
}

}  // namespace

std::variant<design::ReflectorInputs, std::string> ReadReflector(const SubcommandArguments& arguments) {
  const std::vector<std::string>& values = arguments.values;
  QuietView view;
  const CalculationResult run = RunCalculation({values[0], values[1], values[2]}, view);
  if (run.outcome != RunOutcome::kCompleted) return view.ending;
  const design::ReflectorInputs run_inputs{run.aperture, run.width, run.frequency, run.focal_length, run.depth};
  if (const auto problem = design::CheckReflector(run_inputs)) return ProblemText(*problem);
  const auto focal = ReadFocalChoice(arguments, run_inputs.aperture_mm);
  if (const auto* message = std::get_if<std::string>(&focal)) return *message;
  project::DesignInputs inputs = project::DefaultDesignInputs(run_inputs);
  inputs.focal = std::get<project::FocalChoice>(focal);
  const design::ReflectorInputs chosen = project::ChosenReflector(inputs);
  if (const auto problem = design::CheckReflector(chosen)) return ProblemText(*problem);
  return chosen;
}

}  // namespace parcyl::cli
