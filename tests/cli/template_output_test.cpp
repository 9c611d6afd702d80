// parcyl-calc template's output, whatever happens to it: every step of the
// writer failing (through its fault seam), standard output, and the
// program stopped by SIGTERM, SIGINT or SIGKILL at random moments. The old
// file survives byte for byte or the whole new one is there; nothing else
// is left, beside the file or in the temporary folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <array>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "files/scratch_folder.h"
#include "parcyl/files/write_faults.h"
#include "subcommands/subcommands.h"
#include "support/run_program.h"

namespace parcyl::cli {
namespace {

using files::WriteStep;
using files::test::Contents;
using files::test::Names;

struct Ran {
  int status;
  std::string out;
  std::string err;
};

Ran Template(std::vector<std::string> arguments) {
  SubcommandOutput output;
  const int status = FindSubcommand("template")->main(arguments, output);
  return {status, output.out, output.err};
}

const std::string kOld = "the template the builder printed last week\n";

struct Fault {
  WriteStep step;
  int error_number;
};

TEST(TemplateOutput, EveryFailingStepLeavesTheOldFileAndSaysWhy) {
  for (const char* format : {"pdf", "svg", "dxf"}) {
    for (const Fault fault : {Fault{WriteStep::kOpenFile, EACCES}, Fault{WriteStep::kWrite, ENOSPC},
                              Fault{WriteStep::kSyncFile, EIO}, Fault{WriteStep::kLink, EMLINK},
                              Fault{WriteStep::kRename, EXDEV}}) {
      SCOPED_TRACE(std::string(format) + " " + std::strerror(fault.error_number));
      files::test::ScratchFolder folder;
      const std::string target = folder / (std::string("rib.") + format);
      files::test::Put(target, kOld);
      files::FailWriteStep(fault.step, fault.error_number);
      const Ran ran = Template({"--output", target, "500", "2000", "1296"});
      files::ClearWriteFaults();
      EXPECT_EQ(ran.status, 1);
      EXPECT_EQ(ran.err, "parcyl-calc template: cannot write " + target + ": " +
                             std::strerror(fault.error_number) + "\n");
      EXPECT_EQ(Contents(target), kOld);
      EXPECT_EQ(Names(folder.path()), std::vector<std::string>{std::string("rib.") + format});
    }
  }
}

TEST(TemplateOutput, ANameThatIsNotUtf8IsWrittenUnderThatName) {
  files::test::ScratchFolder folder;
  const std::string name = "r\xe9gua-\xff.svg";  // Latin-1 bytes
  const Ran ran = Template({"--output", folder / name, "500", "2000", "1296"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{name});
  EXPECT_TRUE(Contents(folder / name)->starts_with("<?xml"));
}

TEST(TemplateOutput, DashIsStandardOutputAndNeedsTheFormat) {
  struct Case {
    const char* format;
    const char* starts_with;
  };
  for (const Case c : {Case{"pdf", "%PDF-"}, Case{"svg", "<?xml"}, Case{"dxf", "999\ndxflib"}}) {
    const Ran ran = Template({"--output", "-", "--format", c.format, "500", "2000", "1296"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_TRUE(ran.out.starts_with(c.starts_with)) << c.format;
    EXPECT_EQ(ran.err, "");
  }
  const Ran no_format = Template({"--output", "-", "500", "2000", "1296"});
  EXPECT_EQ(no_format.status, 2);
  EXPECT_NE(no_format.err.find("needs --format"), std::string::npos) << no_format.err;
}

// `parcyl-calc template --output /dev/stdout > out.svg`: written through the
// shell's descriptor, not renamed over the file behind it.
TEST(TemplateOutput, DevStdoutIsTheRedirectedFile) {
  const testing::Outcome o = testing::RunProgram(
      PARCYL_CALC_PATH, {"template", "--output", "/dev/stdout", "--format", "svg", "500", "2000", "1296"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(o.out.starts_with("<?xml")) << o.out.substr(0, 40);
  EXPECT_NE(o.out.find("</svg>"), std::string::npos);
}

// A file with its creation time blanked: two runs of the same PDF differ
// only there.
std::optional<std::string> WithoutCreationTime(std::optional<std::string> bytes) {
  if (!bytes) return bytes;
  const std::size_t at = bytes->find("/CreationDate (D:");
  if (at == std::string::npos) return bytes;
  for (std::size_t i = at + 17; i < bytes->size() && (*bytes)[i] != ')'; ++i) (*bytes)[i] = '_';
  return bytes;
}

// The program started with its temporary folder and runtime folder of its
// own, so that anything it leaves there is seen.
pid_t Start(const std::vector<std::string>& arguments, const std::string& temporary) {
  std::vector<std::string> args;
  if (const char* emulator = std::getenv("PARCYL_TEST_EMULATOR"); emulator != nullptr && *emulator != '\0') {
    args.push_back(emulator);
  }
  args.push_back(PARCYL_CALC_PATH);
  args.insert(args.end(), arguments.begin(), arguments.end());
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("TMPDIR", temporary.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", "/nonexistent-runtime", 1);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());  // the emulator is named, not a path
    ::_exit(127);
  }
  return child;
}

TEST(TemplateOutput, ASignalAtAnyMomentLeavesTheOldFileOrTheWholeNewOne) {
  struct Run {
    std::vector<std::string> arguments;  // before --output
    const char* name;
  };
  // The largest DXF the geometry takes, and a PDF of 61 A3 pages.
  const Run runs[] = {{{"template", "100000", "2000", "1296"}, "rib.dxf"},
                      {{"template", "--paper", "a3", "8000", "2000", "1296"}, "rib.pdf"}};
  std::mt19937 random(18);
  for (const Run& run : runs) {
    files::test::ScratchFolder folder;
    files::test::ScratchFolder temporary;
    const std::string target = folder / run.name;
    auto arguments = run.arguments;
    arguments.insert(arguments.begin() + 1, {"--output", target});
    // The whole new file, and how long it takes to make.
    timespec start{}, end{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    int status = 0;
    ::waitpid(Start(arguments, temporary.path()), &status, 0);
    ::clock_gettime(CLOCK_MONOTONIC, &end);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.name;
    const auto whole = WithoutCreationTime(Contents(target));
    ASSERT_TRUE(whole.has_value());
    const long run_us = (end.tv_sec - start.tv_sec) * 1'000'000L + (end.tv_nsec - start.tv_nsec) / 1000;

    int old_kept = 0, new_written = 0, left_by_kill = 0;
    for (int trial = 0; trial < 30; ++trial) {
      const int signal = std::array{SIGTERM, SIGINT, SIGKILL}[trial % 3];
      files::test::Put(target, kOld);
      const pid_t child = Start(arguments, temporary.path());
      ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(0, run_us * 6 / 5)(random)));
      ::kill(child, signal);
      ::waitpid(child, &status, 0);
      const auto left = WithoutCreationTime(Contents(target));
      SCOPED_TRACE(std::string(run.name) + " signal " + std::to_string(signal) + " trial " + std::to_string(trial));
      ASSERT_TRUE(left == kOld || left == whole) << "a cut file of " << (left ? left->size() : 0) << " bytes";
      (left == kOld ? old_kept : new_written) += 1;
      // SIGKILL between the writer's link and rename, two system calls, can
      // leave the whole new file under its temporary name (whole_file.h);
      // nothing else may be left, and never by a signal that can be held.
      for (const std::string& name : Names(folder.path())) {
        if (name == run.name) continue;
        const bool killed_between = signal == SIGKILL && name.size() == std::strlen(run.name) + 8 &&
                                    name.starts_with("." + std::string(run.name) + ".") &&
                                    WithoutCreationTime(Contents(folder / name)) == whole;
        EXPECT_TRUE(killed_between) << "left beside the file: " << name;
        ::unlink((folder / name).c_str());
        ++left_by_kill;
      }
      EXPECT_EQ(Names(temporary.path()), std::vector<std::string>{});
    }
    // Not a condition of the test (the moments are random), but worth
    // seeing when it runs: how often each outcome came up.
    std::cout << run.name << ": old file kept " << old_kept << " times, new file written " << new_written
              << " times, a whole copy left by SIGKILL " << left_by_kill << " times\n";
  }
}

}  // namespace
}  // namespace parcyl::cli
