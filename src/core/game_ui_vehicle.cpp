// GameUI: the vehicle's read-outs, headlights and horn, and the stop-vehicle sequences.
#include <algorithm>
#include <string>
#include "base/show_object.h"

#include "core/game_manager.h"
#include "core/game_ui.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/vehicles/driving_input.h"

namespace {

constexpr eng::Color kGreen{0, 1, 0, 1};
constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kYellow{1, 0.92f, 0.016f, 1};

// A null text is ignored here, which lets showGear pass the gear text on without checking it
// first.
void setGear(eng::Text* text, std::string s, eng::Color c) {
  if (!text) return;
  text->setText(std::move(s));
  text->color = c;
}

}  // namespace

// Each 20 rpm moves the needle one degree from a rest angle of -175: 0 rpm gives -175, 3500 gives
// 0, and from 5300 upward the clamp holds it at 90.
float GameUI::needleAngle(float rpm) {
  return std::clamp(rpm / 20 - 175, -180.0f, 90.0f);
}

// Caches the three components that the other vehicle methods read, taken from the camera switch's
// vehicle target. With no camera switch or no target it returns early, and the handles from the
// previous call stay as they were.
void GameUI::UpdateVehicleComponents() {
  const eng::CameraSwitch* s = switch_.get();
  eng::SceneObject* vehicle = s ? s->vehicleCameraTarget() : nullptr;
  if (!vehicle) return;
  vehicleStatus = vehicle->getComponent<eng::VehicleDriveStatus>();
  carController = vehicle->getComponent<eng::VehicleController>();
  fuelSystem = vehicle->getComponent<FuelSystem>();
}

// Refreshes the dashboard from the drive status cached by UpdateVehicleComponents. Without a
// status it returns before touching anything, so the read-outs keep their last values. Each widget
// is checked on its own, so a missing one doesn't stop the rest.
void GameUI::UpdateVehicleUI() {
  const eng::VehicleDriveStatus* status = vehicleStatus.get();
  if (!status) return;
  if (eng::SceneObject* tacho = panels.tachometer.get(); tacho && !tacho->activeSelf())
    tacho->setActive(true);
  gearst = status->currentGear();
  const float speed = status->speed();
  // The cast drops the fraction instead of rounding, so 49.9 shows as 49.
  if (eng::Text* t = vehicleUI.speedText.get()) t->setText(std::to_string(static_cast<int>(speed)));
  showGear();
  thisAngle = needleAngle(status->motorRPM());
  if (eng::SceneObject* needle = vehicleUI.tachometerNeedle.get())
    needle->transform().setLocalEulerAngles(eng::Vec3(0, 0, -thisAngle));
  // The power shift is divided by 100 to get a fill fraction: 50 fills half the bar.
  if (eng::Image* shift = vehicleUI.barShiftGUI.get())
    shift->setFillAmount(status->powerShift() / 100);
  const FuelSystem* tank = fuelSystem.get();
  if (eng::Image* bar = vehicleUI.fuelBar.get(); bar && tank) bar->setFillAmount(tank->fill());
}

// Reads the status without a null check, so it may run only after the caller has made sure there
// is one, as UpdateVehicleUI does.
void GameUI::showGear() {
  const eng::VehicleDriveStatus* status = vehicleStatus.get();
  eng::Text* text = vehicleUI.gearText.get();
  const int gear = status->currentGear();
  const float speed = status->speed();
  // In automatic mode the speed decides first: at 1 or less the text is N whatever the gear. Above
  // that, gear 2 shows a green 2, while gear 0 or below shows a red R.
  if (status->automaticGear()) {
    if (gear > 0 && speed > 1)
      setGear(text, std::to_string(gear), kGreen);
    else if (speed > 1)
      setGear(text, "R", kRed);
    else
      setGear(text, "N", kWhite);
    return;
  }
  // The neutral flag has to be tested before the gear number, because gear 0 without that flag
  // means reverse here.
  if (status->neutralGear())
    setGear(text, "N", kWhite);
  else if (gear != 0)
    setGear(text, std::to_string(gear), kGreen);
  else
    setGear(text, "R", kRed);
}

