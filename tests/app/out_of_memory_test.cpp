// The window program when an allocation is refused at a point of its
// start-up, up to its event loop: it ends with "parcyl: out of memory" and
// status 1 when the window could not come up, and with status 0 when it
// came up (the error dialog, if any, was shown in it), never with
// std::terminate or another signal. Inside the event loop, Qt's own
// allocations throw through Qt's frames, which Qt does not survive; the
// sweep stops where the loop begins.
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

Outcome Run(std::size_t first, std::size_t count) {
  return parcyl::testing::RunProgram(PARCYL_OUT_OF_MEMORY_PATH, {},
                                     RunOptions()
                                         .Set("QT_QPA_PLATFORM=offscreen")
                                         .Set("PARCYL_FIRST_FAILING_ALLOCATION=" + std::to_string(first))
                                         .Set("PARCYL_FAILING_ALLOCATIONS=" + std::to_string(count)));
}

std::size_t AllocationsBeforeTheEventLoop() {
  const std::string kTold = "allocations before the event loop: ";
  const Outcome o = Run(static_cast<std::size_t>(-1), 0);
  const std::size_t at = o.err.find(kTold);
  return at == std::string::npos ? 0 : std::stoul(o.err.substr(at + kTold.size()));
}

Tally RunFailing(std::size_t count) {
  const std::size_t start_up = AllocationsBeforeTheEventLoop();
  EXPECT_GT(start_up, 100u);
  Tally tally;
  // Allocation numbers spread over the start-up, denser at its beginning.
  for (std::size_t first = 0; first < start_up; first = first * 5 / 4 + 1) {
    const Outcome o = Run(first, count);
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
