// parcyl-calc where its output goes astray: a full device, a closed
// descriptor, a terminal that must not receive control characters, and
// the order of the two streams when they share one file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

using parcyl::testing::Outcome;
using parcyl::testing::RunOptions;
using parcyl::testing::RunProgram;
using parcyl::testing::Sink;
using Args = std::vector<std::string>;

constexpr char kNoSpace[] = "parcyl-calc: write error: No space left on device\n";
constexpr char kClosed[] = "parcyl-calc: write error: Bad file descriptor\n";

TEST(ParcylCalcOutput, LostOutputIsAWriteErrorWithStatus1) {
  const struct {
    Args arguments;
    Sink out;
    const char* err;
  } cases[] = {
      {{"1000", "2000", "1296"}, Sink::kDevFull, kNoSpace},
      {{"--trace", "1000", "2000", "1296"}, Sink::kDevFull, kNoSpace},
      {{"--help"}, Sink::kDevFull, kNoSpace},
      {{"--version"}, Sink::kDevFull, kNoSpace},
      {{"1000", "2000", "1296"}, Sink::kClosed, kClosed},
      {{"--help"}, Sink::kClosed, kClosed},
      // The boxes still reach standard error; the loss is reported last.
      {{"--", "-1000", "2000", "1296"}, Sink::kDevFull, kNoSpace},
  };
  for (const auto& c : cases) {
    const Outcome o = RunProgram(PARCYL_CALC_PATH, c.arguments, RunOptions().Out(c.out));
    EXPECT_EQ(o.signal, 0) << c.arguments[0];
    EXPECT_EQ(o.status, 1) << c.arguments[0];
    EXPECT_EQ(o.err.substr(o.err.size() - std::min(o.err.size(), std::string(c.err).size())), c.err)
        << c.arguments[0] << ": " << o.err;
  }
}

// A run that writes nothing to standard output loses nothing when it is
// closed; a standard error that cannot be written fails the run.
TEST(ParcylCalcOutput, OnlyWhatWasWrittenCanBeLost) {
  const Outcome prompt = RunProgram(PARCYL_CALC_PATH, {"1000", "", "1296"}, RunOptions().Out(Sink::kClosed));
  EXPECT_EQ(prompt.status, 1);  // the prompt's own status
  EXPECT_EQ(prompt.err, "Введите величину раскрыва антенны в мм\n");

  const Outcome boxes = RunProgram(PARCYL_CALC_PATH, {"--", "1000", "-2000", "1296"}, RunOptions().Err(Sink::kDevFull));
  EXPECT_EQ(boxes.status, 1);  // completed, but its box was lost
  EXPECT_NE(boxes.out.find("Все размеры в миллиметрах\n"), std::string::npos);

  const Outcome fine = RunProgram(PARCYL_CALC_PATH, {"1000", "2000", "1296"}, RunOptions().Err(Sink::kDevFull));
  EXPECT_EQ(fine.status, 0);  // nothing went to standard error
}

// With 2>&1 the plain output keeps the order of the events: the trace,
// without its kinds and names.
TEST(ParcylCalcOutput, SharedFileKeepsTheOrderOfEvents) {
  const Args values = {"--", "-1000", "2000", "1296"};
  Args traced = {"--trace"};
  traced.insert(traced.end(), values.begin(), values.end());
  const Outcome trace = RunProgram(PARCYL_CALC_PATH, traced);
  std::string expected;
  for (std::size_t start = 0; start < trace.out.size();) {
    const std::size_t end = trace.out.find('\n', start);
    const std::string line = trace.out.substr(start, end - start);
    expected += line.substr(line.rfind('\t') + 1) + "\n";
    start = end + 1;
  }
  ASSERT_NE(expected.find("sqrt: DOMAIN error\nКоординаты"), std::string::npos) << expected;
  const Outcome plain = RunProgram(PARCYL_CALC_PATH, values, RunOptions().ErrJoinsOut());
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out, expected);
}

// A typed text with control characters or broken UTF-8 reaches a terminal
// only as \xHH; a file gets the bytes, the trace always the escapes.
TEST(ParcylCalcOutput, ControlCharactersNeverReachATerminal) {
  const std::string retitle = "\x1B]0;owned\x07";
  const std::string clear = "\x1B[2J\xC2\x9B" "2J";
  const struct {
    Args arguments;
    RunOptions options;
    std::string out;
    std::string err;
  } cases[] = {
      {{retitle, "2000", "1296"}, RunOptions().Err(Sink::kTerminal), "",
       "'\\x1B]0;owned\\x07' is not a valid floating point value.\n"},
      {{"1000", clear, "1296"}, RunOptions().Err(Sink::kTerminal), "",
       "'\\x1B[2J\\xC2\\x9B2J' is not a valid floating point value.\n"},
      {{"1000", "2000", "12\xFF\xC3"}, RunOptions().Err(Sink::kTerminal), "",
       "'12\\xFF\\xC3' is not a valid floating point value.\n"},
      {{"1000", "20\t00", "1296"}, RunOptions().Err(Sink::kTerminal), "", "'20\t00' is not a valid floating point value.\n"},
      {{"--mark", "\x1B"}, RunOptions().Err(Sink::kTerminal), "",
       "parcyl-calc: --mark cannot be '\\x1B': a digit, E, e, +, -, a blank or a control character would "
       "change what the numbers mean\nusage: parcyl-calc [--mark C] [--trace] [--] D W f\n"},
      {{"--", retitle, "2000", "1296"}, {}, "", "'" + retitle + "' is not a valid floating point value.\n"},
      {{"--trace", "--", retitle, "2000", "1296"}, RunOptions().Out(Sink::kTerminal),
       "error\t'\\x1B]0;owned\\x07' is not a valid floating point value.\n", ""},
      {{"--trace", "--", retitle, "2000", "1296"}, RunOptions(),
       "error\t'\\x1B]0;owned\\x07' is not a valid floating point value.\n", ""},
  };
  for (const auto& c : cases) {
    const Outcome o = RunProgram(PARCYL_CALC_PATH, c.arguments, c.options);
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.err, c.err);
  }
}

TEST(ParcylCalcOutput, VersionAndMarksThatChangeNumbers) {
  const Outcome version = RunProgram(PARCYL_CALC_PATH, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "parcyl-calc " PARCYL_VERSION "\n");
  // Without the refusal, "e" as mark read 1e3 as 1.3.
  const Outcome mark = RunProgram(PARCYL_CALC_PATH, {"--mark", "e", "1e3", "2000", "1296"});
  EXPECT_EQ(mark.status, 2);
  EXPECT_EQ(mark.out, "");
}

}  // namespace
