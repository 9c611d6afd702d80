// parcyl-calc: one calculation of the window, run from the command line on
// the very same command.
#include <new>
#include <string>
#include <vector>

#include "parcyl/locale/system_decimal_symbol.h"
#include "parcyl/calc/calculation.h"
#include "parcyl/number/decimal_mark.h"
#include "parcyl/number/errors.h"
#include "parcyl/number/fpu_env.h"
#include "checked_output.h"
#include "command_line.h"
#include "subcommands/subcommand_arguments.h"
#include "help_text.h"
#include "output_views.h"
#include "subcommands/subcommands.h"

namespace {

// The exit statuses: kCompleted for a finished calculation, --help or --version; kEndedEarly when
// the calculation stops before its end or memory runs out; kUsageError when the command line
// cannot be read. A subcommand returns its own status.
constexpr int kCompleted = 0;
constexpr int kEndedEarly = 1;
constexpr int kUsageError = 2;

int Run(const parcyl::cli::Options& options, parcyl::cli::StandardStreams& streams) {
  // The floating-point settings are loaded before the decimal mark is read and the calculation
  // runs; RunSubcommand loads them the same way.
  parcyl::LoadCalculationFpuSettings();
  // With a mark given on the command line, its one character is the decimal mark; otherwise the
  // system's decimal symbol is asked for.
  if (options.mark) {
    const std::string mark(1, *options.mark);
    parcyl::ReadDecimalMark([&mark] { return std::optional<std::string>(mark); });
  } else {
    parcyl::ReadDecimalMark(&parcyl::SystemDecimalSymbol);
  }

  parcyl::cli::PlainView plain(streams.out, streams.err);
  parcyl::cli::TraceView trace(streams.out);
  // Both views exist for the whole run, but the calculation sees only the one chosen by the trace
  // option.
  parcyl::CalculationView& view = options.trace ? static_cast<parcyl::CalculationView&>(trace) : plain;
  const parcyl::CalculationResult result =
      parcyl::RunCalculation({options.values[0], options.values[1], options.values[2]}, view);
  // Any outcome other than kCompleted, such as a run stopped by an error, gives status 1.
  return result.outcome == parcyl::RunOutcome::kCompleted ? kCompleted : kEndedEarly;
}

// A subcommand: its output is written whole once it is done, then its
// messages, which may echo what the user typed, line by line as shown text.
int RunSubcommand(const parcyl::cli::Subcommand& subcommand, const std::vector<std::string>& arguments,
                  parcyl::cli::StandardStreams& streams) {
  // "parcyl-calc design --help": the subcommand's usage, and where the rest is.
  if (parcyl::cli::AsksForHelp({arguments.begin() + 1, arguments.end()}, subcommand)) {
    streams.out.Write("usage: ");
    streams.out.WriteLine(parcyl::cli::UsageLine(subcommand));
    streams.out.WriteLine("Every option, output and JSON key: parcyl-calc --help, or man parcyl-calc.");
    return kCompleted;
  }
  parcyl::LoadCalculationFpuSettings();
  parcyl::cli::SubcommandOutput output;
  // The subcommand gets the arguments after its own name and writes into buffers, not into the
  // streams.
  const int status = subcommand.main({arguments.begin() + 1, arguments.end()}, output);
  streams.out.Write(output.out);
  // Standard output is flushed before any message goes to standard error, so `2>&1` keeps the
  // output ahead of the messages.
  streams.out.Flush();
  std::string_view messages = output.err;
  // Each line feed ends a message line. "a\nb\n" gives "a", then "b", and no empty third line,
  // because the last remove_prefix empties the view.
  while (!messages.empty()) {
    const std::size_t end = messages.find('\n');
    parcyl::cli::WriteShownLine(streams.err, messages.substr(0, end));
    messages.remove_prefix(end == std::string_view::npos ? messages.size() : end + 1);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  parcyl::cli::StandardStreams streams;
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty()) {
      // Only the first argument can name a subcommand; anything else goes to the option parser.
      if (const auto* subcommand = parcyl::cli::FindSubcommand(arguments[0])) {
        return streams.Finish(RunSubcommand(*subcommand, arguments, streams));
      }
    }
    const auto parsed = parcyl::cli::ParseArguments(arguments);
    if (!parsed.options) {
      // The parser's error may hold typed text, so it goes through WriteShownLine; the usage text
      // is constant and is written as it is.
      parcyl::cli::WriteShownLine(streams.err, "parcyl-calc: " + parsed.error);
      streams.err.WriteLine(parcyl::cli::kUsage);
      return streams.Finish(kUsageError);
    }
    if (parsed.options->help) {
      streams.out.Write(parcyl::cli::HelpText());
      return streams.Finish(kCompleted);
    }
    if (parsed.options->version) {
      streams.out.WriteLine("parcyl-calc " PARCYL_VERSION);
      return streams.Finish(kCompleted);
    }
    return streams.Finish(Run(*parsed.options, streams));
  } catch (const std::bad_alloc&) {
    // Written from constant texts: nothing more to allocate.
    streams.out.Flush();
    // Standard output is flushed first, so that text already written comes out ahead of the
    // message.
    streams.err.Write("parcyl-calc: ");
    streams.err.WriteLine(parcyl::kOutOfMemory);
    return streams.Finish(kEndedEarly);
  }
}
