#include "parcyl/files/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace parcyl::files {
namespace {

ReadFailure SystemFailure(int error) { return {false, std::generic_category().message(error)}; }

// Reads `fd` to its end or to limit + 1 bytes, whichever comes first.
std::variant<std::string, ReadFailure> ReadDescriptor(int fd, std::size_t limit) {
  std::string text;
  struct stat status {};
  if (::fstat(fd, &status) != 0) return SystemFailure(errno);
  // A regular file says its size: one allocation of the right size (a
  // file that grows meanwhile still stops at the limit).
  if (S_ISREG(status.st_mode) && status.st_size > 0) {
    text.reserve(std::min(static_cast<std::size_t>(status.st_size), limit) + 1);
  }
  constexpr std::size_t kChunk = 64 * 1024;
  std::size_t used = 0;
  for (;;) {
    if (used == limit + 1) return ReadFailure{true, {}};
    if (used == text.size()) {
      // Into the room reserved, else twice the text so far.
      const std::size_t room = text.capacity() > used ? text.capacity() - used : std::max(kChunk, used);
      text.resize(used + std::min(room, limit + 1 - used));
    }
    const ssize_t got = ::read(fd, text.data() + used, text.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      return SystemFailure(errno);
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  text.resize(used);
  return text;
}

}  // namespace

std::variant<std::string, ReadFailure> ReadWholeFile(const std::string& path, std::size_t limit) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return SystemFailure(errno);
  auto read = ReadDescriptor(fd, limit);
  ::close(fd);
  return read;
}

std::variant<std::string, ReadFailure> ReadStandardInput(std::size_t limit) {
  return ReadDescriptor(STDIN_FILENO, limit);
}

}  // namespace parcyl::files
