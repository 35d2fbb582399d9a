/*
 * Runs the showroom around one index, currentVehicleNumber: onShow turns it into an entry, and
 * stepping, buying, the stats and the per-frame work all go through that entry. In these records
 * islocked set to true means owned, so the buy controls show when it is false. SelectedVehicle
 * follows the entry being browsed, while currentVehicle stays on the one in use, which lets
 * BackButton undo browsing. The door, light and colour operations only set state; onUpdate applies
 * it each frame.
 */
#include "garage/garage.h"

#include <string>

#include "base/coin_balance.h"
#include "base/game_events.h"
#include "base/saved_keys.h"
#include "base/show_object.h"
#include "garage/paint.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace {

void write(const eng::Ref<eng::Text>& text, int value) {
  if (eng::Text* t = text.get()) t->setText(std::to_string(value));
}

// The door's own turn toward the target, a share of the way each frame (normalised linear
// interpolation, as the design's showroom does).
void turnToward(const eng::ObjectRef& door, const eng::Quat& target, float share) {
  eng::SceneObject* d = door.get();
  if (!d) return;
  eng::Transform& t = d->transform();
  const eng::Quat from = t.localRotation();
  // The shorter way round.
  const eng::Quat to = glm::dot(from, target) < 0 ? -target : target;
  // The share is capped at 1 so a slow frame lands on the target instead of passing it: a 0.3 s
  // frame gives 5 x 0.3 = 1.5, cut to 1. Blending two unit quaternions gives a shorter one, hence
  // the normalising.
  t.setLocalRotation(glm::normalize(glm::mix(from, to, std::min(share, 1.0f))));
}

void paintAll(const std::vector<eng::ObjectRef>& parts, const eng::Color& c) {
  for (const eng::ObjectRef& part : parts)
    if (eng::SceneObject* o = part.get()) paint(*o, c);
}

}  // namespace

void VehicleSetting::describe(eng::RecordBuilder<VehicleSetting>& b) {
  b.field("name", &VehicleSetting::name)
      .field("topSpeed", &VehicleSetting::topSpeed)
      .field("acceleration", &VehicleSetting::acceleration)
      .field("suspension", &VehicleSetting::suspension)
      .field("brakes", &VehicleSetting::brakes)
      .field("islocked", &VehicleSetting::islocked)
      .field("vehicle", &VehicleSetting::vehicle)
      .field("ringMat", &VehicleSetting::ringMat)
      .field("bodyMat", &VehicleSetting::bodyMat)
      .field("lights", &VehicleSetting::lights)
      .field("doorAxle", &VehicleSetting::doorAxle)
      .field("leftDoor", &VehicleSetting::leftDoor)
      .field("rightDoor", &VehicleSetting::rightDoor)
      .field("price", &VehicleSetting::price)
      .atLeast(0);
}

void Garage::describe(eng::TypeBuilder& t) {
  using G = Garage;
  t.field("vehicleRoot", &G::vehicleRoot)
      .field("colorPicker", &G::colorPicker)
      .field("clickDown", &G::clickDown)
      .field("cameraRotateSpeed", &G::cameraRotateSpeed)
      .field("x", &G::x)
      .field("y", &G::y)
      .field("carNameUI", &G::carNameUI)
      .field("TopSpeed", &G::TopSpeed)
      .field("Acceleration", &G::Acceleration)
      .field("Suspension", &G::Suspension)
      .field("Brakes", &G::Brakes)
      .field("Price", &G::Price)
      .field("bodyActiveUI", &G::bodyActiveUI)
      .field("wheelActiveUI", &G::wheelActiveUI)
      .field("vehicleSetting", &G::vehicleSetting)
      .field("currentVehicleNumber", &G::currentVehicleNumber)
      .atLeast(0)
      .field("BuyVehical", &G::BuyVehical)
      .field("VehiclePrice", &G::VehiclePrice)
      .field("insufficientCoinsPanel", &G::insufficientCoinsPanel)
      .field("DoorsMode", &G::DoorsMode)
      .range(0, 1)
      .field("LightsMode", &G::LightsMode)
      .range(0, 1)
      .state("currentVehicle", &G::currentVehicle)
      .state("SelectedVehicle", &G::SelectedVehicle)
      .op("UpdateStats", &G::UpdateStats)
      .op("NextVehicle", &G::NextVehicle)
      .op("PreviousVehicle", &G::PreviousVehicle)
      .op("buy", &G::buy)
      .op("BackButton", &G::BackButton)
      .op("CarDoors", &G::CarDoors)
      .op("CarLights", &G::CarLights)
      .op("ActiveWheelColor", &G::ActiveWheelColor)
      .op("ActiveBodyColor", &G::ActiveBodyColor)
      .op("SetPointerBool", &G::SetPointerBool);
}

// The pointer leads into vehicleSetting, so it must not be kept across a change to that vector's
// size. Callers have to handle null, which also covers an index beyond the last entry.
VehicleSetting* Garage::onShow() {
  if (currentVehicleNumber < 0 ||
      static_cast<size_t>(currentVehicleNumber) >= vehicleSetting.size())
    return nullptr;
  return &vehicleSetting[static_cast<size_t>(currentVehicleNumber)];
}

void Garage::onCreate() {
  // Saved purchases only add ownership: an entry the scene already marks as owned stays owned
  // without a key.
  for (size_t i = 0; i < vehicleSetting.size(); ++i)
    if (SavedKeys::ShowroomOwned(static_cast<int>(i)).get() == 1) vehicleSetting[i].islocked = true;
}

