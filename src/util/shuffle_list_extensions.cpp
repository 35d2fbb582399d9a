#include "util/shuffle_list_extensions.h"

#include <limits>

std::uint64_t ShuffleListExtensions::freshSeed() {
  constexpr int kTop = std::numeric_limits<int>::max();
  const auto hi = static_cast<std::uint64_t>(eng::random().range(0, kTop));
  const auto lo = static_cast<std::uint64_t>(eng::random().range(0, kTop));
  return (hi << 32) ^ lo;
}

std::size_t ShuffleListExtensions::randomIndex(std::size_t n) {
  // Lists of more than two thousand million items are not a game's; the draw covers an int.
  const int top = n > static_cast<std::size_t>(std::numeric_limits<int>::max())
                      ? std::numeric_limits<int>::max()
                      : static_cast<int>(n);
  return static_cast<std::size_t>(eng::random().range(0, top));
}
