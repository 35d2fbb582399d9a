#pragma once
// Running out of memory on demand: while a FailingAllocations lives, every allocation through
// operator new of at least the given size throws std::bad_alloc, as on a phone whose memory is
// exhausted. The garage tests' operator new is replaced for this (failing_allocations.cpp);
// outside such a scope it allocates as usual.
#include <cstddef>

namespace garage_testing {

class FailingAllocations {
 public:
  explicit FailingAllocations(std::size_t atLeast);
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;
  // How many allocations were refused so far.
  static std::size_t refused();
};

}  // namespace garage_testing
