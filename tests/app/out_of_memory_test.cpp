// The window program when the heap refuses an allocation of this
// project's code at any point of its start-up, up to its event loop: it
// ends with "parcyl: out of memory" and status 1 when the error could not
// be shown in a window, and with status 0 when the window showed it in its
// error dialog, never with std::terminate or another signal.
//
// Only allocations with no Qt frame on the stack are refused (see
// failing_allocator.h): Qt's widget code is not exception-safe, and a
// failure inside it cannot be survived by any catch of ours.
#include <gtest/gtest.h>

#include <string>

#include "support/emulator.h"
#include "support/run_program.h"

namespace {

using parcyl::testing::Outcome;
using parcyl::testing::RunOptions;

constexpr char kOutOfMemory[] = "parcyl: out of memory\n";
constexpr std::size_t kAll = static_cast<std::size_t>(-1);

Outcome RunRefusing(std::size_t first, std::size_t count) {
  return parcyl::testing::RunProgram(PARCYL_OUT_OF_MEMORY_PATH, {},
                                     RunOptions()
                                         .Set("QT_QPA_PLATFORM=offscreen")
                                         .Set("PARCYL_FAIL_OUTSIDE_QT_ONLY=1")
                                         .Set("PARCYL_FIRST_FAILING_ALLOCATION=" + std::to_string(first))
                                         .Set("PARCYL_FAILING_ALLOCATIONS=" + std::to_string(count)));
}

std::size_t AllocationsBeforeTheEventLoop() {
  const std::string kTold = "allocations before the event loop: ";
  const Outcome o = RunRefusing(kAll, 0);
  const std::size_t at = o.err.find(kTold);
  return at == std::string::npos ? 0 : std::stoul(o.err.substr(at + kTold.size()));
}

struct Tally {
  int printed = 0;  // status 1 with the message
  int shown = 0;    // status 0
};

// Under an emulator, where each start takes some 30 times longer, every
// kEmulatedStride-th allocation is refused first: the native build sweeps
// them all, and the code that frees is the same on both processors.
constexpr std::size_t kEmulatedStride = 4;

TEST(WindowOutOfMemory, EveryAllocationOfTheStartUpMayFail) {
  const std::size_t stride = parcyl::test::UnderEmulator() ? kEmulatedStride : 1;
  const std::size_t start_up = AllocationsBeforeTheEventLoop();
  ASSERT_GT(start_up, 10u);
  // One refused allocation, as when a single large request fails, and a
  // heap that refuses every allocation from then on.
  for (const std::size_t count : {std::size_t{1}, kAll}) {
    Tally tally;
    for (std::size_t first = 0; first < start_up; first += stride) {
      const Outcome o = RunRefusing(first, count);
      EXPECT_EQ(o.signal, 0) << "refused from allocation " << first << ": " << o.err;
      if (o.status == 1) {
        EXPECT_TRUE(o.err.ends_with(kOutOfMemory)) << first << ": " << o.err;
        ++tally.printed;
      } else {
        EXPECT_EQ(o.status, 0) << first << ": " << o.err;
        ++tally.shown;
      }
    }
    EXPECT_GT(tally.printed, 0) << count;
    if (count == 1) {
      EXPECT_GT(tally.shown, 0);
    }
  }
}

}  // namespace
