// The manual page's synopsis of each subcommand and its SUBCOMMAND OPTIONS
// are the table of options (subcommand_options.h) in roff, and --help is
// written from it; a row added to the table and not to the page fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "help_text.h"
#include "subcommands/subcommands.h"

namespace parcyl::cli {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// roff: a minus sign \-, a caret \(ha, and "a|b" as `bar` between them.
void AppendRoff(std::string& out, std::string_view text, std::string_view bar = "|") {
  for (const char c : text) {
    if (c == '-') {
      out += "\\-";
    } else if (c == '^') {
      out += "\\(ha";
    } else if (c == '|') {
      out += bar;
    } else {
      out += c;
    }
  }
}

// Words to type ("pdf|svg|dxf") are bold, a value to give ("FILE|-") italic.
void AppendPlaceholder(std::string& out, std::string_view placeholder) {
  const bool words = placeholder.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos;
  out += words ? ".BR " : ".IR ";
  AppendRoff(out, placeholder, " | ");
}

std::string SynopsisRoff(const Subcommand& subcommand) {
  std::string roff = ".B parcyl-calc ";
  roff += subcommand.name;
  for (const OptionEntry* option : subcommand.options) {
    if (option->name == subcommand.required_option) {
      roff += ' ';
      AppendRoff(roff, option->name);
      roff += '\n';
      AppendPlaceholder(roff, option->placeholder);
      roff += '\n';
      continue;
    }
    if (roff.back() != '\n') roff += '\n';
    roff += ".RB [ ";
    AppendRoff(roff, option->name);
    if (!option->placeholder.empty()) {
      roff += '\n';
      AppendPlaceholder(roff, option->placeholder);
    }
    roff += " ]\n";
  }
  if (roff.back() != '\n') roff += '\n';
  if (subcommand.values == "[--] D W f") {
    roff += ".RB [ \\-\\- ]\n.I D W f\n";
  } else {  // "[FILE|-]"
    roff += ".RI [ ";
    AppendRoff(roff, subcommand.values.substr(1, subcommand.values.size() - 2), " | ");
    roff += " ]\n";
  }
  roff += ".br\n";
  return roff;
}

std::string OptionsRoff(const Subcommand& subcommand) {
  std::string roff = ".SS ";
  roff += subcommand.name;
  roff += '\n';
  for (const OptionEntry* option : subcommand.options) {
    roff += ".TP\n\\fB";
    AppendRoff(roff, option->name);
    roff += "\\fR";
    if (!option->placeholder.empty()) {
      roff += " \\fI";
      AppendRoff(roff, option->placeholder);
      roff += "\\fR";
    }
    roff += '\n';
    AppendRoff(roff, option->description);
    if (const std::string fallback = OptionDefaultText(*option); !fallback.empty()) {
      roff += " (default ";
      AppendRoff(roff, fallback);
      roff += ')';
    }
    roff += '\n';
  }
  return roff;
}

TEST(SubcommandDocs, ManualPageSynopsisIsTheTable) {
  const std::string page = ReadFile(PARCYL_SOURCE_DIR "/packaging/parcyl-calc.1");
  for (const Subcommand& subcommand : kSubcommands) {
    const std::string synopsis = SynopsisRoff(subcommand);
    EXPECT_NE(page.find(synopsis), std::string::npos) << synopsis;
  }
}

TEST(SubcommandDocs, ManualPageOptionsAreTheTable) {
  const std::string page = ReadFile(PARCYL_SOURCE_DIR "/packaging/parcyl-calc.1");
  for (const Subcommand& subcommand : kSubcommands) {
    const std::string options = OptionsRoff(subcommand);
    EXPECT_NE(page.find(options), std::string::npos) << options;
  }
}

TEST(SubcommandDocs, HelpGivesEveryUsageLineAndOption) {
  const std::string help = HelpText();
  for (const Subcommand& subcommand : kSubcommands) {
    std::string block = "  " + UsageLine(subcommand) + "\n";
    for (const OptionEntry* option : subcommand.options) block += OptionHelpLine(*option);
    EXPECT_NE(help.find(block), std::string::npos) << block;
  }
}

}  // namespace
}  // namespace parcyl::cli
