// The arguments of a parcyl-calc subcommand: options first, then the
// values; "--" ends the options, so a value may begin with '-'.
//
//   parcyl-calc profile --step 5 --mark , -- 1000 2000 1296
//     -> options {"--step": "5", "--mark": ","}, values {"1000", "2000", "1296"}
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace parcyl::cli {

struct SubcommandSyntax {
  std::set<std::string> flags;        // options without a value: "--json"
  std::set<std::string> with_value;   // options that take one: "--step"
  std::size_t least_values = 3;
  std::size_t most_values = 3;
};

struct SubcommandArguments {
  std::set<std::string> flags;
  std::map<std::string, std::string> options;
  std::vector<std::string> values;

  bool Has(const std::string& flag) const { return flags.count(flag) != 0; }
  std::optional<std::string> Option(const std::string& name) const;
};

struct SubcommandParse {
  std::optional<SubcommandArguments> arguments;
  std::string error;  // why the arguments were refused
};

SubcommandParse ParseSubcommandArguments(const std::vector<std::string>& arguments,
                                         const SubcommandSyntax& syntax);

}  // namespace parcyl::cli
