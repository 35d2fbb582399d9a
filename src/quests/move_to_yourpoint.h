#pragma once
// A bus passenger walking away from the stop: each frame while `walkPlz` it steps 0.06 m (a
// fixed step per frame) toward the way point at `i`, looks at it and plays "Walk". Entering a
// trigger tagged "passangerWaypoint" moves it on to the next point; on reaching the fifth it
// hides. With fewer way points it stops at the last.
//
// `instance` is the latest one created.
// Hooks: onCreate, onUpdate, onTriggerEnter.
// Scene fields: MoToThisPoints, i, walkPlz.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class MoveToYourpoint : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<MoveToYourpoint> instance;
  static constexpr float kStep = 0.06f;

  std::vector<eng::ObjectRef> MoToThisPoints;
  int i = 0;
  bool walkPlz = false;

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onTriggerEnter(eng::Collider& other) override;
};
