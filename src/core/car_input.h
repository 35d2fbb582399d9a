#pragma once
// The driving controls of the older parking levels: on-screen arrows, an on-screen steering
// wheel or the device's tilt drive the simple car controller of the vehicle tagged "Player".
//
// Start (a sequence): after 0.01 s CheckControlsStatus; after 0.3 s more (the vehicle is spawned
// meanwhile) the simple car controller of the object tagged "Player" is taken with its reverse
// alarm and brake sound, and `started` is set. Without such a vehicle it never starts and sends
// nothing.
//
// Every frame once started: the tilt filter (k = clamp01(frame time / accelSmooth); curAc moves
// toward accelerometer - zeroAc by k; GetAxisH = clamp(accelSensibility * curAc.x, -1, 1)); the
// steer is the wheel's value (controllType 1), the tilt (2), or what Steer and SteerRelease left
// (0); then one movement call with steer, throttle, brake, handbrake and the reverse flag.
//
// Steer steps are single-precision 0.2s, the bound tested before the step: five presses from 0
// give exactly -1, the sixth -1.2, the seventh -1 again, and so on.
// "Controll" holds the control type (0 arrows, 1 wheel, 2 tilt); SwitchControl flips between 0
// and 1 (from any other type it goes to 0) and saves it; CheckControlsStatus shows the control set
// it names (any other stored value leaves the sets as they are and keeps that type).
//
// The player's touch choices (saved keys): a tilt dead zone ("TiltDeadZone", a share of full lock
// within which the tilt steers straight; past it the rest of the way is the whole range), the
// calibrated level (ResetAxes keeps the reading held as straight ahead in "TiltZero*", read
// again at the start), and auto-accelerate ("AutoAccelerate" 1: full throttle forwards unless
// the brake or the reverse gear is in). None chosen, the car drives as it always did.
//
// Scene fields: Camera (the follow camera's object), SW (steering wheel), arrowControlls,
// steeringWheelControll, arrowControlSelectBtn, steeringControlSelectBtn, ReverseTarget (gear
// image), ReverseSprite_D, ReverseSprite_R (sprite names), helperArrow, accelSensibility (10),
// accelSmooth (0.5 s), controllType.
// State: SteerInput, ThrottleInput, BrakeInput, HandBrakeInput, isReverseTemp, ReverseGear,
// zeroAc, curAc, GetAxisH, started, brakeBtnReleased, car, tiltDeadZone, autoAccelerate.
// Operations: Throttle, ThrottleRalease, Brake(bool), HandBrake(bool), ToggleReverse,
// ToggleHelper, Steer(bool left), SteerRelease, ResetAxes, SwitchControl, CheckControlsStatus.
// Hooks: onStart, onUpdate. The brake sound and reverse alarm are optional.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/touch/steering_wheel.h"
#include "platform/ui/image.h"
#include "platform/vehicles/simple_car_controller.h"

class CarInput : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  float SteerInput = 0;
  float ThrottleInput = 0;
  float BrakeInput = 0;
  float HandBrakeInput = 0;
  bool isReverseTemp = false;
  bool ReverseGear = false;
  int controllType = 0;
  eng::Vec3 zeroAc{0};
  eng::Vec3 curAc{0};
  float accelSensibility = 10;
  float accelSmooth = 0.5f;
  float GetAxisH = 0;
  bool started = false;
  bool brakeBtnReleased = true;

  eng::ObjectRef Camera;
  eng::Ref<eng::SteeringWheel> SW;
  eng::ObjectRef arrowControlls, steeringWheelControll;
  eng::ObjectRef arrowControlSelectBtn, steeringControlSelectBtn;
  eng::Ref<eng::Image> ReverseTarget;
  std::string ReverseSprite_D, ReverseSprite_R;
  eng::ObjectRef helperArrow;
  eng::Ref<eng::SimpleCarController> car;

  void Throttle();
  void ThrottleRalease();
  void Brake(bool press);
  void HandBrake(bool press);
  void ToggleReverse();
  void ToggleHelper();
  void Steer(bool left);
  void SteerRelease();
  void ResetAxes();
  void SwitchControl();
  void CheckControlsStatus();
  float tiltDeadZone() const;
  bool autoAccelerate() const;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  eng::Sequence<> startUp();
  void setBackLights(float intensity, float materialIntensity);
};
