/*
 * Decides when a node fires for a moving animator, and places nodes on their spline. Crossed
 * weighs one move against the node's parameter, its direction filter and the stored state. It does
 * not mark the firing itself: until Set stores kActive, the next crossing returns true again.
 */
#include "splines/tr_node_state.h"

#include "platform/core/transform.h"
#include "splines/tr_node.h"
#include "splines/tr_spline_animator.h"

namespace TrelvoPro {

uint64_t TRTriggerStateMap::Key(const TRSplineAnimator& anim) {
  const eng::Handle h = anim.handle();
  // Index in the upper half, generation in the lower: index 3, generation 2 gives 0x300000002, so
  // a new generation starts with its own entry.
  return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

TriggerState TRTriggerStateMap::Get(const TRSplineAnimator& anim) const {
  auto it = m_states.find(Key(anim));
  return it == m_states.end() ? TriggerState::kIdle : it->second;
}

void TRTriggerStateMap::Set(const TRSplineAnimator& anim, TriggerState s) {
  m_states[Key(anim)] = s;
}

bool TRTriggerStateMap::Crossed(const TRSplineAnimator& anim, bool looped, float nodeT,
                                NodeDirection dir, float prevT, float newT) {
  TriggerState& state = m_states.try_emplace(Key(anim), TriggerState::kIdle).first->second;
  bool crossed;
  bool directionOk;
  if (!anim.InReverse()) {
    // The second test handles the wrap: from 0.9 to 1.1, a node at 0.05 counts because 1.1 - 1
    // reaches past it.
    crossed = (prevT <= nodeT && nodeT <= newT) ||
              (looped && newT - 1 > 0 && prevT >= nodeT && newT - 1 >= nodeT);
    directionOk = dir == NodeDirection::kBoth || dir == NodeDirection::kForward;
  } else {
    crossed = prevT >= nodeT && nodeT >= newT;
    directionOk = dir == NodeDirection::kBoth || dir == NodeDirection::kReverse;
  }
  if (crossed) return state == TriggerState::kIdle && directionOk;
  // A zero-length move must not re-arm the node.
  if (prevT != newT) state = TriggerState::kIdle;
  return false;
}

}  // namespace TrelvoPro

namespace TrelvoPro {

void TRPlaceNodeAtT(TRNode& node, float t, float& tVal, float& distance) {
  TRSpline* spline = node.Spline();
  if (!spline) return;
  eng::Vec3 pos(0);
  if (!spline->Evaluate(t, pos)) return;
  tVal = t;
  distance = spline->Length() * t;
  node.transform().setPosition(pos);
}

}  // namespace TrelvoPro
