// A replacement of the global operator new for test programs that see how
// a front end meets an exhausted heap: once armed, it counts the
// allocations and refuses every one from the given number on (counted
// from 0) with std::bad_alloc, as a heap that has run out keeps refusing.
//
//   parcyl::testing::FailAllocationsFrom(3);  // the 4th allocation fails
//
// Link failing_allocator.cpp into the program; nothing fails until armed.
#pragma once

#include <cstddef>

namespace parcyl::testing {

void FailAllocationsFrom(std::size_t first_failing);

// Allocations since arming, refused ones included.
std::size_t AllocationsSinceArmed();

}  // namespace parcyl::testing
