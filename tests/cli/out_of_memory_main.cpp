// parcyl-calc on a heap that runs out: its main(), built under another
// name, runs with the failing allocator armed from the environment.
#include "support/failing_allocator.h"

int parcyl_calc_main(int argc, char** argv);

int main(int argc, char** argv) {
  parcyl::testing::ArmFromEnvironment();
  return parcyl_calc_main(argc, argv);
}
