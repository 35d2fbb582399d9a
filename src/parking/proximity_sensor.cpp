/*
 * Measures the free space in front of and behind the vehicle with rays and shows it as two fill
 * bars with beeps. onStart looks up the bars and sounds by name, and onFixedUpdate then runs
 * Sense, which asks side() for each direction. The optional that side() returns drives both
 * outputs: its value sets the bar, and its mere presence keeps the beep going.
 */
#include "parking/proximity_sensor.h"

#include <optional>

#include "base/scene_names.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

void ProximitySensor::describe(eng::TypeBuilder& t) {
  t.field("proximitySensor", &ProximitySensor::proximitySensor)
      .field("proximitySesnorLength", &ProximitySensor::proximitySesnorLength)
      .atLeast(0)
      .field("frontRaycastPos", &ProximitySensor::frontRaycastPos)
      .field("middleRaycastPos", &ProximitySensor::middleRaycastPos)
      .field("backRaycastPos", &ProximitySensor::backRaycastPos)
      .state("frontSensorSound", &ProximitySensor::frontSensorSound)
      .state("backSensorSound", &ProximitySensor::backSensorSound)
      .state("frontProximityMeterParent", &ProximitySensor::frontProximityMeterParent)
      .state("backProximityMeterParent", &ProximitySensor::backProximityMeterParent)
      .state("frontProximityFillImage", &ProximitySensor::frontProximityFillImage)
      .state("backProximityFillImage", &ProximitySensor::backProximityFillImage)
      .state("frontFill", &ProximitySensor::frontFill)
      .state("backFill", &ProximitySensor::backFill);
}

bool ProximitySensor::inItsScene() const {
  return engine().activeScene().name == SceneNames::DayCar;
}

namespace {

// Gives null both when no object has the name and when the object lacks a T, so callers have one
// case to handle.
template <class T>
T* named(eng::Engine& e, const char* name) {
  eng::SceneObject* o = e.find(name);
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

void ProximitySensor::onStart() {
  if (!inItsScene()) return;
  eng::Engine& e = engine();
  frontProximityMeterParent = e.find("FrontProximityParent");
  backProximityMeterParent = e.find("RearProximityParent");
  frontProximityFillImage = named<eng::Image>(e, "FrontProximityFill");
  backProximityFillImage = named<eng::Image>(e, "RearProximityFill");
  frontSensorSound = named<eng::AudioSource>(e, "FrontSensorSound");
  backSensorSound = named<eng::AudioSource>(e, "BackSensorSound");
}

void ProximitySensor::onFixedUpdate() {
  if (!inItsScene()) return;
  Sense();
}

// Called every fixed step with the wanted state, so a sound already playing is left to run instead
// of being started again. The object is made active before play is called on it.
void ProximitySensor::beep(eng::AudioSource* sound, bool on) {
  if (!sound) return;
  if (!on) {
    sound->stop();
    return;
  }
  sound->object().setActive(true);
  if (!sound->isPlaying()) sound->play();
}

// A result of 0 is not the same as none: a hit at exactly 10 gives an empty bar that still beeps,
// while no hit stops the beep. The direction is 1 for forward and -1 for backward, and it flips
// the ray and not the pose.
std::optional<float> ProximitySensor::side(eng::PhysicsWorld& world, const eng::QueryFilter& filter,
                                           const eng::ObjectRef& own, float direction,
                                           std::optional<eng::Transform::Pose>& middle) {
  const float length = proximitySesnorLength;
  if (const eng::SceneObject* from = own.get()) {
    const eng::Transform::Pose pose = from->transform().worldPose();
    if (auto hit = world.raycast(pose.position, pose.rotation * eng::kForward * direction, length,
                                 filter)) {
      // Both sides write this one field, so it holds the latest hit of either, and a miss leaves
      // the earlier hit in place.
      raycastHit = *hit;
      // A hit at 4 gives 1 - 4 / 10 = 0.6; with a ray of length 20, a hit at 15 gives -0.5.
      return 1 - hit->distance / kDivisor;
    }
  }
  // Reached when the side has no ray object of its own or its ray met nothing.
  const eng::SceneObject* centre = middleRaycastPos.get();
  if (!centre) return std::nullopt;
  // Both sides may need the middle ray's origin: it is worked out once a step.
  if (!middle) middle = centre->transform().worldPose();
  if (auto hit = world.raycast(middle->position, middle->rotation * eng::kForward * direction,
                               length, filter)) {
    raycastHit = *hit;
    return 1;
  }
  return std::nullopt;
}

void ProximitySensor::Sense() {
  showObject(frontProximityMeterParent, proximitySensor);
  showObject(backProximityMeterParent, proximitySensor);
  if (!proximitySensor) return;
  eng::PhysicsWorld& world = engine().system<eng::PhysicsWorld>();
  // Looked up on first use and kept; while no body is found, the search is repeated each step.
  if (!body_) body_ = object().getComponentInParent<eng::Rigidbody>();
  eng::QueryFilter filter;
  filter.ignoreBody = body_.get();
  filter.exact = false;  // a bar of tenths of the ray's length
  // Shared by the two calls below, so whichever side first falls back to the middle ray fills it
  // for the other.
  std::optional<eng::Transform::Pose> middle;
  const std::optional<float> front = side(world, filter, frontRaycastPos, 1, middle);
  const std::optional<float> back = side(world, filter, backRaycastPos, -1, middle);
  // No hit and a hit at 10 both store 0 here, so the beeps below test the optionals and not these
  // fields.
  frontFill = front.value_or(0);
  backFill = back.value_or(0);
  if (eng::Image* fill = frontProximityFillImage.get()) fill->setFillAmount(frontFill);
  if (eng::Image* fill = backProximityFillImage.get()) fill->setFillAmount(backFill);
  beep(frontSensorSound.get(), front.has_value());
  beep(backSensorSound.get(), back.has_value());
}
