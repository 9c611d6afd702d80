/*
 * Replaces the global operator new so that, once armed, it counts allocations and throws
 * std::bad_alloc for a window of them. RefuseThisAllocation makes that choice from the file's
 * shared state, which the arming functions and UncountedAllocations set.
 */
#include "support/failing_allocator.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>

namespace parcyl::testing {
namespace {

bool armed = false;
bool outside_qt_only = false;
std::size_t first_failing_allocation = 0;
std::size_t failing_allocations = 0;
std::size_t allocations = 0;

bool ReadCount(const char* name, std::size_t& count) {
  const char* text = std::getenv(name);
  if (text == nullptr) return false;
  // Text that is not a number leaves the count as it was, so a bad first value stays 0 and every
  // allocation fails.
  std::from_chars(text, text + std::strlen(text), count);
  return true;
}

// Whether a frame of the calling stack lies in one of Qt's libraries.
// backtrace() and dladdr() allocate nothing through operator new.
bool QtOnTheStack() {
  constexpr int kDepth = 128;
  void* frames[kDepth];
  const int depth = backtrace(frames, kDepth);
  for (int i = 0; i < depth; ++i) {
    Dl_info info{};
    if (dladdr(frames[i], &info) != 0 && info.dli_fname != nullptr && std::strstr(info.dli_fname, "libQt6") != nullptr) {
      return true;
    }
  }
  return false;
}

}  // namespace

void FailAllocations(std::size_t first_failing, std::size_t count) {
  first_failing_allocation = first_failing;
  failing_allocations = count;
  allocations = 0;
  armed = true;
}

void ArmFromEnvironment() {
  std::size_t first = 0;
  // The largest size_t: every allocation from the first failing one on is refused.
  std::size_t count = static_cast<std::size_t>(-1);
  if (!ReadCount("PARCYL_FIRST_FAILING_ALLOCATION", first)) return;
  ReadCount("PARCYL_FAILING_ALLOCATIONS", count);
  FailAllocations(first, count);
  outside_qt_only = std::getenv("PARCYL_FAIL_OUTSIDE_QT_ONLY") != nullptr;
}

void FailOutsideQtOnly(bool only) { outside_qt_only = only; }

UncountedAllocations::UncountedAllocations() : was_armed_(armed) { armed = false; }
UncountedAllocations::~UncountedAllocations() { armed = was_armed_; }

bool RefuseThisAllocation() {
  if (!armed) return false;
  // Checked before counting, so Qt's allocations neither move the count nor fail.
  if (outside_qt_only && QtOnTheStack()) return false;
  const std::size_t n = allocations++;
  // Written as a difference so that a count of size_t(-1) cannot overflow; with FailAllocations(3,
  // 1), n = 3 is refused and n = 4 is not.
  return n >= first_failing_allocation && n - first_failing_allocation < failing_allocations;
}

std::size_t AllocationsSinceArmed() { return allocations; }

}  // namespace parcyl::testing

// The array and nothrow forms of the standard library go through this one.
void* operator new(std::size_t size) {
  if (parcyl::testing::RefuseThisAllocation()) throw std::bad_alloc();
  // A zero-size request still gets a distinct non-null block.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

// Both forms free what malloc returned above.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
