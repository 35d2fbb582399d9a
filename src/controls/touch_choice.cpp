/*
 * Reads and changes the saved touch choices. Each change writes its saved key first, then passes
 * the result on to what uses it, and last redraws the labels. The saved keys are the one store:
 * the getters and applySavedTouchChoices read them each time, so nothing here can go stale.
 */
#include "controls/touch_choice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/saved_keys.h"
#include "controls/left_handed_mirror.h"
#include "core/car_input.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/vehicles/mobile_controls.h"

void applySavedTouchChoices(eng::MobileControls& controls) {
  const float dz = SavedKeys::TiltDeadZone.get();
  // The finite test comes first because std::clamp hands a NaN straight back. A damaged value
  // counts as no dead zone.
  controls.tiltDeadZone = std::isfinite(dz) ? std::clamp(dz, 0.0f, 0.5f) : 0.0f;
  const float zero = SavedKeys::TiltZeroX.get();
  // The saved zero counts only once a calibration has been made; otherwise the tilt is measured
  // from 0.
  controls.tiltZero = SavedKeys::TiltCalibrated.get() == 1 && std::isfinite(zero) ? zero : 0.0f;
  controls.autoAccelerate = SavedKeys::AutoAccelerate.get() == 1;
}

void TouchChoice::describe(eng::TypeBuilder& t) {
  t.field("leftHandedLabel", &TouchChoice::leftHandedLabel)
      .field("autoAccelerateLabel", &TouchChoice::autoAccelerateLabel)
      .field("deadZoneLabel", &TouchChoice::deadZoneLabel)
      .state("leftHanded", &TouchChoice::leftHanded)
      .state("autoAccelerate", &TouchChoice::autoAccelerate)
      .state("deadZone", &TouchChoice::deadZone)
      .op("ToggleLeftHanded", &TouchChoice::ToggleLeftHanded)
      .op("ToggleAutoAccelerate", &TouchChoice::ToggleAutoAccelerate)
      .op("WiderDeadZone", &TouchChoice::WiderDeadZone)
      .op("NarrowerDeadZone", &TouchChoice::NarrowerDeadZone)
      .op("CalibrateTilt", &TouchChoice::CalibrateTilt);
}

bool TouchChoice::autoAccelerate() const {
  return SavedKeys::AutoAccelerate.get() == 1;
}

// Keeps the same limits as applySavedTouchChoices, so the label shows the zone the controls use.
float TouchChoice::deadZone() const {
  const float dz = SavedKeys::TiltDeadZone.get();
  return std::isfinite(dz) ? std::clamp(dz, 0.0f, 0.5f) : 0.0f;
}

void TouchChoice::ToggleAutoAccelerate() {
  SavedKeys::AutoAccelerate.set(autoAccelerate() ? 0 : 1);
  applySavedTouchChoices(engine().system<eng::MobileControls>());
  show();
}

void TouchChoice::stepDeadZone(float by) {
  // Whole steps of 5%: added tenths of floats drift.
  const float dz = std::round((deadZone() + by) * 20) / 20;
  SavedKeys::TiltDeadZone.set(std::clamp(dz, 0.0f, 0.5f));
  applySavedTouchChoices(engine().system<eng::MobileControls>());
  show();
}

void TouchChoice::CalibrateTilt() {
  const eng::Vec3 held = engine().system<eng::Input>().acceleration();
  // Written here as well as in ResetAxes, so that calibrating works in a scene that has no
  // CarInput.
  SavedKeys::TiltZeroX.set(held.x);
  SavedKeys::TiltZeroY.set(held.y);
  SavedKeys::TiltZeroZ.set(held.z);
  SavedKeys::TiltCalibrated.set(1);
  for (CarInput* c : engine().findComponents<CarInput>(true)) c->ResetAxes();
  applySavedTouchChoices(engine().system<eng::MobileControls>());
  show();
}

bool TouchChoice::leftHanded() const {
  return SavedKeys::LeftHanded.get() == 1;
}

void TouchChoice::ToggleLeftHanded() {
  SavedKeys::LeftHanded.set(leftHanded() ? 0 : 1);
  // Refresh reads the saved key, so the key has to be set before this loop.
  for (LeftHandedMirror* m : engine().findComponents<LeftHandedMirror>(true)) m->Refresh();
  show();
}

void TouchChoice::show() {
  if (eng::Text* t = leftHandedLabel.get())
    t->setText(leftHanded() ? "LEFT-HANDED: ON" : "LEFT-HANDED: OFF");
  if (eng::Text* t = autoAccelerateLabel.get())
    t->setText(autoAccelerate() ? "AUTO-GAS: ON" : "AUTO-GAS: OFF");
  // A zone of 0.15 reads "TILT DEAD ZONE 15%".
  if (eng::Text* t = deadZoneLabel.get())
    t->setText("TILT DEAD ZONE " + std::to_string(std::lround(deadZone() * 100)) + "%");
}
