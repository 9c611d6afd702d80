// The window program when allocations are refused at points along its
// start-up: it ends with "parcyl: out of memory" and status 1 when the
// window could not come up, and with status 0 when it came up (the error
// dialog, if any, was shown in it), never with std::terminate or another
// signal.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"

namespace {

using parcyl::testing::Outcome;
using parcyl::testing::RunOptions;

constexpr char kOutOfMemory[] = "parcyl: out of memory\n";

struct Tally {
  int before_window = 0;  // status 1 with the message
  int in_window = 0;      // status 0
};

Tally RunFailing(std::size_t count) {
  Tally tally;
  // Allocation numbers spread over the start-up, denser at its beginning.
  for (std::size_t first = 0; first < 200000; first = first * 3 / 2 + 1) {
    const Outcome o = parcyl::testing::RunProgram(
        PARCYL_OUT_OF_MEMORY_PATH, {},
        RunOptions()
            .Set("QT_QPA_PLATFORM=offscreen")
            .Set("PARCYL_FIRST_FAILING_ALLOCATION=" + std::to_string(first))
            .Set("PARCYL_FAILING_ALLOCATIONS=" + std::to_string(count)));
    EXPECT_EQ(o.signal, 0) << "refused from allocation " << first << ": " << o.err;
    if (o.status == 1) {
      EXPECT_TRUE(o.err.ends_with(kOutOfMemory)) << first << ": " << o.err;
      ++tally.before_window;
    } else {
      EXPECT_EQ(o.status, 0) << first << ": " << o.err;
      ++tally.in_window;
    }
  }
  return tally;
}

TEST(WindowOutOfMemory, OneRefusedAllocationAnywhereInTheStartUp) {
  const Tally tally = RunFailing(1);
  EXPECT_GT(tally.before_window, 0);
  EXPECT_GT(tally.in_window, 0);
}

}  // namespace
