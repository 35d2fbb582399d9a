#pragma once
// Small helpers for the engine's ordered lists.
#include <algorithm>
#include <vector>

namespace eng {

// Removes one occurrence of `x`, searching from the back: lists are torn down last first (scene
// unloads, children of a destroyed parent), which makes each removal O(1) instead of O(n).
template <class T>
void eraseOne(std::vector<T>& v, const T& x) {
  auto it = std::find(v.rbegin(), v.rend(), x);
  if (it != v.rend()) v.erase(std::next(it).base());
}

}  // namespace eng
