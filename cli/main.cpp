// parcyl-calc: one calculation of the window, run from the command line on
// the very same command.
#include <cstdio>
#include <string>
#include <vector>

#include "parcyl/locale/system_decimal_symbol.h"
#include "parcyl/calc/calculation.h"
#include "parcyl/number/decimal_mark.h"
#include "parcyl/number/fpu_env.h"
#include "command_line.h"
#include "help_text.h"
#include "output_views.h"
#include "subcommands/subcommands.h"

namespace {

constexpr int kCompleted = 0;
constexpr int kEndedEarly = 1;
constexpr int kUsageError = 2;

int Run(const parcyl::cli::Options& options) {
  parcyl::LoadCalculationFpuSettings();
  if (options.mark) {
    const std::string mark(1, *options.mark);
    parcyl::ReadDecimalMark([&mark] { return std::optional<std::string>(mark); });
  } else {
    parcyl::ReadDecimalMark(&parcyl::SystemDecimalSymbol);
  }

  parcyl::cli::PlainView plain(stdout, stderr);
  parcyl::cli::TraceView trace(stdout);
  parcyl::CalculationView& view = options.trace ? static_cast<parcyl::CalculationView&>(trace) : plain;
  const parcyl::CalculationResult result =
      parcyl::RunCalculation({options.values[0], options.values[1], options.values[2]}, view);
  return result.outcome == parcyl::RunOutcome::kCompleted ? kCompleted : kEndedEarly;
}

// A subcommand: its output is written whole once it is done.
int RunSubcommand(const parcyl::cli::Subcommand& subcommand, const std::vector<std::string>& arguments) {
  parcyl::LoadCalculationFpuSettings();
  parcyl::cli::SubcommandOutput output;
  const int status = subcommand.main({arguments.begin() + 1, arguments.end()}, output);
  std::fwrite(output.out.data(), 1, output.out.size(), stdout);
  std::fflush(stdout);
  std::fwrite(output.err.data(), 1, output.err.size(), stderr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty()) {
    if (const auto* subcommand = parcyl::cli::FindSubcommand(arguments[0])) return RunSubcommand(*subcommand, arguments);
  }
  const auto parsed = parcyl::cli::ParseArguments(arguments);
  if (!parsed.options) {
    const std::string message = "parcyl-calc: " + parsed.error + "\n" + parcyl::cli::kUsage + "\n";
    std::fputs(message.c_str(), stderr);
    return kUsageError;
  }
  if (parsed.options->help) {
    std::fputs(parcyl::cli::HelpText().c_str(), stdout);
    return kCompleted;
  }
  const int status = Run(*parsed.options);
  std::fflush(stdout);
  return status;
}
