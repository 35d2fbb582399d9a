#pragma once
// The front and rear distance bars of the player's vehicle, with their beeps. Everything works
// only in the scene named "Day_Car"; in any other scene both hooks return at once.
//
// First update: the bars and sounds are found by name: "FrontProximityParent",
// "RearProximityParent" (the bars), "FrontProximityFill", "RearProximityFill" (their fill
// images), "FrontSensorSound", "BackSensorSound" (audio sources). A name not found leaves the
// sensor without that bar or sound.
//
// Each fixed step (Sense): with proximitySensor off both bars hide. Otherwise they show, and:
//   front  a ray of proximitySesnorLength from frontRaycastPos along its forward: a hit at d
//          fills the front bar to 1 - d / 10 and beeps; else the same ray from middleRaycastPos:
//          a hit fills it to 1 and beeps; else the bar is empty and the beep stops;
//   rear   the same from backRaycastPos and middleRaycastPos, along their backward direction.
// The divisor is 10 whatever the ray's length; a fill below 0 is held at 0 by the image. The rays
// pass by the vehicle's own body and by triggers. Nothing is allocated per step.
//
// Hooks: onStart, onFixedUpdate.
// Scene fields: proximitySensor, proximitySesnorLength (10), frontRaycastPos, middleRaycastPos,
// backRaycastPos. State: frontSensorSound, backSensorSound, frontProximityMeterParent,
// backProximityMeterParent, frontProximityFillImage, backProximityFillImage, frontFill and
// backFill (as worked out: below 0 for a far hit of a long ray).
#include <optional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/media/audio.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace eng {
class PhysicsWorld;
}

class ProximitySensor : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr float kDivisor = 10;

  eng::Ref<eng::AudioSource> frontSensorSound, backSensorSound;
  bool proximitySensor = false;
  float proximitySesnorLength = 10;
  eng::ObjectRef frontProximityMeterParent, backProximityMeterParent;
  eng::Ref<eng::Image> frontProximityFillImage, backProximityFillImage;
  eng::RaycastHit raycastHit;
  eng::ObjectRef frontRaycastPos, middleRaycastPos, backRaycastPos;
  float frontFill = 0, backFill = 0;

  // One fixed step's work (the hook calls it; public for the benchmark).
  void Sense();

 protected:
  void onStart() override;
  void onFixedUpdate() override;

 private:
  bool inItsScene() const;
  // The fill one side reads: its own ray's, else the middle one's, else none (no hit).
  std::optional<float> side(eng::PhysicsWorld& world, const eng::QueryFilter& filter,
                            const eng::ObjectRef& own, float direction,
                            std::optional<eng::Transform::Pose>& middle);
  static void beep(eng::AudioSource* sound, bool on);

  eng::Ref<eng::Rigidbody> body_;  // the vehicle's, whose own shapes the rays pass by
};
