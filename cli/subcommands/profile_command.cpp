// parcyl-calc profile: the profile table as CSV, of D W f or of a design
// file (--project).
#include <cmath>

#include "parcyl/design/input_ranges.h"
#include "parcyl/design/profile.h"
#include "subcommands/number_text.h"
#include "subcommands/problem_text.h"
#include "subcommands/project_option.h"
#include "subcommands/reflector_values.h"
#include "subcommands/subcommand_support.h"

namespace parcyl::cli {

int ProfileMain(const std::vector<std::string>& arguments, SubcommandOutput& output) {
  constexpr std::string_view kName = "profile";
  const auto args = StartSubcommand(arguments, kName, output);
  if (!args) return kUsageError;
  // RunNeeded::kYes refuses a design file that has no run, because the table needs D W f.
  const auto project = ReadProjectOption(*args, RunNeeded::kYes);
  if (const auto* message = std::get_if<std::string>(&project)) return Fail(output, kName, *message, kUnusable);
  const auto& design_file = std::get<std::optional<ProjectFile>>(project);
  const project::DesignInputs settings = FallbackSettings(design_file);
  // The step falls back to the file's setting, or to a new design's default without --project, and
  // --step overrides either one.
  const auto step = NumberOption(*args, kProfileStepOption, kName, output, settings.profile_step_mm);
  if (!step) return kUnusable;
  const auto reflector = ReadReflector(*args, design_file);
  if (const auto* message = std::get_if<std::string>(&reflector)) return Fail(output, kName, *message, kUnusable);
  // MakeProfileTable refuses a step or reflector it cannot tabulate as a GeometryProblem, which
  // ProblemText then words.
  const auto table = design::MakeProfileTable(std::get<design::ReflectorInputs>(reflector), *step);
  if (const auto* problem = std::get_if<design::GeometryProblem>(&table)) {
    return Fail(output, kName, ProblemText(*problem), kUnusable);
  }
  const auto& rows = std::get<std::vector<design::ProfileRow>>(table);
  // Every row is checked before anything is written, so nothing is appended to output.out when any
  // row is not finite.
  for (const design::ProfileRow& row : rows) {
    if (!std::isfinite(row.y_mm) || !std::isfinite(row.depth_mm) || !std::isfinite(row.below_rim_mm) ||
        !std::isfinite(row.arc_mm)) {
      // The message quotes D W f as they were typed, not as parsed.
      return Fail(output, kName, "the profile is not finite at y = " + ShortestText(row.y_mm) + " mm for D W f = " +
                                     args->values[0] + " " + args->values[1] + " " + args->values[2],
                  kUnusable);
    }
  }
  design::AppendProfileCsv(output.out, rows);
  return kDone;
}

}  // namespace parcyl::cli
