// Runs a program of this build in a child process and collects what it
// wrote and how it ended, with its standard output and error where a test
// wants them: in a file, on /dev/full, closed, or on a terminal.
//
//   const parcyl::testing::Outcome o =
//       parcyl::testing::RunProgram(PARCYL_CALC_PATH, {"1000", "2000", "1296"}, RunOptions().Out(Sink::kDevFull));
//   EXPECT_EQ(o.status, 1);
#pragma once

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace parcyl::testing {

enum class Sink {
  kFile,      // a temporary file, read back into the outcome
  kDevFull,   // /dev/full: every write fails with ENOSPC
  kClosed,    // no descriptor at all, as `>&-` leaves it
  kTerminal,  // a pseudo-terminal in raw mode, read back into the outcome
};

struct RunOptions {
  Sink out = Sink::kFile;
  Sink err = Sink::kFile;
  // Standard error on standard output's descriptor, as `2>&1` does.
  bool err_joins_out = false;
  // Standard input closed, as `<&-` leaves it; otherwise the test's own.
  bool in_closed = false;
  const char* lang = "ru_RU.UTF-8";
  // Further variables, "NAME=value", and variables to remove.
  std::vector<std::string> environment;
  std::vector<std::string> removed;

  // A program of this machine (a reader of the files a test wrote), which
  // runs as it is also in a cross build, and not through its emulator.
  bool on_host = false;

  RunOptions& OnHost() { on_host = true; return *this; }
  RunOptions& Out(Sink sink) { out = sink; return *this; }
  RunOptions& Err(Sink sink) { err = sink; return *this; }
  RunOptions& ErrJoinsOut() { err_joins_out = true; return *this; }
  RunOptions& InClosed() { in_closed = true; return *this; }
  RunOptions& Lang(const char* name) { lang = name; return *this; }
  RunOptions& Set(std::string variable) { environment.push_back(std::move(variable)); return *this; }
  RunOptions& Unset(std::string name) { removed.push_back(std::move(name)); return *this; }
};

struct Outcome {
  int status = -1;  // the exit status, or -1 when a signal ended the program
  int signal = 0;
  std::string out;
  std::string err;
};

// Longer than any run of a test program takes on a busy machine.
constexpr unsigned kTimeLimitSeconds = 60;

namespace detail {

inline std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;  // a pseudo-terminal ends with EIO once its child is gone
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// The descriptor the child gets for a sink, and where the parent reads it.
struct Channel {
  int child_fd = -1;
  int read_fd = -1;
  std::string path;

  explicit Channel(Sink sink) {
    switch (sink) {
      case Sink::kFile: {
        char name[] = "/tmp/parcyl-test-output.XXXXXX";
        child_fd = mkstemp(name);
        path = name;
        break;
      }
      case Sink::kDevFull:
        child_fd = open("/dev/full", O_WRONLY);
        break;
      case Sink::kClosed:
        break;
      case Sink::kTerminal: {
        int terminal = -1;
        openpty(&read_fd, &terminal, nullptr, nullptr, nullptr);
        termios settings{};
        tcgetattr(terminal, &settings);
        cfmakeraw(&settings);  // no \n -> \r\n: the bytes as written
        tcsetattr(terminal, TCSANOW, &settings);
        child_fd = terminal;
        break;
      }
    }
  }

  void AttachInChild(int target) const {
    if (child_fd < 0) {
      close(target);
    } else {
      dup2(child_fd, target);
    }
  }

  std::string Collect() {
    if (child_fd >= 0) close(child_fd);
    std::string text;
    if (!path.empty()) {
      std::ifstream in(path, std::ios::binary);
      std::stringstream buffer;
      buffer << in.rdbuf();
      text = buffer.str();
      unlink(path.c_str());
    } else if (read_fd >= 0) {
      text = ReadAll(read_fd);
      close(read_fd);
    }
    return text;
  }
};

}  // namespace detail

// Runs the program with the arguments, LANG as given and nothing else of
// the environment that could change the decimal mark.
inline Outcome RunProgram(const char* program, const std::vector<std::string>& arguments,
                          const RunOptions& options = {}) {
  detail::Channel out(options.out);
  detail::Channel err(options.err);
  // In a cross build the program runs through the emulator the tests run
  // under (PARCYL_TEST_EMULATOR, e.g. qemu-aarch64), with the same arguments.
  const char* emulator = options.on_host ? nullptr : std::getenv("PARCYL_TEST_EMULATOR");
  std::vector<char*> argv;
  if (emulator != nullptr && *emulator != '\0') argv.push_back(const_cast<char*>(emulator));
  argv.push_back(const_cast<char*>(program));
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    out.AttachInChild(1);
    if (options.in_closed) close(0);
    if (options.err_joins_out) {
      dup2(1, 2);
    } else {
      err.AttachInChild(2);
    }
    unsetenv("LC_ALL");
    unsetenv("LC_NUMERIC");
    setenv("LANG", options.lang, 1);
    for (const std::string& name : options.removed) unsetenv(name.c_str());
    for (const std::string& variable : options.environment) putenv(const_cast<char*>(variable.c_str()));
    alarm(kTimeLimitSeconds);  // a program that hangs ends with SIGALRM
    execvp(argv[0], argv.data());
    _exit(127);
  }
  // The terminals are read after the child has ended: the texts are short
  // enough for their buffers.
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  Outcome outcome;
  outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  outcome.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  outcome.out = out.Collect();
  outcome.err = err.Collect();
  return outcome;
}

}  // namespace parcyl::testing
