// parcyl-calc end to end: the real program, its streams and exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/golden.h"
#include "support/run_program.h"

namespace {

using parcyl::testing::Outcome;

// Every run defaults to the ru_RU.UTF-8 locale, whose decimal mark is the comma; a test passes
// another locale only where the mark itself is being checked.
Outcome RunParcylCalc(const std::vector<std::string>& arguments, const char* lang = "ru_RU.UTF-8") {
  return parcyl::testing::RunProgram(PARCYL_CALC_PATH, arguments, parcyl::testing::RunOptions().Lang(lang));
}

// The plain run must print each golden label's text on its own line, in golden order and with
// nothing else; the traced run gives the comma as --mark explicitly, and its standard output must
// equal the golden trace lines joined with newlines.
TEST(ParcylCalc, CompletedRunPrintsTheLabelsInOrder) {
  const Outcome o = RunParcylCalc({"1000", "2000", "1296"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  std::string expected;
  for (const auto& [name, text] : parcyl::testing::GoldenLabels()) expected += text + "\n";
  EXPECT_EQ(o.out, expected);
  std::string trace;
  for (const std::string& line : parcyl::testing::GoldenTrace()) trace += line + "\n";
  EXPECT_EQ(RunParcylCalc({"--mark", ",", "--trace", "1000", "2000", "1296"}).out, trace);
}

TEST(ParcylCalc, TraceShowsEveryEventInOrder) {
  const Outcome o = RunParcylCalc({"--trace", "--", "1000", "-2000", "1296"});
  EXPECT_EQ(o.status, 0);  // math boxes do not end the run
  // The inner find gives the first newline and the outer one the second, so the prefix is exactly
  // the first two trace lines: the log10 box raised with W = -2000, then the first label.
  EXPECT_EQ(o.out.substr(0, o.out.find('\n', o.out.find('\n') + 1) + 1),
            "box\tlog10: DOMAIN error\nlabel\tLabel3\tРазмеры антенны\n");
  // Under --trace the error goes to standard output as an error line, and the tab inside the value
  // is written as \t so it cannot split the line's tab-separated fields.
  const Outcome e = RunParcylCalc({"--trace", "1000", "2000", "a\tb"});
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.out, "error\t'a\\tb' is not a valid floating point value.\n");
}

// Status 1 is a run the program ends itself (an empty value prompts, f = 0 divides by zero, a text
// is no number); status 2 is a usage error and adds the usage line after the message.
TEST(ParcylCalc, EndedRunsAndUsageErrors) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {{"1000", "", "1296"}, 1, "", "Введите величину раскрыва антенны в мм\n"},
      {{"--trace", "", "", ""}, 1, "prompt\tВведите величину раскрыва антенны в мм\n", ""},
      {{"1000", "2000", "0"}, 1, "", "Floating point division by zero.\n"},
      {{"abc", "2000", "1296"}, 1, "", "'abc' is not a valid floating point value.\n"},
      {{"1000", "2000"}, 2, "",
       "parcyl-calc: expected 3 values (D W f), got 2\nusage: parcyl-calc [--mark C] [--trace] [--] D W f\n"},
  };
  for (const auto& c : cases) {
    const Outcome o = RunParcylCalc(c.arguments);
    // The expected message is streamed so a failing status names its case.
    EXPECT_EQ(o.status, c.status) << c.err;
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.err, c.err);
  }
}

// The mark follows the locale unless --mark says otherwise.
TEST(ParcylCalc, DecimalMarkFromLocaleOrOption) {
  // Under ru_RU.UTF-8, 1000,5 reads as 1000.5 and is echoed with a comma; under en_US.UTF-8 the
  // same text is refused with status 1; --mark "." makes the point the mark even in the Russian
  // locale.
  EXPECT_NE(RunParcylCalc({"1000,5", "2000", "1296"}, "ru_RU.UTF-8").out.find("D =  1000,5 мм"), std::string::npos);
  EXPECT_NE(RunParcylCalc({"1000.5", "2000", "1296"}, "en_US.UTF-8").out.find("D =  1000.5 мм"), std::string::npos);
  EXPECT_EQ(RunParcylCalc({"1000,5", "2000", "1296"}, "en_US.UTF-8").status, 1);
  EXPECT_NE(RunParcylCalc({"--mark", ".", "1000.5", "2000", "1296"}, "ru_RU.UTF-8").out.find("D =  1000.5 мм"),
            std::string::npos);
}

TEST(ParcylCalc, HelpDescribesTheTraceFormatAndUnits) {
  const Outcome o = RunParcylCalc({"--help"});
  EXPECT_EQ(o.status, 0);
  // Only pieces are searched for, so the rest of the help text may change freely.
  for (const char* piece : {"label<TAB>LabelN<TAB>text", "box<TAB>text", "focal length", "sq. cm", "MHz", "Exit status"}) {
    EXPECT_NE(o.out.find(piece), std::string::npos) << piece;
  }
}

// A subcommand's --help is its usage, wherever it stands among the options,
// and a value after "--" is only a value.
TEST(ParcylCalc, SubcommandHelpGivesItsUsage) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"profile", "--help"}, {"profile", "--step", "5", "-h", "1000", "2000", "1296"}}) {
    const Outcome o = RunParcylCalc(arguments);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out.rfind("usage: parcyl-calc profile [--mark C] [--project FILE] [--step MM] [--focal-length MM] [--f-over-d X] [--] D W f\n", 0), 0u) << o.out;
    EXPECT_EQ(o.err, "");
  }
  // After "--", "--help" is taken as D and fails as a number, so the status is 1, not help's 0.
  EXPECT_EQ(RunParcylCalc({"profile", "--", "--help", "2000", "1296"}).status, 1);
}

// fit ends with status 1 and the system's reason for every source it
// cannot read, never with an abort: the real program, its real streams.
TEST(ParcylCalc, FitNamesWhyASourceCannotBeRead) {
  const struct {
    std::vector<std::string> arguments;
    // in_closed runs the program with standard input closed, for the two cases that read it: no
    // FILE, or "-".
    bool in_closed;
    const char* message;
  } cases[] = {
      {{"fit", "/"}, false, "parcyl-calc fit: cannot read /: Is a directory\n"},
      {{"fit", "/proc/self/mem"}, false, "parcyl-calc fit: cannot read /proc/self/mem: Input/output error\n"},
      {{"fit", "/dev/zero"}, false, "parcyl-calc fit: /dev/zero is larger than 64 MiB, the most fit reads\n"},
      {{"fit"}, true, "parcyl-calc fit: cannot read standard input: Bad file descriptor\n"},
      {{"fit", "-"}, true, "parcyl-calc fit: cannot read standard input: Bad file descriptor\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    // C.UTF-8 gives the system's reasons as the English texts the messages expect.
    auto options = parcyl::testing::RunOptions().Lang("C.UTF-8");
    if (c.in_closed) options.InClosed();
    const Outcome o = parcyl::testing::RunProgram(PARCYL_CALC_PATH, c.arguments, options);
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, c.message);
  }
}

}  // namespace
