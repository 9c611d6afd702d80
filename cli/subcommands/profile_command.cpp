// parcyl-calc profile: the profile table as CSV.
#include "parcyl/design/profile.h"
#include "subcommands/problem_text.h"
#include "subcommands/reflector_values.h"
#include "subcommands/subcommand_support.h"

namespace parcyl::cli {

int ProfileMain(const std::vector<std::string>& arguments, SubcommandOutput& output) {
  constexpr std::string_view kName = "profile";
  const auto args = StartSubcommand(arguments, {{}, {"--mark", "--step"}}, kName, output);
  if (!args) return kUsageError;
  const auto step = NumberOption(*args, "--step", 10, kName, output);
  if (!step) return kUnusable;
  const auto reflector = ReadReflector(args->values);
  if (const auto* message = std::get_if<std::string>(&reflector)) return Fail(output, kName, *message, kUnusable);
  const auto table = design::MakeProfileTable(std::get<design::ReflectorInputs>(reflector), *step);
  if (const auto* problem = std::get_if<design::GeometryProblem>(&table)) {
    return Fail(output, kName, ProblemText(*problem), kUnusable);
  }
  design::AppendProfileCsv(output.out, std::get<std::vector<design::ProfileRow>>(table));
  return kDone;
}

}  // namespace parcyl::cli
