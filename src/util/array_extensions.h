#pragma once
// Helpers over arrays: anything contiguous (a vector, an array, a span).
#include <cstddef>
#include <iterator>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/random.h"

namespace array_detail {
template <class X>
struct IsComponentHandle : std::false_type {};
template <class T>
struct IsComponentHandle<T*> : std::is_base_of<eng::Component, T> {};
template <class T>
struct IsComponentHandle<eng::Ref<T>> : std::is_base_of<eng::Component, T> {};
}  // namespace array_detail

struct ArrayExtensions {
  // How many elements the predicate holds for.
  template <class C, class Pred>
  static int Count(const C& array, Pred countPredicate) {
    int n = 0;
    for (const auto& x : array)
      if (countPredicate(x)) ++n;
    return n;
  }

  // The action on each element, first to last.
  template <class C, class Fn>
  static void ForEach(C& array, Fn action) {
    for (auto& x : array) action(x);
  }
  // The same over an array of components (pointers or references); a missing one is passed on
  // as it is.
  template <class C, class Fn>
  static void ForEachComponent(C& array, Fn callback) {
    static_assert(
        array_detail::IsComponentHandle<std::remove_cvref_t<decltype(*std::begin(array))>>::value,
        "ForEachComponent runs over components");
    for (auto& x : array) callback(x);
  }

  // The element at floor(r x length) for a uniform r in [0, 1), drawn from the engine's random
  // source; null for an empty array.
  template <class C>
  static auto random(C& array) -> decltype(std::data(array)) {
    const std::size_t n = std::size(array);
    if (n == 0) return nullptr;
    return std::data(array) + eng::random().range(0, static_cast<int>(n));
  }
};
