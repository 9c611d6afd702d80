// Reading a whole file, or standard input, into memory: at most `limit`
// bytes, never more, and every failure with the system's reason.
//
//   const auto read = ReadWholeFile("points.csv", 64 << 20);
//   if (const auto* text = std::get_if<std::string>(&read)) {
//     ...                                   // every byte of the file
//   } else if (std::get<ReadFailure>(read).too_large) {
//     ...                                   // more than `limit` bytes
//   } else {
//     std::get<ReadFailure>(read).reason;   // "No such file or directory"
//   }
//
// The reader asks for limit + 1 bytes, so a file of exactly `limit` bytes
// is read and one byte more is refused, without reading the rest: /dev/zero
// costs `limit` bytes of memory, not all of it. A read interrupted by a
// signal (EINTR) is retried. What the system refuses is given in its own
// words (strerror): a directory is "Is a directory", /proc/self/mem at
// offset 0 is "Input/output error", a closed standard input is "Bad file
// descriptor". A FIFO is read until its writer closes it.
#pragma once

#include <cstddef>
#include <string>
#include <variant>

namespace parcyl::files {

struct ReadFailure {
  bool too_large = false;  // more than the limit: `reason` is empty
  std::string reason;      // the system's words for errno, when not too_large
};

std::variant<std::string, ReadFailure> ReadWholeFile(const std::string& path, std::size_t limit);

// The same for file descriptor 0, which is left open.
std::variant<std::string, ReadFailure> ReadStandardInput(std::size_t limit);

}  // namespace parcyl::files
