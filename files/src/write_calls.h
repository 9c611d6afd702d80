// The system calls of the writer, each behind its step of the fault seam:
// a call whose step has a fault pending fails with that errno instead of
// being made.
#pragma once

#include <cerrno>

#include "parcyl/files/whole_file.h"

namespace parcyl::files::detail {

// The errno of the fault pending for this call of `step`, or 0.
int TakeFault(WriteStep step);

// Makes `call` (returning -1 and setting errno on failure), unless a fault
// is pending for `step`.
template <typename Call>
auto Checked(WriteStep step, Call call) -> decltype(call()) {
  if (const int injected = TakeFault(step); injected != 0) {
    errno = injected;
    return -1;
  }
  return call();
}

}  // namespace parcyl::files::detail
