#include "subcommands/subcommand_options.h"

#include "subcommands/number_text.h"
#include "subcommands/subcommands.h"

namespace parcyl::cli {

const OptionEntry* FindOption(OptionList options, std::string_view name) {
  for (const OptionEntry* option : options) {
    if (option->name == name) return option;
  }
  return nullptr;
}

std::string OptionDefaultText(const OptionEntry& option) {
  if (option.default_number) return ShortestText(*option.default_number);
  return std::string(option.default_word);
}

std::string UsageLine(const Subcommand& subcommand) {
  std::string line = "parcyl-calc " + std::string(subcommand.name);
  for (const OptionEntry* option : subcommand.options) {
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

}  // namespace parcyl::cli
