#include "bullet_alloc_counter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<std::size_t> g_bulletAllocs{0};

void* countedAlloc(size_t n) {
  g_bulletAllocs.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n);
}

void countedFree(void* p) {
  std::free(p);
}

// Before any world exists, so every block Bullet frees went through the same pair.
const bool g_installed = [] {
  btAlignedAllocSetCustom(countedAlloc, countedFree);
  return true;
}();

}  // namespace

namespace bench {
std::size_t bulletAllocationCount() {
  (void)g_installed;
  return g_bulletAllocs.load(std::memory_order_relaxed);
}
}  // namespace bench
