// A replacement of the global operator new for test programs that see how
// a front end meets an exhausted heap: once armed, it counts the
// allocations and refuses `count` of them from the given number on
// (counted from 0) with std::bad_alloc: all of them, as a heap that has
// run out keeps refusing, or one, as when a single large request fails.
//
//   parcyl::testing::FailAllocations(3);     // the 4th and every later one fail
//   parcyl::testing::FailAllocations(3, 1);  // only the 4th fails
//
// PARCYL_FIRST_FAILING_ALLOCATION and PARCYL_FAILING_ALLOCATIONS arm it
// from the environment: ArmFromEnvironment(); PARCYL_FAIL_OUTSIDE_QT_ONLY
// (set to anything) is FailOutsideQtOnly(true).
//
// Qt's widget code is not exception-safe: a std::bad_alloc thrown inside
// it leaves its objects half-changed, and their destructors may crash.
// FailOutsideQtOnly(true) counts and refuses only the allocations with no
// frame of a Qt library on the stack, whose failure unwinds through this
// project's code and the standard library alone.
//
// Link failing_allocator.cpp into the program; nothing fails until armed.
#pragma once

#include <cstddef>

namespace parcyl::testing {

void FailAllocations(std::size_t first_failing, std::size_t count = static_cast<std::size_t>(-1));

// Arms as the variables say; nothing when the first is not set.
void ArmFromEnvironment();

void FailOutsideQtOnly(bool only);

// Allocations since arming, refused ones included.
std::size_t AllocationsSinceArmed();

// The allocations of a test's own scaffolding, neither counted nor refused
// while an object of this lives.
class UncountedAllocations {
 public:
  UncountedAllocations();
  ~UncountedAllocations();
  UncountedAllocations(const UncountedAllocations&) = delete;
  UncountedAllocations& operator=(const UncountedAllocations&) = delete;

 private:
  bool was_armed_;
};

// Counts one allocation: whether it is to be refused.
bool RefuseThisAllocation();

}  // namespace parcyl::testing
