/*
 * Keeps a mutex-guarded list of pending faults, each tied to a write step. FailWriteStep adds one
 * and ClearWriteFaults drops them all. TakeFault, called through Checked before each guarded
 * system call, counts down every fault of that step and fails the call on which a count reaches
 * zero.
 */
#include "parcyl/files/write_faults.h"

#include <mutex>
#include <vector>

#include "write_calls.h"

namespace parcyl::files {
namespace {

struct Fault {
  WriteStep step;
  int error_number;
  int calls_left;  // this step's calls until the one that fails
};

std::mutex g_mutex;
std::vector<Fault> g_faults;

}  // namespace

void FailWriteStep(WriteStep step, int error_number, int occurrence) {
  const std::lock_guard lock(g_mutex);
  g_faults.push_back({step, error_number, occurrence});
}

void ClearWriteFaults() {
  const std::lock_guard lock(g_mutex);
  g_faults.clear();
}

namespace detail {

int TakeFault(WriteStep step) {
  const std::lock_guard lock(g_mutex);
  int error_number = 0;
  for (auto it = g_faults.begin(); it != g_faults.end();) {
    // An occurrence of 2 passes the first call and fails the second. When several faults of the
    // step fall due on one call, all are removed and the earliest added gives the errno.
    if (it->step == step && --it->calls_left == 0) {
      if (error_number == 0) error_number = it->error_number;
      it = g_faults.erase(it);
    } else {
      ++it;
    }
  }
  return error_number;
}

}  // namespace detail
}  // namespace parcyl::files
