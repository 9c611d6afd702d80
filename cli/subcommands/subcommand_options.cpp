/*
 * Finds an option by exact name in a subcommand's list, and writes an option's default as text,
 * preferring the number's shortest form over the word.
 */
#include "subcommands/subcommand_options.h"

#include "subcommands/number_text.h"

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

}  // namespace parcyl::cli
