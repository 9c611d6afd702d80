// What a name to be written stands for (whole_file.h's table): links are
// followed one by one, so that a link into /proc/self/fd or /dev/fd is seen
// for what it is, a descriptor the caller already holds.
//
//   ResolveWriteTarget("rib.svg")      {kReplace or kCreate, "rib.svg", ...}
//   ResolveWriteTarget("/dev/stdout")  {kDescriptor, descriptor 1}
//   ResolveWriteTarget("link.svg")     {kReplace, "real/rib.svg"} where link.svg → real/rib.svg
//   ResolveWriteTarget("/tmp")         WriteError "is a folder"
#pragma once

#include <sys/types.h>

#include <string>
#include <variant>

#include "parcyl/files/whole_file.h"

namespace parcyl::files::detail {

struct WriteTarget {
  enum class Kind {
    kCreate,      // nothing has the name yet
    kReplace,     // a regular file
    kStream,      // a character device, a FIFO or a socket: written through
    kDescriptor,  // an open descriptor of this process
  };
  Kind kind{};
  std::string name;     // the final name, every link followed
  int descriptor = -1;  // kDescriptor
  mode_t permissions = 0;  // kReplace: the old file's mode bits
};

// How many links in a row are followed before the name is refused (the
// kernel's own limit, ELOOP).
inline constexpr int kMaxLinks = 40;

std::variant<WriteTarget, WriteError> ResolveWriteTarget(const std::string& path);

}  // namespace parcyl::files::detail
