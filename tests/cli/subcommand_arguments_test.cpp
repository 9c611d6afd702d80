// The one scanner of the subcommands' arguments, driven by their table of
// options: what it takes, what it refuses, and where it finds a help request.
#include "subcommands/subcommand_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace parcyl::cli {
namespace {

using Args = std::vector<std::string>;

// Help is sought only while options are still being read: after "--", after the first value, or as
// an option's value, "--help" is just a value, while an unknown option before it does not hide it.
TEST(SubcommandArguments, AsksForHelpOnlyAmongTheOptions) {
  const struct {
    std::string subcommand;
    Args arguments;
    bool help;
  } cases[] = {
      {"profile", {"--help"}, true},
      {"profile", {"--step", "5", "-h", "1000", "2000", "1296"}, true},
      {"profile", {"--bogus", "-h"}, true},
      {"profile", {"--", "--help", "2000", "1296"}, false},
      {"profile", {"1000", "--help"}, false},      // options only before the values
      {"template", {"--output", "--help"}, false},  // an option's value is a value
      {"design", {"--json", "-h"}, true},           // a flag takes no value
      {"fit", {}, false},
  };
  for (const auto& c : cases) {
    // The failure message names the subcommand and only the first argument, enough to tell the
    // cases apart.
    EXPECT_EQ(AsksForHelp(c.arguments, *FindSubcommand(c.subcommand)), c.help)
        << c.subcommand << " " << (c.arguments.empty() ? "" : c.arguments[0]);
  }
}

// Each refusal leaves no arguments and gives the exact message; for two options that exclude each
// other, the message names them in the order they were typed.
TEST(SubcommandArguments, RefusalsNameTheOption) {
  const struct {
    std::string subcommand;
    Args arguments;
    std::string error;
  } cases[] = {
      {"design", {"--f-over-d", "0.5", "--focal-length", "400", "1", "2", "3"},
       "--f-over-d and --focal-length exclude each other; give one"},
      {"template", {"--focal-length", "400", "--f-over-d", "0.5", "1", "2", "3"},
       "--focal-length and --f-over-d exclude each other; give one"},
      {"pattern", {"--plane", "diagonal", "1", "2", "3"}, "--plane takes profile or width, not 'diagonal'"},
      {"template", {"--paper", "a5", "1", "2", "3"}, "--paper takes a4, a3, letter or legal, not 'a5'"},
      {"profile", {"--step"}, "--step needs a value"},
      {"fit", {"--step", "5"}, "unknown option --step (put -- before a value that begins with '-')"},
      {"fit", {"a", "b"}, "expected 0 to 1 values, got 2"},
  };
  for (const auto& c : cases) {
    const SubcommandParse parse = ParseSubcommandArguments(c.arguments, *FindSubcommand(c.subcommand));
    EXPECT_FALSE(parse.arguments.has_value()) << c.error;
    EXPECT_EQ(parse.error, c.error);
  }
}

// Option values stay as typed: "0,5" with its comma and the mark "," are not read as numbers here,
// and "--" lets "-1000" through as a value instead of an unknown option.
TEST(SubcommandArguments, TakesOptionsFlagsAndValues) {
  const SubcommandParse parse =
      ParseSubcommandArguments({"--json", "--f-over-d", "0,5", "--mark", ",", "--", "-1000", "2000", "1296"},
                               *FindSubcommand("design"));
  ASSERT_TRUE(parse.arguments.has_value()) << parse.error;
  EXPECT_TRUE(parse.arguments->Has("--json"));
  EXPECT_EQ(parse.arguments->Option("--f-over-d"), "0,5");
  // An option that was not given reads as nullopt, not as an empty text.
  EXPECT_EQ(parse.arguments->Option("--focal-length"), std::nullopt);
  EXPECT_EQ(parse.arguments->values, (Args{"-1000", "2000", "1296"}));
}

}  // namespace
}  // namespace parcyl::cli
