// Every unaligned form of operator new and delete is replaced, so that each allocation pairs
// with its release; the aligned forms stay the library's, and pair among themselves.
#include "failing_allocations.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_failFrom{SIZE_MAX};
std::atomic<std::size_t> g_refused{0};

void* allocate(std::size_t n) {
  if (n >= g_failFrom.load(std::memory_order_relaxed)) {
    g_refused.fetch_add(1, std::memory_order_relaxed);
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace garage_testing {

FailingAllocations::FailingAllocations(std::size_t atLeast) {
  g_failFrom.store(atLeast, std::memory_order_relaxed);
}

FailingAllocations::~FailingAllocations() {
  g_failFrom.store(SIZE_MAX, std::memory_order_relaxed);
}

std::size_t FailingAllocations::refused() {
  return g_refused.load(std::memory_order_relaxed);
}

}  // namespace garage_testing

void* operator new(std::size_t n) {
  return allocate(n);
}
void* operator new[](std::size_t n) {
  return allocate(n);
}
// The forms that do not throw too: the library's own (temporary buffers) must pair with ours.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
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
