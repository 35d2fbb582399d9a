#pragma once
// The city driving kit's manager: one per scene (the latest made is the instance). It turns the
// player's controls into the global DrivingInput and runs the get-in and get-out operations.
//
// Controls, three ways into the same DrivingInput:
//   - operations for on-screen buttons: Throttle, Reverse, SteerLeft, SteerRight and Handbrake
//     each take true when pressed and false when released (a TouchButton's onPress and
//     onRelease); GetInVehicle, GetOutVehicle, GetInOrOut, Horn(bool), ToggleHeadlights and
//     NextCameraView take a plain press; LookBack(bool) turns the vehicle camera round to look
//     back while held (true on press, false on release);
//   - the input model, read each frame (after the frame's updates): the pedal axis ("Vertical": up
//   drives, down reverses)
//     and the steering axis ("Horizontal") are written whenever they change, the handbrake key
//     ("Handbrake") when it goes down or up, and the keys "GetInOut", "Horn", "Headlights" and
//     "Camera" act like their buttons; "LookBack" turns the vehicle camera round while held;
//   - an on-screen SteeringWheel (touch kit), written whenever its value changes.
// Only changes are written, so what game code sets (the stop-vehicle sequences zero the pedals
// and hold the brake) stays until the player changes that control.
//
// Get in and out: GetInVehicle seats the character (the `player` VehicleEnterExit, or the first
// one in the scene) in the vehicle whose door handle it stands at; GetOutVehicle starts its exit.
// Each refuses while a switch is running, and for switchCooldown seconds of game time (3) after
// the last one it accepted. The sequence itself, and the events it raises, are VehicleEnterExit's;
// a get-in asked for on foot away from every door, or in the cooldown, raises VehicleEnterRefused
// with why.
//
// Hooks: onCreate (becomes the instance), onLateUpdate (reads the controls).
// Scene fields: player, cameraSwitch, steeringWheel, switchCooldown, and the input names
// steerAxis, pedalAxis, handbrakeKey, getInOutKey, hornKey, headlightsKey, cameraKey,
// lookBackKey.
// State: DrivingInput's driving, accelFwd, accelBack, steerAmount and brake; cooldownLeft.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {

class CameraSwitch;
class DrivingInput;
class SteeringWheel;
class VehicleController;
class VehicleEnterExit;

class VehicleManager : public Component {
 public:
  static void describe(TypeBuilder& t);
  // The manager of the engine's loaded scene, or null.
  static VehicleManager* instance(Engine& e);

  Ref<VehicleEnterExit> player;
  Ref<CameraSwitch> cameraSwitch;
  Ref<SteeringWheel> steeringWheel;
  float switchCooldown = 3;
  std::string steerAxis = "Horizontal";
  std::string pedalAxis = "Vertical";
  std::string handbrakeKey = "Handbrake";
  std::string getInOutKey = "GetInOut";
  std::string hornKey = "Horn";
  std::string headlightsKey = "Headlights";
  std::string cameraKey = "Camera";
  std::string lookBackKey = "LookBack";

  // True when the switch was accepted and has started.
  bool GetInVehicle();
  bool GetOutVehicle();
  void GetInOrOut();

  void Throttle(bool pressed);
  void Reverse(bool pressed);
  void SteerLeft(bool pressed);
  void SteerRight(bool pressed);
  void Handbrake(bool pressed);
  void Horn(bool pressed);
  void ToggleHeadlights();
  void NextCameraView();
  void LookBack(bool held);

  // Game seconds until another switch is accepted (0 when one would be now).
  float cooldownLeft() const;
  // The vehicle the player sits in, or null.
  VehicleController* drivenVehicle() const;
  VehicleEnterExit* character() const;
  DrivingInput& input() const;
  bool driving() const;
  float accelFwd() const;
  float accelBack() const;
  float steerAmount() const;
  bool brake() const;

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  void readInputModel();
  bool cooldownRunning() const;

  double lastSwitch_ = -1e9;
  float lastSteerAxis_ = 0, lastPedalAxis_ = 0, lastWheel_ = 0;
  bool steerLeft_ = false, steerRight_ = false;
};

}  // namespace eng
