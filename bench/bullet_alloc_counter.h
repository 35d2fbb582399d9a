#pragma once
// Counts the allocations Bullet makes through its own allocator (btAlignedAlloc), which bypass
// operator new and so escape allocationCount(). Installed before main runs; linked into the
// benchmarks that step a physics world.
#include <cstddef>

namespace bench {
std::size_t bulletAllocationCount();
}
