#pragma once
// Spins one wheel of a spline car while enabled: about its local X axis by rotationSpeed x frame
// time degrees each frame. The car's manager (AICarsManager) switches it on and off with the car.
// Scene fields: rotationSpeed (degrees/s, 360). Hooks: onUpdate.
#include "platform/core/component.h"

class TyreRotation : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  float rotationSpeed = 360;

 protected:
  void onUpdate() override;
};
