#pragma once
// The guide arrow of the older parking levels. At start it removes itself in the scene named
// "Garage"; 0.02 s later it takes the object tagged "ParkPlace" as its target and starts. Every
// frame once started it keeps only its yaw (no pitch or roll) and, with a target, turns to look
// at it, or within DistanceToHide of it hides its mesh.
//
// Scene fields: Target, DistanceToHide. State: Started.
// Hooks: onStart, onUpdate.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"

class Helper : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::ObjectRef Target;
  float DistanceToHide = 10;
  bool Started = false;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  eng::Sequence<> findTarget();
};
