#pragma once
// Direction filters and per-animator firing state shared by branch and trigger nodes.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/core/value_type.h"

namespace TrelvoPro {

class TRSplineAnimator;

// In which direction of travel a node reacts.
enum class NodeDirection : int { kBoth = 0, kForward = 1, kReverse = 2 };
inline eng::EnumInfo describeEnum(NodeDirection) {
  static constexpr eng::EnumValue values[] = {{"kBoth", 0}, {"kForward", 1}, {"kReverse", 2}};
  return {"NodeDirection", values};
}

// kActive after a node fired for an animator, back to kIdle once the animator moves without
// crossing the node.
enum class TriggerState : int { kIdle = 0, kActive = 1 };

// Per-animator state of one node, keyed by the animator's handle (unique per live animator).
class TRTriggerStateMap {
 public:
  TriggerState Get(const TRSplineAnimator& anim) const;
  void Set(const TRSplineAnimator& anim, TriggerState s);
  size_t Size() const { return m_states.size(); }

  // The crossing rule for a move from prevT to newT past a node at nodeT: true when the node
  // should fire now. A missing entry is added as kIdle; a move that does not cross the node (and
  // is a move at all) puts the state back to kIdle. Forward on a looped spline a move past 1
  // also crosses nodes between 0 and newT - 1.
  bool Crossed(const TRSplineAnimator& anim, bool looped, float nodeT, NodeDirection dir,
               float prevT, float newT);

 private:
  static uint64_t Key(const TRSplineAnimator& anim);
  std::unordered_map<uint64_t, TriggerState> m_states;
};

}  // namespace TrelvoPro

namespace TrelvoPro {

class TRNode;

// Places a node at t on its spline: when the spline evaluates there, tVal = t, distance =
// spline length * t and the node's object moves to the evaluated world position; otherwise
// nothing changes.
void TRPlaceNodeAtT(TRNode& node, float t, float& tVal, float& distance);

}  // namespace TrelvoPro