void Garage::onEnable() {
  UpdateStats();
}

void Garage::onStart() {
  if (VehicleSetting* v = onShow()) {
    currentVehicle = v->vehicle;
    SelectedVehicle = v->vehicle;
  }
  UpdateStats();
}

void Garage::UpdateStats() {
  const VehicleSetting* v = onShow();
  if (!v) return;
  write(TopSpeed, v->topSpeed);
  write(Acceleration, v->acceleration);
  write(Suspension, v->suspension);
  write(Brakes, v->brakes);
  showObject(BuyVehical, !v->islocked);
  showObject(VehiclePrice, !v->islocked);
}

void Garage::step(int by) {
  if (vehicleSetting.empty()) return;
  if (wheelActiveUI.get()) {
    showObject(wheelActiveUI.get(), false);
    showObject(bodyActiveUI.get(), false);
  }
  const int n = static_cast<int>(vehicleSetting.size());
  // The second remainder is needed because C++ keeps the sign of a negative one. With 3 entries,
  // stepping back from 0 gives -1 % 3 = -1, then -1 + 3 = 2; stepping on from 2 gives 3 % 3 = 0,
  // then 3 % 3 = 0 again.
  currentVehicleNumber = ((currentVehicleNumber + by) % n + n) % n;
  for (int i = 0; i < n; ++i) {
    VehicleSetting& v = vehicleSetting[static_cast<size_t>(i)];
    if (i != currentVehicleNumber) {
      showObject(v.vehicle, false);
      continue;
    }
    showObject(v.vehicle, true);
    SelectedVehicle = v.vehicle;
    // Reads the entry through currentVehicleNumber, so the index has to be moved before this loop.
    UpdateStats();
    // Browsing past a vehicle that is not owned leaves currentVehicle at the last owned one.
    if (v.islocked) currentVehicle = v.vehicle;
  }
  if (const VehicleSetting* v = onShow(); v && !v->islocked) write(Price, v->price);
}

void Garage::buy() {
  VehicleSetting* v = onShow();
  if (!v || v->islocked) return;
  // The spend is both the check and the payment, so ownership is granted only after it succeeds.
  if (!CoinBalance::spend(v->price)) {
    showObject(insufficientCoinsPanel, true);
    eng::Log::info("IC");
    return;
  }
  v->islocked = true;
  // The flag above serves this session, and the key restores it in onCreate. The key holds the
  // entry's position, so reordering vehicleSetting would move saved purchases to other vehicles.
  SavedKeys::ShowroomOwned(currentVehicleNumber).set(1);
  currentVehicle = v->vehicle;
  UpdateStats();
  eng::Log::info("Purchased");
}

void Garage::BackButton() {
  // Hiding comes first because both handles can name the same model, as they do after stepping to
  // an owned vehicle; the other order would leave it hidden.
  showObject(SelectedVehicle, false);
  showObject(currentVehicle, true);
  engine().events().raise(MainMenuPanelWanted{});
  currentVehicleNumber = 0;
  UpdateStats();
}

void Garage::ActiveWheelColor(eng::Ref<eng::Image> activeImage) {
  showObject(activeImage.get(), true);
  wheelActiveUI = activeImage;
  showObject(bodyActiveUI.get(), false);
}

// Hiding the wheel image is what hands the colour to the body: recolour tests the wheels first, so
// an active wheel image would win.
void Garage::ActiveBodyColor(eng::Ref<eng::Image> activeImage) {
  showObject(activeImage.get(), true);
  bodyActiveUI = activeImage;
  showObject(wheelActiveUI.get(), false);
}

void Garage::onUpdate() {
  if (eng::Text* name = carNameUI.get())
    name->setText("CAR " + std::to_string(currentVehicleNumber + 1));
  const VehicleSetting* v = onShow();
  if (!v) return;
  turnDoors(*v, engine().time().delta());
  recolour(*v);
  showObject(v->lights, LightsMode == 1);
}

// The design turns each door's world rotation; here the door turns in its car's frame, so a car
// on a turntable keeps its doors on it. Unturned, the two are the same.
void Garage::turnDoors(const VehicleSetting& v, float dt) {
  const bool open = DoorsMode == 1;
  // doorAxle holds Euler angles in degrees, converted here to radians. With (0, 60, 0) the left
  // door opens to 60 about y and the right one to -60; shut is no local rotation for either.
  const eng::Quat left = open ? eng::Quat(glm::radians(v.doorAxle)) : eng::identityQuat();
  const eng::Quat right = open ? eng::Quat(glm::radians(-v.doorAxle)) : eng::identityQuat();
  // The share applies to the turn still left, so doors slow down as they arrive: at 60 frames a
  // second each frame covers 5/60, about 8 percent of the rest.
  turnToward(v.leftDoor, left, 5 * dt);
  turnToward(v.rightDoor, right, 5 * dt);
}

void Garage::recolour(const VehicleSetting& v) {
  const ColorPicker* picker = colorPicker.get();
  if (!picker) return;
  const eng::Image* wheels = wheelActiveUI.get();
  const eng::Image* body = bodyActiveUI.get();
  // The test covers the whole hierarchy, so hiding a parent panel also stops the painting. The
  // parts then keep their last colour.
  if (wheels && wheels->object().activeInHierarchy())
    paintAll(v.ringMat, picker->color());
  else if (body && body->object().activeInHierarchy())
    paintAll(v.bodyMat, picker->color());
}
