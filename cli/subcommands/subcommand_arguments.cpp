/*
 * Scans a subcommand's arguments against its option table into flags, valued options and trailing
 * values, and reads number options from the result. ParseSubcommandArguments takes options left to
 * right until "--" or the first non-option, then checks the value count, or the values option that
 * stands in for D W f. AsksForHelp walks the same prefix by the same rules, so help is found even
 * where the parse would fail. ReadNumberOption converts a parsed option's text and turns a
 * conversion error into a message.
 */
#include "subcommands/subcommand_arguments.h"

#include "parcyl/number/errors.h"
#include "parcyl/number/number_from_text.h"

namespace parcyl::cli {
namespace {

// "profile|width" -> {"profile", "width"}
std::vector<std::string_view> Words(std::string_view placeholder) {
  // Splits at each '|'. "a|b" gives "a", then "b" with no bar left. A placeholder without a bar
  // gives one word, and an empty one gives one empty word.
  std::vector<std::string_view> words;
  while (true) {
    const std::size_t bar = placeholder.find('|');
    words.push_back(placeholder.substr(0, bar));
    if (bar == std::string_view::npos) return words;
    placeholder.remove_prefix(bar + 1);
  }
}

// "--paper takes a4, a3, letter or legal, not 'a5'", or empty for a word of the option.
std::string WordRefusal(const OptionEntry& option, const std::string& value) {
  const std::vector<std::string_view> words = Words(option.placeholder);
  for (const std::string_view word : words) {
    if (word == value) return {};
  }
  std::string text = std::string(option.name) + " takes ";
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Commas go between the words and " or " goes before the last: a4, a3, letter, legal gives
    // "a4, a3, letter or legal".
    if (i > 0) text += i + 1 == words.size() ? " or " : ", ";
    text += words[i];
  }
  return text + ", not '" + value + "'";
}

}  // namespace

std::optional<std::string> SubcommandArguments::Option(std::string_view name) const {
  const auto found = options.find(name);
  if (found == options.end()) return std::nullopt;
  return found->second;
}

SubcommandParse ParseSubcommandArguments(const std::vector<std::string>& arguments, const Subcommand& subcommand) {
  SubcommandArguments parsed;
  std::size_t i = 0;
  for (; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      ++i;
      break;
    }
    // A lone "-" or any text not starting with '-' is the first value, and every argument after it
    // is a value too.
    if (argument.size() < 2 || argument[0] != '-') break;
    // Names are compared whole, so "--step=5" is an unknown option.
    const OptionEntry* option = FindOption(subcommand.options, argument);
    if (option == nullptr) {
      return {std::nullopt, "unknown option " + argument + " (put -- before a value that begins with '-')"};
    }
    if (option->value == OptionValue::kNone) {
      // A repeated flag leaves one entry in the set.
      parsed.flags.insert(argument);
      continue;
    }
    // The value is the next argument whatever it looks like, even one beginning with '-'. An
    // option at the end with no value is refused.
    if (++i == arguments.size()) return {std::nullopt, argument + " needs a value"};
    if (option->value == OptionValue::kWord) {
      if (std::string why = WordRefusal(*option, arguments[i]); !why.empty()) return {std::nullopt, std::move(why)};
    }
    // Only an earlier option that this entry excludes is caught. Both focal options name each
    // other in the table, so either order is refused.
    if (!option->excludes.empty() && parsed.options.count(option->excludes) != 0) {
      return {std::nullopt, std::string(option->excludes) + " and " + argument + " exclude each other; give one"};
    }
    // A repeated option keeps its last value.
    parsed.options[argument] = arguments[i];
  }
  parsed.values.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.end());
  const std::size_t count = parsed.values.size();
  // With the values option given, D W f come from it, so zero values is the only count accepted,
  // and the least/most check is skipped.
  if (!subcommand.values_option.empty() && parsed.options.count(subcommand.values_option) != 0) {
    if (count == 0) return {std::move(parsed), {}};
    return {std::nullopt, std::string(subcommand.values_option) + " gives D W f; give them or " +
                              std::string(subcommand.values_option) + ", not both"};
  }
  // With least and most both 3, two values give "expected 3 values, got 2"; a range gives "2 to
  // 3".
  if (count < subcommand.least_values || count > subcommand.most_values) {
    std::string expected = subcommand.least_values == subcommand.most_values
                               ? std::to_string(subcommand.least_values)
                               : std::to_string(subcommand.least_values) + " to " +
                                     std::to_string(subcommand.most_values);
    return {std::nullopt, "expected " + expected + " values, got " + std::to_string(count)};
  }
  return {std::move(parsed), {}};
}

bool AsksForHelp(const std::vector<std::string>& arguments, const Subcommand& subcommand) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Help is looked for only among the options; "-h" after "--" or after the first value is a
    // value.
    if (argument == "--help" || argument == "-h") return true;
    if (argument == "--" || argument.size() < 2 || argument[0] != '-') return false;
    const OptionEntry* option = FindOption(subcommand.options, argument);
    // A valued option's next argument is skipped, so in "--output -h" the "-h" is a value. An
    // unknown option is passed over without skipping anything.
    if (option != nullptr && option->value != OptionValue::kNone) ++i;
  }
  return false;
}

std::variant<std::optional<double>, std::string> ReadNumberOption(const SubcommandArguments& arguments,
                                                                  const OptionEntry& option) {
  const auto text = arguments.Option(option.name);
  // Without the option, the table default is returned, and that is empty for an option that has
  // none.
  if (!text) return option.default_number;
  try {
    return std::optional<double>(static_cast<double>(NumberFromText(*text)));
  } catch (const EConvertError& error) {
    return std::string(option.name) + ": " + ErrorDialogText(error.Message());
  }
}

}  // namespace parcyl::cli
