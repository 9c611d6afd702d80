// parcyl-calc when the heap runs out at any point of a run: it ends with
// "parcyl-calc: out of memory" and status 1, or completes as usual, and
// never with std::terminate or another signal.
#include <gtest/gtest.h>

#include <string>

#include "support/emulator.h"
#include "support/golden.h"
#include "support/run_program.h"

namespace {

using parcyl::testing::Outcome;
using parcyl::testing::RunOptions;

constexpr char kOutOfMemory[] = "parcyl-calc: out of memory\n";

Outcome RunFailingFrom(std::size_t first_failing, const std::vector<std::string>& arguments) {
  return parcyl::testing::RunProgram(
      PARCYL_CALC_OUT_OF_MEMORY_PATH, arguments,
      RunOptions().Set("PARCYL_FIRST_FAILING_ALLOCATION=" + std::to_string(first_failing)));
}

// Every allocation of the run, one after another, is the first to fail;
// the sweep ends at the first run that allocates less than it may. Under
// an emulator, where each run takes some 30 times longer, every
// kEmulatedStride-th allocation fails first: the native build sweeps them
// all, and the code that frees is the same on both processors.
constexpr std::size_t kEmulatedStride = 4;

TEST(ParcylCalcOutOfMemory, EveryAllocationOfARunMayFail) {
  const std::size_t stride = parcyl::test::UnderEmulator() ? kEmulatedStride : 1;
  const struct {
    std::vector<std::string> arguments;
    std::size_t min_failures;  // runs that must meet the exhausted heap
  } cases[] = {
      {{"1000", "2000", "1296"}, 5},
      {{"--trace", "--", "-1000", "2000", "1296"}, 5},
      {{"abc", "2000", "1296"}, 1},
      {{"--help"}, 1},
  };
  for (const auto& c : cases) {
    const Outcome complete = parcyl::testing::RunProgram(PARCYL_CALC_PATH, c.arguments);
    std::size_t failures = 0;
    for (std::size_t n = 0; n < 5000; n += stride) {
      const Outcome o = RunFailingFrom(n, c.arguments);
      ASSERT_EQ(o.signal, 0) << c.arguments[0] << " failing from allocation " << n << ": " << o.err;
      if (o.err.ends_with(kOutOfMemory)) {
        EXPECT_EQ(o.status, 1) << n;
        // What was written before the failure is a beginning of the run's output.
        EXPECT_EQ(complete.out.substr(0, o.out.size()), o.out) << n;
        ++failures;
        continue;
      }
      EXPECT_EQ(o.status, complete.status) << n;
      EXPECT_EQ(o.out, complete.out) << n;
      EXPECT_EQ(o.err, complete.err) << n;
      break;
    }
    EXPECT_GE(failures * stride, c.min_failures) << c.arguments[0];
  }
}

}  // namespace
