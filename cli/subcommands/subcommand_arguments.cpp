#include "subcommands/subcommand_arguments.h"

namespace parcyl::cli {

std::optional<std::string> SubcommandArguments::Option(const std::string& name) const {
  const auto found = options.find(name);
  if (found == options.end()) return std::nullopt;
  return found->second;
}

SubcommandParse ParseSubcommandArguments(const std::vector<std::string>& arguments,
                                         const SubcommandSyntax& syntax) {
  SubcommandArguments parsed;
  std::size_t i = 0;
  for (; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      ++i;
      break;
    }
    if (argument.size() < 2 || argument[0] != '-') break;
    if (syntax.flags.count(argument)) {
      parsed.flags.insert(argument);
    } else if (syntax.with_value.count(argument)) {
      if (++i == arguments.size()) return {std::nullopt, argument + " needs a value"};
      parsed.options[argument] = arguments[i];
    } else {
      return {std::nullopt, "unknown option " + argument + " (put -- before a value that begins with '-')"};
    }
  }
  parsed.values.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.end());
  const std::size_t count = parsed.values.size();
  if (count < syntax.least_values || count > syntax.most_values) {
    std::string expected = syntax.least_values == syntax.most_values
                               ? std::to_string(syntax.least_values)
                               : std::to_string(syntax.least_values) + " to " + std::to_string(syntax.most_values);
    return {std::nullopt, "expected " + expected + " values, got " + std::to_string(count)};
  }
  return {std::move(parsed), {}};
}

}  // namespace parcyl::cli
