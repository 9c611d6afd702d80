#include "support/failing_allocator.h"

#include <cstdlib>
#include <new>

namespace parcyl::testing {
namespace {

bool armed = false;
std::size_t first_failing_allocation = 0;
std::size_t allocations = 0;

}  // namespace

void FailAllocationsFrom(std::size_t first_failing) {
  first_failing_allocation = first_failing;
  allocations = 0;
  armed = true;
}

std::size_t AllocationsSinceArmed() { return allocations; }

}  // namespace parcyl::testing

// The array and nothrow forms of the standard library go through this one.
void* operator new(std::size_t size) {
  using namespace parcyl::testing;
  if (armed && allocations++ >= first_failing_allocation) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
