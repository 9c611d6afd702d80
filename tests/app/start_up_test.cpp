// The window program before any window: --help and --version, and a
// display that cannot be reached, which ends the program with status 1 and
// a message pointing to parcyl-calc instead of Qt's abort and a core dump.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "support/run_program.h"

namespace {

using parcyl::testing::Outcome;
using parcyl::testing::RunOptions;

// The tail every failure message ends with, after "parcyl: " and the reason; stderr is compared to
// the whole concatenation, so any change of wording here or in the program breaks every case at
// once.
constexpr char kPointer[] = ", so the window cannot open.\nThe same calculation runs in a terminal: parcyl-calc 1000 2000 1296\n";

// Nothing of the caller's display reaches the program but what a case sets.
RunOptions WithoutDisplay() {
  // Each Unset removes a variable from the child's environment, so the caller's display, platform
  // choice or plugin path cannot let a window open; cases then add back only what they need with
  // Set.
  return RunOptions()
      .Unset("DISPLAY")
      .Unset("WAYLAND_DISPLAY")
      .Unset("QT_QPA_PLATFORM")
      .Unset("XDG_SESSION_TYPE")
      .Unset("XDG_CURRENT_DESKTOP")
      .Unset("XDG_SESSION_DESKTOP")
      .Unset("QT_QPA_PLATFORM_PLUGIN_PATH");
}

TEST(WindowStartUp, UnreachableDisplayEndsWithStatus1AndAPointerToParcylCalc) {
  // mkdtemp replaces the six X characters in place, so it needs a writable array rather than a
  // string literal.
  char runtime[] = "/tmp/parcyl-runtime.XXXXXX";
  ASSERT_NE(mkdtemp(runtime), nullptr);
  // Passed to Set as a NAME=value entry, so the Wayland cases look for their socket under a fresh
  // directory of their own.
  const std::string runtime_dir = std::string("XDG_RUNTIME_DIR=") + runtime;
  const struct {
    RunOptions options;
    std::string reason;
  } cases[] = {
      {WithoutDisplay(), "there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
      {WithoutDisplay().Set("DISPLAY=:93"), "the X display :93 does not answer"},
      {WithoutDisplay().Set("QT_QPA_PLATFORM=xcb").Set("DISPLAY=:93"), "the X display :93 does not answer"},
      {WithoutDisplay().Set("QT_QPA_PLATFORM=bogus"), "there is no window-system plugin \"bogus\""},
      {WithoutDisplay().Set("QT_QPA_PLATFORM=bogus;xcb:foo").Set("DISPLAY=:93"),
       "there is no window-system plugin \"bogus\"; the X display :93 does not answer"},
      {WithoutDisplay().Set("QT_QPA_PLATFORM=wayland").Set("WAYLAND_DISPLAY=wayland-93").Set(runtime_dir),
       std::string("no Wayland compositor answers at ") + runtime + "/wayland-93"},
      {WithoutDisplay().Set("WAYLAND_DISPLAY=wayland-93").Set(runtime_dir),
       std::string("no Wayland compositor answers at ") + runtime + "/wayland-93; DISPLAY is not set"},
  };
  // Every case runs the window program with no arguments and must end normally (signal 0) with
  // status 1, nothing on stdout and exactly "parcyl: ", the reason and the pointer on stderr;
  // where a platform list names two plugins, both reasons appear joined by "; " in list order.
  for (const auto& c : cases) {
    const Outcome o = parcyl::testing::RunProgram(PARCYL_WINDOW_PATH, {}, c.options);
    EXPECT_EQ(o.signal, 0) << c.reason;
    EXPECT_EQ(o.status, 1) << c.reason;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "parcyl: " + c.reason + kPointer);
  }
  // rmdir removes the directory only if it is empty.
  rmdir(runtime);
}

TEST(WindowStartUp, HelpAndVersionPrintWithoutAWindow) {
  // Both spellings must exit 0 with no display at all and mention the terminal command, --version
  // and --workshop.
  for (const char* option : {"--help", "-h"}) {
    const Outcome help = parcyl::testing::RunProgram(PARCYL_WINDOW_PATH, {option}, WithoutDisplay());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("parcyl-calc 1000 2000 1296"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--workshop"), std::string::npos) << help.out;
  }
  const Outcome version = parcyl::testing::RunProgram(PARCYL_WINDOW_PATH, {"--version"}, WithoutDisplay());
  EXPECT_EQ(version.status, 0);
  // PARCYL_VERSION is a string macro joined to the literal at compile time; the output must be
  // exactly that line with its newline, and stderr must stay empty.
  EXPECT_EQ(version.out, "parcyl " PARCYL_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

}  // namespace
