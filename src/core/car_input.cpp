/*
 * Turns the on-screen driving controls and the device's tilt into the inputs of the player's car.
 * The button operations only set fields such as ThrottleInput and SteerInput; onUpdate adds the
 * wheel or the tilt and passes everything to the car's Move once a frame. Nothing is sent until
 * startUp has found the car. Which steering is used comes from controllType, read from the saved
 * keys, as are the tilt's zero, its dead zone and auto-accelerate.
 */
#include "core/car_input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/saved_keys.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/media/audio.h"
#include "platform/vehicles/follow_camera.h"

void CarInput::describe(eng::TypeBuilder& t) {
  t.field("Camera", &CarInput::Camera)
      .field("SW", &CarInput::SW)
      .field("arrowControlls", &CarInput::arrowControlls)
      .field("steeringWheelControll", &CarInput::steeringWheelControll)
      .field("arrowControlSelectBtn", &CarInput::arrowControlSelectBtn)
      .field("steeringControlSelectBtn", &CarInput::steeringControlSelectBtn)
      .field("ReverseTarget", &CarInput::ReverseTarget)
      .field("ReverseSprite_D", &CarInput::ReverseSprite_D)
      .field("ReverseSprite_R", &CarInput::ReverseSprite_R)
      .field("helperArrow", &CarInput::helperArrow)
      .field("accelSensibility", &CarInput::accelSensibility)
      .field("accelSmooth", &CarInput::accelSmooth)
      .above(0)
      .field("controllType", &CarInput::controllType)
      .state("SteerInput", &CarInput::SteerInput)
      .state("ThrottleInput", &CarInput::ThrottleInput)
      .state("BrakeInput", &CarInput::BrakeInput)
      .state("HandBrakeInput", &CarInput::HandBrakeInput)
      .state("isReverseTemp", &CarInput::isReverseTemp)
      .state("ReverseGear", &CarInput::ReverseGear)
      .state("zeroAc", &CarInput::zeroAc)
      .state("curAc", &CarInput::curAc)
      .state("GetAxisH", &CarInput::GetAxisH)
      .state("started", &CarInput::started)
      .state("brakeBtnReleased", &CarInput::brakeBtnReleased)
      .state("car", &CarInput::car)
      .state("tiltDeadZone", &CarInput::tiltDeadZone)
      .state("autoAccelerate", &CarInput::autoAccelerate)
      .op("Throttle", &CarInput::Throttle)
      .op("ThrottleRalease", &CarInput::ThrottleRalease)
      .op("Brake", &CarInput::Brake)
      .op("HandBrake", &CarInput::HandBrake)
      .op("ToggleReverse", &CarInput::ToggleReverse)
      .op("ToggleHelper", &CarInput::ToggleHelper)
      .op("Steer", &CarInput::Steer)
      .op("SteerRelease", &CarInput::SteerRelease)
      .op("ResetAxes", &CarInput::ResetAxes)
      .op("SwitchControl", &CarInput::SwitchControl)
      .op("CheckControlsStatus", &CarInput::CheckControlsStatus);
}

void CarInput::onStart() {
  // Without a saved calibration zeroAc keeps its initial value.
  if (SavedKeys::TiltCalibrated.get() == 1)
    zeroAc = eng::Vec3(SavedKeys::TiltZeroX.get(), SavedKeys::TiltZeroY.get(),
                       SavedKeys::TiltZeroZ.get());
  startSequence(startUp());
}

eng::Sequence<> CarInput::startUp() {
  co_await eng::wait::seconds(0.01f);
  CheckControlsStatus();
  co_await eng::wait::seconds(0.3f);
  // Looked up after the wait and only once, so a vehicle tagged "Player" later than this is not
  // picked up.
  eng::SceneObject* vehicle = engine().findWithTag("Player");
  car = vehicle ? vehicle->getComponent<eng::SimpleCarController>() : nullptr;
  started = car.get() != nullptr;
}

void CarInput::onUpdate() {
  eng::SimpleCarController* controller = car.get();
  if (!started || !controller) return;
  // The share of the remaining gap closed this frame: with accelSmooth 0.5 and a frame of 0.1 s, a
  // fifth. The clamp keeps a long frame from overshooting, and accelSmooth must be above 0 because
  // it divides.
  const float k = std::clamp(engine().time().delta() / accelSmooth, 0.0f, 1.0f);
  curAc += (engine().system<eng::Input>().acceleration() - zeroAc - curAc) * k;
  GetAxisH = std::clamp(accelSensibility * curAc.x, -1.0f, 1.0f);
  // Tilt inside the zone gives 0, and the rest is stretched so that steering starts smoothly at
  // its edge and still reaches full lock. With a zone of 0.2, 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5
  // and 1 stays 1. The zone is at most 0.5, so the divisor cannot reach 0.
  if (const float dz = tiltDeadZone(); dz > 0)
    GetAxisH = std::abs(GetAxisH) <= dz
                   ? 0.0f
                   : std::copysign((std::abs(GetAxisH) - dz) / (1 - dz), GetAxisH);
  // With type 0 neither branch runs, and SteerInput stays as Steer and SteerRelease left it.
  if (controllType == 1) {
    if (eng::SteeringWheel* wheel = SW.get()) SteerInput = wheel->value();
  } else if (controllType == 2) {
    SteerInput = GetAxisH;
  }
  // The automatic throttle gives way to the reverse gear and to a held brake. ThrottleInput itself
  // is not changed, so the player's own press counts again as soon as it stops.
  const bool autoGas = autoAccelerate() && !ReverseGear && HandBrakeInput == 0;
  controller->Move(SteerInput, autoGas ? 1.0f : ThrottleInput, BrakeInput, HandBrakeInput,
                   isReverseTemp);
}

