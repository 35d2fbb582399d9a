#pragma once
// Random picks from lists, drawn from the engine's random source so runs repeat.
//
// RandomItem and RemoveRandom report an empty list to their caller by throwing std::out_of_range
// with "Cannot select a random item from an empty list" or "Cannot remove a random item from an
// empty list"; the list is left as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/random.h"

struct ShuffleListExtensions {
  // Fisher-Yates from the end, with a fresh generator seeded from the engine's source: for n from
  // the count down to 2, swap the element at a uniform k in [0, n) with the one at n - 1.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    std::mt19937_64 gen(freshSeed());
    for (std::size_t n = list.size(); n > 1; --n) {
      const auto k = static_cast<std::size_t>(eng::uniformBelow(gen, n));
      std::iter_swap(list.begin() + static_cast<std::ptrdiff_t>(k),
                     list.begin() + static_cast<std::ptrdiff_t>(n - 1));
    }
  }

  // A uniformly chosen element.
  template <class T>
  static T RandomItem(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range(kEmptySelect);
    return list[randomIndex(list.size())];
  }

  // Removes a uniformly chosen element and returns it.
  template <class T>
  static T RemoveRandom(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range(kEmptyRemove);
    const std::size_t i = randomIndex(list.size());
    T item = std::move(list[i]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return item;
  }

  static constexpr const char* kEmptySelect = "Cannot select a random item from an empty list";
  static constexpr const char* kEmptyRemove = "Cannot remove a random item from an empty list";

 private:
  static std::uint64_t freshSeed();
  static std::size_t randomIndex(std::size_t n);
};
