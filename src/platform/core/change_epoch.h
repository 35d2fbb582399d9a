#pragma once
// A process-wide count of the changes that can invalidate what code has derived from the scene's
// structure: any object or component made or destroyed, any re-parenting, any field written from
// data (scene loads, template copies, scripts). Code that memoises resolved references keeps the
// count it saw and recomputes when it differs; transforms are counted per tree instead
// (SceneObject::treeVersion). Counting is one increment; nothing is ever notified.
#include <cstdint>

namespace eng {

class ChangeEpoch {
 public:
  static uint64_t now() { return value_; }
  static void bump() { ++value_; }

 private:
  static inline uint64_t value_ = 1;
};

}  // namespace eng
