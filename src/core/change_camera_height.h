#pragma once
// A zone that retunes the mobile car-controller kit's follow camera: when a body tagged "Player"
// enters, the camera on `followCameraObject` follows at `Distance` behind and `Height` above.
//
// Scene fields: followCameraObject, Distance, Height.
// Hooks: onTriggerEnter.
#include "platform/core/component.h"
#include "platform/core/handle.h"

class ChangeCameraHeight : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::ObjectRef followCameraObject;
  int Distance = 6;
  int Height = 3;

 protected:
  void onTriggerEnter(eng::Collider& other) override;
};
