#pragma once
// Small helpers for the engine's ordered lists.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

// Removes one occurrence of `x`, searching from the back: lists are torn down last first (scene
// unloads, children of a destroyed parent), which makes each removal O(1) instead of O(n).
template <class T>
void eraseOne(std::vector<T>& v, const T& x) {
  auto it = std::find(v.rbegin(), v.rend(), x);
  if (it != v.rend()) v.erase(std::next(it).base());
}

// A copy of a list to walk while the hooks it calls may change the original (add components,
// re-parent children), without an allocation each time: the copies live in buffers kept for
// each depth of nesting (activation walks a tree, one depth per level) and reused. Main thread
// only, as the engine is.
template <class T>
class ScratchCopy {
 public:
  explicit ScratchCopy(const std::vector<T>& from) : buffer_(acquire()) {
    buffer_.assign(from.begin(), from.end());
  }
  ~ScratchCopy() {
    buffer_.clear();
    --depth();
  }
  ScratchCopy(const ScratchCopy&) = delete;
  ScratchCopy& operator=(const ScratchCopy&) = delete;
  typename std::vector<T>::const_iterator begin() const { return buffer_.begin(); }
  typename std::vector<T>::const_iterator end() const { return buffer_.end(); }

 private:
  static size_t& depth() {
    static size_t d = 0;
    return d;
  }
  static std::vector<T>& acquire() {
    // Deque-like: the buffers never move once made, so a reference held by an outer level stays
    // valid while inner levels add buffers.
    static std::vector<std::unique_ptr<std::vector<T>>> buffers;
    if (depth() == buffers.size()) buffers.push_back(std::make_unique<std::vector<T>>());
    return *buffers[depth()++];
  }
  std::vector<T>& buffer_;
};

}  // namespace eng
