#pragma once
// The one random source of the game. Seedable, so tests and scenarios replay exactly.
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 12345) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  // Integer in [minInclusive, maxExclusive); min when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  float value() { return range(0.0f, 1.0f); }  // [0, 1]

 private:
  std::mt19937_64 gen_;
};

// The engine's shared random source (re-seeded by each engine and by tests).
Random& random();

}  // namespace eng
