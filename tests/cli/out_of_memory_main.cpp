// parcyl-calc on a heap that runs out: its main(), built under another
// name, runs after every allocation from PARCYL_FIRST_FAILING_ALLOCATION on
// has been armed to fail.
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "support/failing_allocator.h"

int parcyl_calc_main(int argc, char** argv);

int main(int argc, char** argv) {
  if (const char* first = std::getenv("PARCYL_FIRST_FAILING_ALLOCATION")) {
    std::size_t n = 0;
    std::from_chars(first, first + std::strlen(first), n);
    parcyl::testing::FailAllocationsFrom(n);
  }
  return parcyl_calc_main(argc, argv);
}