// The HUD keeps the light state in headlightsOn and doesn't read it from the vehicle, so the flag
// flips even when the button image or the vehicle is missing.
void GameUI::ToggleHeadlights() {
  eng::VehicleController* vehicle = carController.get();
  eng::Image* button = vehicleUI.headlight.get();
  if (headlightsOn) {
    if (button) button->color = kWhite;
    if (vehicle) vehicle->SetHeadlights(false);
    headlightsOn = false;
  } else {
    if (button) button->color = kYellow;
    if (vehicle) vehicle->SetHeadlights(true);
    headlightsOn = true;
  }
}

void GameUI::Horn(bool pressed) {
  if (eng::VehicleController* vehicle = carController.get()) vehicle->Horn(pressed);
}

// ---- stopping the player's vehicle ----

eng::VehicleController* GameUI::stoppingVehicle() const {
  // The controller cached by the HUD comes first; the game manager's current one is only the
  // fallback, and the result is null when neither exists.
  if (eng::VehicleController* v = carController.get()) return v;
  const GameManager* manager = GameManager::Instance.get();
  return manager ? manager->currentCarController.get() : nullptr;
}

// The braking step shared by the stop sequences. It leaves the brake input pressed when it has
// braked a vehicle, so each caller releases the brake afterwards.
eng::Sequence<> GameUI::brakeUntilStopped() {
  eng::DrivingInput& input = engine().system<eng::DrivingInput>();
  input.clearControls();
  // Held as a handle, not a raw pointer, because the vehicle may be destroyed during the wait
  // below.
  const eng::Ref<eng::VehicleController> vehicle = stoppingVehicle();
  if (!vehicle) co_return;
  const float brakePower = vehicle->brakePower;
  const float stiffness = vehicle->stiffness;
  vehicle->brakePower = 99999;
  vehicle->stiffness = 20;
  input.brake = true;
  // Stopped means a speed below 3, not exactly 0. The wait also ends when the vehicle is gone;
  // otherwise the lambda would read through an empty handle.
  co_await eng::wait::until([vehicle] { return !vehicle || vehicle->speed < 3; });
  if (eng::VehicleController* v = vehicle.get()) {
    v->brakePower = brakePower;
    v->stiffness = stiffness;
  }
}

eng::SequenceTask<bool> GameUI::DisableControlsAndStopVehicle() {
  return startSequence(disableControlsAndStop());
}

eng::Sequence<bool> GameUI::disableControlsAndStop() {
  showObject(panels.vehicleControl, false);
  co_await brakeUntilStopped();
  co_await eng::wait::nextFrame();  // the stop is reported before the controls come back
  engine().system<eng::DrivingInput>().brake = false;
  showObject(panels.vehicleControl, true);
  co_return true;
}

eng::SequenceTask<> GameUI::DisbableControlsAndStopVehicleForLevel() {
  return startSequence(disableControlsAndStopForLevel());
}

// Unlike disableControlsAndStop, this leaves the vehicle controls hidden at the end, so showing
// them again is up to other code.
eng::Sequence<> GameUI::disableControlsAndStopForLevel() {
  showObject(panels.vehicleControl, false);
  co_await brakeUntilStopped();
  engine().system<eng::DrivingInput>().brake = false;
}

eng::SequenceTask<> GameUI::StopVehicleForLevel() {
  return startSequence(stopForLevel());
}

eng::Sequence<> GameUI::stopForLevel() {
  co_await brakeUntilStopped();
  engine().system<eng::DrivingInput>().brake = false;
}

eng::SequenceTask<bool> GameUI::StopVehicle() {
  return startSequence(stopVehicle());
}

// Waits one frame and answers true, without touching the brake input or the vehicle's settings.
eng::Sequence<bool> GameUI::stopVehicle() {
  co_await eng::wait::nextFrame();
  co_return true;
}
