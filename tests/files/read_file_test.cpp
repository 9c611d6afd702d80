// Reading a whole file or standard input: every kind of source the system
// offers, each with what it gives or the system's reason.
#include "parcyl/files/read_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

namespace parcyl::files {
namespace {

class ReadFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/parcyl-read-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::string folder_;
};

std::string Reason(int error) { return std::generic_category().message(error); }

TEST_F(ReadFileTest, ReadsEveryByteUpToTheLimitAndRefusesOneMore) {
  const std::string bytes = std::string("a,b\r\n\0\xFF\xEF\xBB\xBF", 9) + std::string(100000, 'x');
  const std::string path = Write("data", bytes);
  const struct {
    std::size_t limit;
    bool read;
  } cases[] = {{bytes.size(), true}, {bytes.size() + 1, true}, {bytes.size() - 1, false}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    const auto read = ReadWholeFile(path, c.limit);
    if (c.read) {
      ASSERT_TRUE(std::holds_alternative<std::string>(read));
      EXPECT_EQ(std::get<std::string>(read), bytes);
    } else {
      ASSERT_TRUE(std::holds_alternative<ReadFailure>(read));
      EXPECT_TRUE(std::get<ReadFailure>(read).too_large);
    }
  }
  EXPECT_EQ(std::get<std::string>(ReadWholeFile(Write("empty", ""), 10)), "");
}

TEST_F(ReadFileTest, GivesTheSystemsReason) {
  const std::string unreadable = Write("unreadable", "1,2\n");
  ASSERT_EQ(chmod(unreadable.c_str(), 0), 0);
  const bool root = geteuid() == 0;  // root reads it anyway
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {folder_ + "/missing.csv", Reason(ENOENT)},
      {folder_, Reason(EISDIR)},
      {"/proc/self/mem", Reason(EIO)},  // offset 0 is never mapped
      {folder_ + "/missing/points.csv", Reason(ENOENT)},
      {unreadable, root ? std::string() : Reason(EACCES)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.reason.empty()) continue;
    const auto read = ReadWholeFile(c.path, 1000);
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(read));
    EXPECT_FALSE(std::get<ReadFailure>(read).too_large);
    EXPECT_EQ(std::get<ReadFailure>(read).reason, c.reason);
  }
  EXPECT_EQ(Reason(EISDIR), "Is a directory");
}

// /dev/zero never ends: the limit stops it, not the memory.
TEST_F(ReadFileTest, AnEndlessDeviceStopsAtTheLimit) {
  const auto read = ReadWholeFile("/dev/zero", 1 << 20);
  ASSERT_TRUE(std::holds_alternative<ReadFailure>(read));
  EXPECT_TRUE(std::get<ReadFailure>(read).too_large);
}

TEST_F(ReadFileTest, ReadsAFifoUntilItsWriterCloses) {
  const std::string path = folder_ + "/fifo";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  std::string expected;
  for (int i = 0; i < 20000; ++i) expected += std::to_string(i) + ",1\n";  // more than a pipe holds
  std::thread writer([&] {
    const int fd = open(path.c_str(), O_WRONLY);
    for (std::size_t done = 0; fd >= 0 && done < expected.size();) {
      const ssize_t n = write(fd, expected.data() + done, std::min<std::size_t>(4096, expected.size() - done));
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(fd);
  });
  const auto read = ReadWholeFile(path, 1 << 20);
  writer.join();
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), expected);
}

// A signal that interrupts the read (a handler without SA_RESTART, so that
// read() fails with EINTR) is not a failure: the read goes on.
std::atomic<int> g_interruptions{0};
void CountInterruption(int) { g_interruptions.fetch_add(1); }

TEST_F(ReadFileTest, ASignalDuringTheReadIsNoFailure) {
  const std::string path = folder_ + "/fifo";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  struct sigaction action {}, previous {};
  action.sa_handler = CountInterruption;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  // Should the read give up, the writer's write fails instead of killing the test.
  const auto previous_pipe = signal(SIGPIPE, SIG_IGN);
  const pthread_t reader = pthread_self();
  std::thread writer([&] {
    const int fd = open(path.c_str(), O_WRONLY);
    // The reader is blocked in read() by now, waiting for the first byte.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pthread_kill(reader, SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (fd >= 0 && write(fd, "1,2\n", 4) != 4) ADD_FAILURE() << "the reader left before the data came";
    close(fd);
  });
  const auto read = ReadWholeFile(path, 100);
  writer.join();
  sigaction(SIGUSR1, &previous, nullptr);
  signal(SIGPIPE, previous_pipe);
  EXPECT_EQ(g_interruptions.load(), 1);
  ASSERT_TRUE(std::holds_alternative<std::string>(read)) << std::get<ReadFailure>(read).reason;
  EXPECT_EQ(std::get<std::string>(read), "1,2\n");
}

// Standard input from a pipe, and closed: descriptor 0 is swapped for the
// test and put back.
TEST_F(ReadFileTest, StandardInputFromAPipeAndClosed) {
  const int saved = dup(STDIN_FILENO);
  ASSERT_GE(saved, 0);
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  ASSERT_EQ(write(pipe_ends[1], "0;1,5\n", 6), 6);
  close(pipe_ends[1]);
  dup2(pipe_ends[0], STDIN_FILENO);
  close(pipe_ends[0]);
  const auto piped = ReadStandardInput(100);

  close(STDIN_FILENO);
  const auto closed = ReadStandardInput(100);
  dup2(saved, STDIN_FILENO);
  close(saved);

  ASSERT_TRUE(std::holds_alternative<std::string>(piped));
  EXPECT_EQ(std::get<std::string>(piped), "0;1,5\n");
  ASSERT_TRUE(std::holds_alternative<ReadFailure>(closed));
  EXPECT_EQ(std::get<ReadFailure>(closed).reason, Reason(EBADF));
}

}  // namespace
}  // namespace parcyl::files
