#include "allocation_counter.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace parcyl::bench {
namespace {

// The benchmarks run on one thread. A load and a store, not an atomic
// increment: a locked add on every allocation would weigh on the very runs
// being timed, and the tally only has to be exact for a single thread.
std::atomic<std::size_t> g_count{0};
std::atomic<std::size_t> g_bytes{0};
// The bytes held (glibc's usable size of each block), the most held since
// StartPeak(), and what was held then.
std::atomic<std::size_t> g_held{0};
std::atomic<std::size_t> g_peak{0};
std::atomic<std::size_t> g_held_at_start{0};

void Held(void* p) {
  const std::size_t held = g_held.load(std::memory_order_relaxed) + malloc_usable_size(p);
  g_held.store(held, std::memory_order_relaxed);
  if (held > g_peak.load(std::memory_order_relaxed)) g_peak.store(held, std::memory_order_relaxed);
}

void Release(void* p) {
  if (p != nullptr) g_held.store(g_held.load(std::memory_order_relaxed) - malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}

void Tally(std::size_t size) {
  g_count.store(g_count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  g_bytes.store(g_bytes.load(std::memory_order_relaxed) + size, std::memory_order_relaxed);
}

void* Allocate(std::size_t size) {
  Tally(size);
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    Held(p);
    return p;
  }
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Tally(size);
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
    Held(p);
    return p;
  }
  throw std::bad_alloc();
}

}  // namespace

AllocationTally Allocations() {
  return {g_count.load(std::memory_order_relaxed), g_bytes.load(std::memory_order_relaxed)};
}

void StartPeak() {
  const std::size_t held = g_held.load(std::memory_order_relaxed);
  g_held_at_start.store(held, std::memory_order_relaxed);
  g_peak.store(held, std::memory_order_relaxed);
}

std::size_t PeakBytes() {
  return g_peak.load(std::memory_order_relaxed) - g_held_at_start.load(std::memory_order_relaxed);
}

}  // namespace parcyl::bench

// Arrays and nothrow forms go through these in libstdc++; the sized deletes
// are given too, as the compiler calls them directly.
void* operator new(std::size_t size) { return parcyl::bench::Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return parcyl::bench::AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept { parcyl::bench::Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { parcyl::bench::Release(p); }
void operator delete(void* p, std::size_t) noexcept { parcyl::bench::Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { parcyl::bench::Release(p); }
