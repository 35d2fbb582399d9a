#pragma once
// Counts heap allocations made through operator new, so a benchmark can report how many a
// steady-state frame makes. Linked into the benchmark executables only.
#include <atomic>
#include <cstddef>

namespace bench {
std::size_t allocationCount();
}
