#pragma once
// A camera rig that follows a target: it stays `distance` metres behind the target and `height`
// metres above it, looking at the point `lookHeight` above the target. The on-foot camera, the
// vehicle camera and the mobile kit's follow camera are all one of these.
//
// Each frame (onLateUpdate, game time, so a paused game holds the view) the rig closes on where
// it should be at positionDamping per second, and swings round behind the target's heading at
// rotationDamping per second (0 keeps its own heading: the view turns only when told to).
// followBehind false puts it in front of the target, looking back. A rig whose target changes,
// or that was just switched on, starts at its place at once.
//
// Hooks: onEnable, onLateUpdate.
// Scene fields: target, distance, height, lookHeight, positionDamping, rotationDamping,
// followBehind.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {

class FollowCamera : public Component {
 public:
  static void describe(TypeBuilder& t);

  ObjectRef target;
  float distance = 6;
  float height = 2.5f;
  float lookHeight = 1.2f;
  float positionDamping = 8;
  float rotationDamping = 3;
  bool followBehind = true;

  // A new target: the rig starts at its place at once.
  void setTarget(ObjectRef t);
  // Jumps to the place the rig is heading for.
  void snap();
  // The rig's heading in degrees about the up axis.
  float heading() const { return heading_; }
  void setHeading(float degrees);

 protected:
  void onEnable() override;
  void onLateUpdate() override;

 private:
  void place(float dt, bool now);

  float heading_ = 0;
  bool placed_ = false;
  SceneObject* lastTarget_ = nullptr;
};

}  // namespace eng
