/*
 * Drives ParseArguments, which turns the argument list of the terminal calculator into options or
 * an error text. The cases cover accepted lists with --trace, --mark and a -- separator before the
 * three values, refused lists with their exact messages, the characters allowed as a mark, and
 * --help and --version winning over the other options. ParseResult holds either a set options or
 * an error, which these tests read whenever options is empty.
 */
#include "command_line.h"

#include <gtest/gtest.h>

namespace parcyl::cli {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, AcceptedArguments) {
  const struct {
    Args arguments;
    bool trace;
    std::optional<char> mark;
    Args values;
  } cases[] = {
      {{"1000", "2000", "1296"}, false, std::nullopt, {"1000", "2000", "1296"}},
      {{"--trace", "1000", "2000", "1296"}, true, std::nullopt, {"1000", "2000", "1296"}},
      {{"--mark", ",", "--trace", "1000,5", "2000", "1296"}, true, ',', {"1000,5", "2000", "1296"}},
      {{"--", "-1000", "2000", "1296"}, false, std::nullopt, {"-1000", "2000", "1296"}},
      {{"--trace", "--", "--trace", "", "-"}, true, std::nullopt, {"--trace", "", "-"}},
      {{"", "", ""}, false, std::nullopt, {"", "", ""}},  // empty fields give the prompt later
  };
  // values come back with the -- removed and every argument after it taken as it stands, even
  // "--trace", an empty text or "-".
  for (const auto& c : cases) {
    const ParseResult result = ParseArguments(c.arguments);
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_FALSE(result.options->help);
    EXPECT_EQ(result.options->trace, c.trace);
    EXPECT_EQ(result.options->mark, c.mark);
    EXPECT_EQ(result.options->values, c.values);
  }
}

TEST(CommandLine, RefusedArguments) {
  // The shared tail for marks that are digits, E or e, signs, blanks or control characters; the
  // refused character is quoted raw, even a tab, a newline or DEL.
  const std::string kChangesNumbers =
      ": a digit, E, e, +, -, a blank or a control character would change what the numbers mean";
  const struct {
    Args arguments;
    std::string error;
  } cases[] = {
      {{"1000", "2000"}, "expected 3 values (D W f), got 2"},
      {{"1000", "2000", "1296", "5"}, "expected 3 values (D W f), got 4"},
      {{"1000", "2000", "1296", "--trace"}, "expected 3 values (D W f), got 4"},  // options only before values
      {{"-1000", "2000", "1296"}, "unknown option -1000 (put -- before a value that begins with '-')"},
      {{"--mark"}, "--mark needs a character"},
      {{"--mark", "..", "1", "2", "3"}, "--mark takes one ASCII character, not '..'"},
      {{"--mark", "", "1", "2", "3"}, "--mark takes one ASCII character, not ''"},
      {{"--mark", "\xD9\xAB", "1", "2", "3"}, "--mark takes one ASCII character, not '\xD9\xAB'"},
      {{"--mark", "e", "1e3", "2", "3"}, "--mark cannot be 'e'" + kChangesNumbers},
      {{"--mark", "E", "1", "2", "3"}, "--mark cannot be 'E'" + kChangesNumbers},
      {{"--mark", "0", "1", "2", "3"}, "--mark cannot be '0'" + kChangesNumbers},
      {{"--mark", "9", "1", "2", "3"}, "--mark cannot be '9'" + kChangesNumbers},
      {{"--mark", "+", "1", "2", "3"}, "--mark cannot be '+'" + kChangesNumbers},
      {{"--mark", "-", "1", "2", "3"}, "--mark cannot be '-'" + kChangesNumbers},
      {{"--mark", " ", "1", "2", "3"}, "--mark cannot be ' '" + kChangesNumbers},
      {{"--mark", "\t", "1", "2", "3"}, "--mark cannot be '\t'" + kChangesNumbers},
      {{"--mark", "\n", "1", "2", "3"}, "--mark cannot be '\n'" + kChangesNumbers},
      {{"--mark", "\x1B", "1", "2", "3"}, "--mark cannot be '\x1B'" + kChangesNumbers},
      {{"--mark", "\x7F", "1", "2", "3"}, "--mark cannot be '\x7F'" + kChangesNumbers},
      {{"--verbose", "1", "2", "3"}, "unknown option --verbose (put -- before a value that begins with '-')"},
  };
  // Every refused list leaves options empty and the error must match exactly. A trailing "--trace"
  // counts as a fourth value, and "\xD9\xAB" is a single two-byte UTF-8 character, refused as not
  // being one ASCII character.
  for (const auto& c : cases) {
    const ParseResult result = ParseArguments(c.arguments);
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.error, c.error);
  }
}

// Marks that neither the grammar nor the output use.
TEST(CommandLine, MarksThatKeepNumbersApart) {
  // Each of these is accepted and stored as the mark.
  for (const char mark : {',', '.', '/', '\'', '_', 'x', ';'}) {
    const ParseResult result = ParseArguments({"--mark", std::string(1, mark), "1", "2", "3"});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_EQ(result.options->mark, mark);
  }
}

TEST(CommandLine, VersionWinsWhereverItStandsAmongOptions) {
  // With --version the parse succeeds even though "1" alone is not three values, and help stays
  // unset.
  for (const Args& arguments : {Args{"--version"}, Args{"--trace", "--version", "1"}}) {
    const ParseResult result = ParseArguments(arguments);
    ASSERT_TRUE(result.options);
    EXPECT_TRUE(result.options->version);
    EXPECT_FALSE(result.options->help);
  }
}

TEST(CommandLine, HelpWinsWhereverItStandsAmongOptions) {
  // Help is set however many values follow, including one or none.
  for (const Args& arguments : {Args{"--help"}, Args{"--trace", "--help"}, Args{"-h", "1"}}) {
    const ParseResult result = ParseArguments(arguments);
    ASSERT_TRUE(result.options);
    EXPECT_TRUE(result.options->help);
  }
}

}  // namespace
}  // namespace parcyl::cli
