// The one scanner of a parcyl-calc subcommand's arguments, driven by the
// subcommand's options in the table (subcommand_options.h): options first,
// then the values; "--" ends the options, so a value may begin with '-'.
// A word option's value must be one of its words, and two options that
// exclude each other may not both come.
//
//   parcyl-calc profile --step 5 --mark , -- 1000 2000 1296
//     -> options {"--step": "5", "--mark": ","}, values {"1000", "2000", "1296"}
//   parcyl-calc design --f-over-d 0.5 --focal-length 400 1000 2000 1296
//     -> "--focal-length and --f-over-d exclude each other; give one"
//   parcyl-calc design --project dish.parcyl 1000 2000 1296
//     -> "--project gives D W f; give them or --project, not both"
//   parcyl-calc profile --step 5 -h 1000 2000 1296
//     -> the usage of profile (AsksForHelp)
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "subcommands/subcommands.h"

namespace parcyl::cli {

struct SubcommandArguments {
  std::set<std::string, std::less<>> flags;
  std::map<std::string, std::string, std::less<>> options;
  std::vector<std::string> values;

  bool Has(std::string_view flag) const { return flags.count(flag) != 0; }
  std::optional<std::string> Option(std::string_view name) const;
};

struct SubcommandParse {
  std::optional<SubcommandArguments> arguments;
  std::string error;  // why the arguments were refused
};

SubcommandParse ParseSubcommandArguments(const std::vector<std::string>& arguments, const Subcommand& subcommand);

// Whether -h or --help stands among the options, scanned by the same rules
// (an option's value is a value, "--" ends them):
//   {"--step", "5", "-h", "1000"} -> true;  {"--", "--help"} -> false
bool AsksForHelp(const std::vector<std::string>& arguments, const Subcommand& subcommand);

// A number option's value read like D W f (the decimal mark loaded), its
// table default when absent (none if it has none), or the message:
//   "--step: '5mm' is not a valid floating point value."
std::variant<std::optional<double>, std::string> ReadNumberOption(const SubcommandArguments& arguments,
                                                                  const OptionEntry& option);

}  // namespace parcyl::cli
