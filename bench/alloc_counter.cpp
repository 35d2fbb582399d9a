/*
 * Replaces the global operator new and delete with malloc and free, adding one to a shared atomic
 * per new; callers subtract two readings.
 */
#include "alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_allocs{0};
}

namespace bench {
std::size_t allocationCount() {
  return g_allocs.load(std::memory_order_relaxed);
}
}  // namespace bench

void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would end in the throw below, so a zero-size request asks for
  // one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
