// What every subcommand does first: its arguments, the decimal mark, and
// the messages it ends with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "subcommands/subcommand_arguments.h"
#include "subcommands/subcommands.h"

namespace parcyl::cli {

// Parses the arguments and loads the decimal mark (--mark, or the
// locale's); on a usage error writes it with the usage line and gives none.
std::optional<SubcommandArguments> StartSubcommand(const std::vector<std::string>& arguments, std::string_view name,
                                                   SubcommandOutput& output);

// "parcyl-calc design: <message>\n" on standard error; returns `status`.
int Fail(SubcommandOutput& output, std::string_view name, const std::string& message, int status);

// A number option that has a default: its value, or when absent the
// design file's value `fallback` (project_option.h), which stands in for
// the table default; a bad text fails with kUnusable and gives none.
std::optional<double> NumberOption(const SubcommandArguments& arguments, const OptionEntry& option,
                                   std::string_view name, SubcommandOutput& output, double fallback);

}  // namespace parcyl::cli
