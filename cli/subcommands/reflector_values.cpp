#include "subcommands/reflector_values.h"

#include "parcyl/calc/calculation.h"
#include "parcyl/number/errors.h"
#include "parcyl/number/number_from_text.h"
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

}  // namespace

std::variant<design::ReflectorInputs, std::string> ReadReflector(const std::vector<std::string>& values) {
  QuietView view;
  const CalculationResult run = RunCalculation({values[0], values[1], values[2]}, view);
  if (run.outcome != RunOutcome::kCompleted) return view.ending;
  const design::ReflectorInputs inputs{run.aperture, run.width, run.frequency, run.focal_length, run.depth};
  if (const auto problem = design::CheckReflector(inputs)) return ProblemText(*problem);
  return inputs;
}

std::variant<double, std::string> ReadNumberOption(const std::string& name, const std::string& text) {
  try {
    return static_cast<double>(NumberFromText(text));
  } catch (const EConvertError& error) {
    return name + ": " + ErrorDialogText(error.Message());
  }
}

}  // namespace parcyl::cli
