#pragma once
// Turns a showcase vehicle about its own up axis, rotateSpeed degrees a second of game time.
//
// Scene fields: rotateSpeed (10), car (the object turned; none: nothing turns).
// Hooks: onUpdate.
#include "platform/core/component.h"
#include "platform/core/handle.h"

class CarRotate : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  float rotateSpeed = 10;
  eng::ObjectRef car;

 protected:
  void onUpdate() override;
};
