#pragma once
// The simple car controller of the older parking levels: one movement call per frame, and the
// fittings its driving controls switch (the reverse alarm, the brake sound, the two back lights
// and their material, whose "_Intensity" the controls set).
//
// Move(steer, throttle, footBrake, handBrake, reverse) drives the VehicleController on its
// object until the next call: steer -1..1; throttle 0..1 drives forwards; footBrake above 0
// brakes, and below 0 together with `reverse` drives backwards at that much; handBrake above 0
// holds the handbrake wheels.
//
// When enabled it marks an empty vehicle (status EmptyOff) as the player's, once.
//
// Hooks: onEnable.
// Scene fields: reverseAlarm, brakeSound (audio sources), backLights (lights),
// backLightRenderer (the renderer whose first material is the back lights').
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/light.h"
#include "platform/media/renderer.h"

namespace eng {

class AudioSource;
class VehicleController;

class SimpleCarController : public Component {
 public:
  static void describe(TypeBuilder& t);

  Ref<AudioSource> reverseAlarm;
  Ref<AudioSource> brakeSound;
  std::vector<Ref<Light>> backLights;
  Ref<Renderer> backLightRenderer;

  void Move(float steer, float throttle, float footBrake, float handBrake, bool reverse);
  // The back lights' material, or null.
  MaterialPtr backLightMaterial() const;
  VehicleController* vehicle() const;

 protected:
  void onEnable() override;

 private:
  mutable Ref<VehicleController> vehicle_;
};

}  // namespace eng