void CarInput::Throttle() {
  eng::SimpleCarController* controller = car.get();
  eng::AudioSource* alarm = controller ? controller->reverseAlarm.get() : nullptr;
  if (ReverseGear) {
    // In reverse the same pedal drives backwards through a negative brake value, with
    // isReverseTemp telling Move so.
    BrakeInput = -1;
    isReverseTemp = true;
    // The playing test keeps a repeated call from restarting the alarm.
    if (alarm && !alarm->isPlaying()) alarm->play();
  } else {
    ThrottleInput = 1;
    BrakeInput = 0;
  }
}

// Clears both the forward and the reverse inputs whatever the gear is now, since it may have been
// switched while the pedal was held.
void CarInput::ThrottleRalease() {
  ThrottleInput = 0;
  BrakeInput = 0;
  eng::SimpleCarController* controller = car.get();
  eng::AudioSource* alarm = controller ? controller->reverseAlarm.get() : nullptr;
  if (alarm && alarm->isPlaying()) alarm->stop();
  isReverseTemp = false;
}

// Sets the lamps and the glow of their material together; does nothing until the car is found.
void CarInput::setBackLights(float intensity, float materialIntensity) {
  eng::SimpleCarController* controller = car.get();
  if (!controller) return;
  for (const eng::Ref<eng::Light>& light : controller->backLights)
    if (eng::Light* l = light.get()) l->intensity = intensity;
  if (eng::MaterialPtr m = controller->backLightMaterial())
    m->setFloat("_Intensity", materialIntensity);
}

void CarInput::Brake(bool press) {
  eng::SimpleCarController* controller = car.get();
  eng::AudioSource* sound = controller ? controller->brakeSound.get() : nullptr;
  if (press) {
    // The brake button works through HandBrakeInput; BrakeInput is left to the throttle pedal,
    // which uses it for reversing.
    HandBrakeInput = 1;
    // brakeBtnReleased allows the sound once per press, even if the press is reported again after
    // the sound has ended.
    if (sound && !sound->isPlaying() && brakeBtnReleased) {
      sound->play();
      brakeBtnReleased = false;
    }
    setBackLights(1, 0.4343f);
  } else {
    HandBrakeInput = 0;
    brakeBtnReleased = true;
    setBackLights(0, 0.1f);
  }
}

void CarInput::HandBrake(bool press) {
  HandBrakeInput = press ? 1 : 0;
}

void CarInput::ToggleReverse() {
  ReverseGear = !ReverseGear;
  if (eng::SceneObject* cam = Camera.get()) {
    if (auto* follow = cam->getComponent<eng::FollowCamera>())
      follow->followBehind = !follow->followBehind;
  }
  if (eng::Image* gear = ReverseTarget.get())
    gear->sprite = ReverseGear ? ReverseSprite_R : ReverseSprite_D;
}

void CarInput::ToggleHelper() {
  if (eng::SceneObject* arrow = helperArrow.get()) arrow->setActive(!arrow->activeSelf());
}

// Each call moves the wheel 0.2 from where it is: a left press at 0.4 gives 0.2, not an immediate
// turn to the left. Only SteerRelease centres it at once.
void CarInput::Steer(bool left) {
  // Single-precision steps with the bound tested first: the overshoot to 1.2 is how the
  // controls have always felt, and a player's held press alternates between 1.2 and 1.
  if (left) {
    if (SteerInput < -1.0f)
      SteerInput = -1.0f;
    else
      SteerInput -= 0.2f;
  } else {
    if (SteerInput > 1.0f)
      SteerInput = 1.0f;
    else
      SteerInput += 0.2f;
  }
}

void CarInput::SteerRelease() {
  SteerInput = 0;
}

void CarInput::ResetAxes() {
  zeroAc = engine().system<eng::Input>().acceleration();
  // Drops the smoothed tilt too, which was measured from the old zero.
  curAc = eng::Vec3(0);
  // The level held now is the player's straight ahead from now on, this run and the next.
  SavedKeys::TiltZeroX.set(zeroAc.x);
  SavedKeys::TiltZeroY.set(zeroAc.y);
  SavedKeys::TiltZeroZ.set(zeroAc.z);
  SavedKeys::TiltCalibrated.set(1);
}

// Limited to 0 to 0.5, with a NaN or infinite value read as 0, because onUpdate divides by 1 minus
// this.
float CarInput::tiltDeadZone() const {
  const float dz = SavedKeys::TiltDeadZone.get();
  return std::isfinite(dz) ? std::clamp(dz, 0.0f, 0.5f) : 0.0f;
}

bool CarInput::autoAccelerate() const {
  return SavedKeys::AutoAccelerate.get() == 1;
}

void CarInput::SwitchControl() {
  // 0 and 1 swap; any other saved value (no build writes one) comes back to the arrows at 0 rather
  // than counting on from it, which at the largest int would overflow.
  controllType = controllType == 0 ? 1 : 0;
  eng::Log::info("cONTROL " + std::to_string(controllType));
  // Saved before CheckControlsStatus, which reads controllType back from this key and would
  // otherwise undo the switch.
  SavedKeys::Controll.set(controllType);
  CheckControlsStatus();
}

void CarInput::CheckControlsStatus() {
  controllType = SavedKeys::Controll.get();
  // Another value stays in controllType, so a saved 2 still steers by tilt, but the objects on
  // screen are left as they are.
  if (controllType != 0 && controllType != 1) return;
  const bool arrows = controllType == 0;
  showObject(arrowControlls, arrows);
  showObject(steeringWheelControll, !arrows);
  // The select button on show is the one for the scheme not in use.
  showObject(arrowControlSelectBtn, !arrows);
  showObject(steeringControlSelectBtn, arrows);
  eng::Log::info("Control IN" + std::to_string(controllType));
}
