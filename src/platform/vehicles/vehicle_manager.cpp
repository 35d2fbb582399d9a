/*
 * Collects the player's driving controls into DrivingInput and passes the other requests on:
 * getting in and out to the character's VehicleEnterExit, horn and headlights to the
 * VehicleController being driven, view changes to the vehicle camera. Buttons call the operations
 * directly, while onLateUpdate polls the axes and keys and ends in the same operations or the same
 * DrivingInput fields. Pedal, steering and brake values live in DrivingInput, so the getters read
 * them back from there. What is kept here is the last reading of each axis and of the wheel, the
 * two steer buttons and the time of the last accepted switch.
 */
#include "platform/vehicles/vehicle_manager.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/touch/steering_wheel.h"
#include "platform/vehicles/camera_switch.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/driving_input.h"
#include "platform/vehicles/vehicle_camera.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_enter_exit.h"
#include "platform/vehicles/vehicle_events.h"

namespace eng {

void VehicleManager::describe(TypeBuilder& t) {
  t.field("player", &VehicleManager::player)
      .field("cameraSwitch", &VehicleManager::cameraSwitch)
      .field("steeringWheel", &VehicleManager::steeringWheel)
      .field("switchCooldown", &VehicleManager::switchCooldown)
      .atLeast(0)
      .field("steerAxis", &VehicleManager::steerAxis)
      .field("pedalAxis", &VehicleManager::pedalAxis)
      .field("handbrakeKey", &VehicleManager::handbrakeKey)
      .field("getInOutKey", &VehicleManager::getInOutKey)
      .field("hornKey", &VehicleManager::hornKey)
      .field("headlightsKey", &VehicleManager::headlightsKey)
      .field("cameraKey", &VehicleManager::cameraKey)
      .field("lookBackKey", &VehicleManager::lookBackKey)
      // The global driving state, for scripts to read.
      .state("driving", &VehicleManager::driving)
      .state("accelFwd", &VehicleManager::accelFwd)
      .state("accelBack", &VehicleManager::accelBack)
      .state("steerAmount", &VehicleManager::steerAmount)
      .state("brake", &VehicleManager::brake)
      .state("cooldownLeft", &VehicleManager::cooldownLeft)
      .op("GetInVehicle", &VehicleManager::GetInVehicle)
      .op("GetOutVehicle", &VehicleManager::GetOutVehicle)
      .op("GetInOrOut", &VehicleManager::GetInOrOut)
      .op("Throttle", &VehicleManager::Throttle)
      .op("Reverse", &VehicleManager::Reverse)
      .op("SteerLeft", &VehicleManager::SteerLeft)
      .op("SteerRight", &VehicleManager::SteerRight)
      .op("Handbrake", &VehicleManager::Handbrake)
      .op("Horn", &VehicleManager::Horn)
      .op("ToggleHeadlights", &VehicleManager::ToggleHeadlights)
      .op("NextCameraView", &VehicleManager::NextCameraView)
      .op("LookBack", &VehicleManager::LookBack);
}

VehicleManager* VehicleManager::instance(Engine& e) {
  // Null both when there is no DrivingInput and when no manager has registered with it in
  // onCreate.
  const DrivingInput* di = e.findSystem<DrivingInput>();
  return di ? di->manager() : nullptr;
}

DrivingInput& VehicleManager::input() const {
  return engine().system<DrivingInput>();
}

bool VehicleManager::driving() const {
  return input().driving;
}
float VehicleManager::accelFwd() const {
  return input().accelFwd;
}
float VehicleManager::accelBack() const {
  return input().accelBack;
}
float VehicleManager::steerAmount() const {
  return input().steerAmount;
}
bool VehicleManager::brake() const {
  return input().brake;
}

void VehicleManager::onCreate() {
  input().manager_ = this;
}

VehicleEnterExit* VehicleManager::character() const {
  if (VehicleEnterExit* p = player.get()) return p;
  // The search is made anew on each call while player yields nothing, and it may find no
  // character, so callers check for null.
  return engine().findComponent<VehicleEnterExit>();
}

VehicleController* VehicleManager::drivenVehicle() const {
  const VehicleEnterExit* c = character();
  // Only the Seated phase counts: while the character is still getting in or already getting out
  // this is null, and Horn and ToggleHeadlights then do nothing.
  if (!c || !c->seated()) return nullptr;
  const SceneObject* v = c->vehicle();
  return v ? v->getComponent<VehicleController>() : nullptr;
}

float VehicleManager::cooldownLeft() const {
  // With a switch accepted at 10 s and a cooldown of 3, 1.5 s are left at 11.5 s and 0 from 13 s
  // on. lastSwitch_ starts far in the past so that the first switch need not wait.
  const double left = lastSwitch_ + switchCooldown - engine().time().time();
  return left > 0 ? static_cast<float>(left) : 0.0f;
}

bool VehicleManager::cooldownRunning() const {
  return cooldownLeft() > 0;
}

bool VehicleManager::GetInVehicle() {
  VehicleEnterExit* c = character();
  // A character already entering, seated or exiting is turned down without an event;
  // VehicleEnterRefused is for one on foot.
  if (!c || c->phase() != VehicleEnterExit::Phase::OnFoot) return false;
  CarComponents* f = c->inReach();
  // A missing door outranks the cooldown: away from every door the reason is NoDoorInReach even
  // while the cooldown runs.
  if (!f || cooldownRunning()) {
    engine().events().raise(VehicleEnterRefused{
        &c->object(), f ? EnterRefusal::Cooldown : EnterRefusal::NoDoorInReach});
    return false;
  }
  // enter can still refuse, and the time is stored only after it accepts, so a failed try does not
  // start a new cooldown.
  if (!c->enter(*f)) return false;
  lastSwitch_ = engine().time().time();
  return true;
}

bool VehicleManager::GetOutVehicle() {
  VehicleEnterExit* c = character();
  // exit comes last because it starts the sequence as soon as it is called; the cooldown has to be
  // ruled out before it.
  if (!c || cooldownRunning() || !c->exit()) return false;
  lastSwitch_ = engine().time().time();
  return true;
}

void VehicleManager::GetInOrOut() {
  const VehicleEnterExit* c = character();
  // A press during Entering or Exiting takes the GetInVehicle branch, which refuses it because the
  // character is not on foot.
  if (c && c->seated())
    GetOutVehicle();
  else
    GetInVehicle();
}

void VehicleManager::Throttle(bool pressed) {
  input().accelFwd = pressed ? 1.0f : 0.0f;
}

void VehicleManager::Reverse(bool pressed) {
  input().accelBack = pressed ? 1.0f : 0.0f;
}

void VehicleManager::SteerLeft(bool pressed) {
  steerLeft_ = pressed;
  // The button that changed last decides, and letting it go hands over to the other if that is
  // still held. With right held (1), pressing left gives -1 and releasing left gives 1 again;
  // SteerRight mirrors this.
  input().steerAmount = steerLeft_ ? -1.0f : (steerRight_ ? 1.0f : 0.0f);
}

void VehicleManager::SteerRight(bool pressed) {
  steerRight_ = pressed;
  input().steerAmount = steerRight_ ? 1.0f : (steerLeft_ ? -1.0f : 0.0f);
}

void VehicleManager::Handbrake(bool pressed) {
  input().brake = pressed;
}

void VehicleManager::Horn(bool pressed) {
  if (VehicleController* v = drivenVehicle()) v->Horn(pressed);
}

void VehicleManager::ToggleHeadlights() {
  if (VehicleController* v = drivenVehicle()) v->ToggleHeadlights();
}

void VehicleManager::NextCameraView() {
  CameraSwitch* s = cameraSwitch.get();
  if (!s) s = engine().findComponent<CameraSwitch>();
  // Not tied to being seated: the view changes whenever a camera switch with a vehicle camera is
  // found.
  if (s && s->vehicleCamera) s->vehicleCamera->NextView();
}

void VehicleManager::LookBack(bool held) {
  CameraSwitch* s = cameraSwitch.get();
  if (!s) s = engine().findComponent<CameraSwitch>();
  if (s && s->vehicleCamera) s->vehicleCamera->LookBack(held);
}

void VehicleManager::onLateUpdate() {
  // After the frame's updates, so an on-screen wheel turned this frame is read this frame.
  readInputModel();
}

void VehicleManager::readInputModel() {
  Input& in = engine().system<Input>();
  DrivingInput& d = input();
  const float pedal = in.axis(pedalAxis);
  // Compared with the last reading, not with DrivingInput, so a held axis does not overwrite what
  // a button or game code has set since. Both pedals are written on a change so that reversing
  // direction clears the other: 0.6 gives forward 0.6 and back 0, then -0.4 gives forward 0 and
  // back 0.4.
  if (pedal != lastPedalAxis_) {
    lastPedalAxis_ = pedal;
    d.accelFwd = pedal > 0 ? pedal : 0.0f;
    d.accelBack = pedal < 0 ? -pedal : 0.0f;
  }
  const float steer = in.axis(steerAxis);
  if (steer != lastSteerAxis_) {
    lastSteerAxis_ = steer;
    d.steerAmount = steer;
  }
  // Read after the steering axis, so the on-screen wheel wins when both change in the same frame.
  if (const SteeringWheel* w = steeringWheel.get()) {
    const float v = w->value();
    if (v != lastWheel_) {
      lastWheel_ = v;
      d.steerAmount = v;
    }
  }
  // Down is handled before up, so a key reported as both in one frame ends released; the horn and
  // look-back keys below keep the same order.
  if (in.keyDown(handbrakeKey)) d.brake = true;
  if (in.keyUp(handbrakeKey)) d.brake = false;
  if (in.keyDown(getInOutKey)) GetInOrOut();
  if (in.keyDown(hornKey)) Horn(true);
  if (in.keyUp(hornKey)) Horn(false);
  if (in.keyDown(headlightsKey)) ToggleHeadlights();
  if (in.keyDown(cameraKey)) NextCameraView();
  if (in.keyDown(lookBackKey)) LookBack(true);
  if (in.keyUp(lookBackKey)) LookBack(false);
}

}  // namespace eng
