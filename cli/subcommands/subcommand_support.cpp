/*
 * Gives every subcommand its common start and end. StartSubcommand looks up the subcommand's
 * syntax, parses the arguments against it and loads the decimal mark: from --mark, or else from
 * the system's symbol. Errors go through Fail, which appends one prefixed line to the error text
 * and returns the status, so callers can return its result directly.
 */
#include "subcommands/subcommand_support.h"

#include "command_line.h"
#include "parcyl/locale/system_decimal_symbol.h"
#include "parcyl/number/decimal_mark.h"

namespace parcyl::cli {

const Subcommand* FindSubcommand(std::string_view name) {
  for (const Subcommand& subcommand : kSubcommands) {
    if (subcommand.name == name) return &subcommand;
  }
  return nullptr;
}

std::string UsageLine(const Subcommand& subcommand) {
  std::string line = "parcyl-calc " + std::string(subcommand.name);
  for (const OptionEntry* option : subcommand.options) {
    // Only the option named as required is written without brackets; every other one is bracketed,
    // with its placeholder inside.
    const bool required = option->name == subcommand.required_option;
    line += required ? " " : " [";
    line += option->name;
    if (!option->placeholder.empty()) {
      line += ' ';
      line += option->placeholder;
    }
    if (!required) line += "]";
  }
  line += ' ';
  line += subcommand.values;
  return line;
}

int Fail(SubcommandOutput& output, std::string_view name, const std::string& message, int status) {
  output.err += "parcyl-calc ";
  output.err += name;
  output.err += ": ";
  output.err += message;
  output.err += '\n';
  return status;
}

std::optional<SubcommandArguments> StartSubcommand(const std::vector<std::string>& arguments, std::string_view name,
                                                   SubcommandOutput& output) {
  // `name` must be one of kSubcommands' names, because the lookup's result is dereferenced without
  // a check.
  const Subcommand& subcommand = *FindSubcommand(name);
  SubcommandParse parse = ParseSubcommandArguments(arguments, subcommand);
  if (parse.arguments) {
    if (const auto mark = parse.arguments->Option("--mark")) {
      // A refused mark turns a successful parse into a usage error that carries the refusal's
      // reason.
      if (std::string why = RefusedMarkReason(*mark); !why.empty()) {
        parse = {std::nullopt, std::move(why)};
      } else {
        ReadDecimalMark([&mark] { return std::optional<std::string>(*mark); });
      }
    } else {
      ReadDecimalMark(&SystemDecimalSymbol);
    }
  }
  // Both failures end here with the message, then the usage line. The caller returns kUsageError
  // itself.
  if (!parse.arguments) {
    Fail(output, name, parse.error, kUsageError);
    output.err += "usage: ";
    output.err += UsageLine(subcommand);
    output.err += '\n';
    return std::nullopt;
  }
  return std::move(parse.arguments);
}

std::optional<double> NumberOption(const SubcommandArguments& arguments, const OptionEntry& option,
                                   std::string_view name, SubcommandOutput& output, double fallback) {
  // An absent option gives the fallback without reading anything. A present one that cannot be
  // read ends in kUnusable.
  if (!arguments.Option(option.name)) return fallback;
  auto number = ReadNumberOption(arguments, option);
  if (const auto* message = std::get_if<std::string>(&number)) {
    Fail(output, name, *message, kUnusable);
    return std::nullopt;
  }
  return std::get<std::optional<double>>(number).value();
}

}  // namespace parcyl::cli
