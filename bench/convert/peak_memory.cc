/*
 * Replaces the program's global operator new and delete with malloc and free, and while a
 * PeakMemory is alive adds each block's usable size to a running total on allocation, subtracts it
 * on release, and keeps the highest total seen. The constructor zeroes both counters before
 * switching watching on, and peak reads that highest total.
 */
#include "convert/peak_memory.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace pelvane_bench {
namespace {

std::atomic<bool> watching{false};
std::atomic<std::ptrdiff_t> held{0};
std::atomic<std::ptrdiff_t> highest{0};

void* Allocate(std::size_t size) {
  // A zero-byte request still gets a distinct non-null block; failure throws bad_alloc rather than
  // returning null.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  if (watching.load(std::memory_order_relaxed)) {
    // Counts malloc_usable_size, not `size`, so a small request adds the whole block malloc handed
    // out.
    const auto now = held.fetch_add(static_cast<std::ptrdiff_t>(malloc_usable_size(p))) +
                     static_cast<std::ptrdiff_t>(malloc_usable_size(p));
    if (now > highest.load()) highest.store(now);
  }
  return p;
}

void Release(void* p) {
  if (p == nullptr) return;
  if (watching.load(std::memory_order_relaxed)) {
    held.fetch_sub(static_cast<std::ptrdiff_t>(malloc_usable_size(p)));
  }
  std::free(p);
}

}  // namespace

PeakMemory::PeakMemory() {
  held.store(0);
  highest.store(0);
  watching.store(true);
}

PeakMemory::~PeakMemory() { watching.store(false); }

std::size_t PeakMemory::peak() const { return static_cast<std::size_t>(highest.load()); }

}  // namespace pelvane_bench

void* operator new(std::size_t size) { return pelvane_bench::Allocate(size); }
void* operator new[](std::size_t size) { return pelvane_bench::Allocate(size); }
void operator delete(void* p) noexcept { pelvane_bench::Release(p); }
void operator delete[](void* p) noexcept { pelvane_bench::Release(p); }
void operator delete(void* p, std::size_t) noexcept { pelvane_bench::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { pelvane_bench::Release(p); }
