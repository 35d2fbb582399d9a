#pragma once
// Shared set-up for the vehicle kit's tests: a fresh engine reading the game's own scenes folder
// (so the vehicles are the real templates, as tuned), flat ground, and helpers that drive a
// vehicle for a number of fixed steps of 0.02 s.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "gametypes/register_game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/media/camera.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/file_scene_source.h"
#include "platform/touch/steering_wheel.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_pointer.h"
#include "platform/vehicles/camera_switch.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/driving_input.h"
#include "platform/vehicles/follow_camera.h"
#include "platform/vehicles/vehicle_camera.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_drive_status.h"
#include "platform/vehicles/vehicle_enter_exit.h"
#include "platform/vehicles/vehicle_manager.h"

namespace vehicles_test {

using eng::Vec3;

inline std::filesystem::path scenesFolder() {
  if (const char* src = std::getenv("DT_SOURCE_DIR")) return std::filesystem::path(src) / "scenes";
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
         "scenes";
}

class VehicleTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    registerGameTypes(eng::TypeRegistry::global());
    eng::random().seed(1);
    eng::Log::clear();
    e.setSceneSource(eng::makeFileSceneSource(scenesFolder().string()));
  }

  eng::PhysicsWorld& world() { return e.system<eng::PhysicsWorld>(); }

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) e.step(kStep);
  }
  void seconds(float s) { step(static_cast<int>(s / kStep + 0.5f)); }

  eng::SceneObject* ground() {
    eng::SceneObject* g = e.createObject("Ground");
    g->addComponent<eng::PlaneCollider>();
    return g;
  }
  eng::SceneObject* wall(const Vec3& pos, const Vec3& size) {
    eng::SceneObject* w = e.createObject("Wall");
    w->transform().setPosition(pos);
    w->addComponent<eng::BoxCollider>()->setSize(size);
    return w;
  }
  // A copy of a vehicle template at a place, heading along +Z.
  eng::SceneObject* spawn(const std::string& name, const Vec3& pos = Vec3(0)) {
    eng::SceneObject* v = e.instantiateTemplate(name);
    EXPECT_NE(v, nullptr) << name;
    if (v) v->transform().setPosition(pos);
    return v;
  }
  // The same, settled on its springs on the ground, its status Player so a driver may drive it.
  eng::SceneObject* parked(const std::string& name, const Vec3& pos = Vec3(0)) {
    eng::SceneObject* v = spawn(name, pos);
    if (!v) return nullptr;
    step(50);
    v->getComponent<eng::VehicleDriveStatus>()->vehicleStatus = eng::VehicleStatus::Player;
    return v;
  }
  static eng::VehicleController& controllerOf(eng::SceneObject* v) {
    return *v->getComponent<eng::VehicleController>();
  }
  static eng::Rigidbody& bodyOf(eng::SceneObject* v) { return *v->getComponent<eng::Rigidbody>(); }

  // Drives with this input for up to `maxSeconds` or until `done` holds; the seconds taken.
  template <class Done>
  float driveUntil(eng::SceneObject* v, const eng::DriverInput& in, float maxSeconds, Done done) {
    eng::VehicleController& c = controllerOf(v);
    c.setDriverInput(in);
    int n = 0;
    const int limit = static_cast<int>(maxSeconds / kStep);
    while (n < limit && !done()) {
      step();
      ++n;
    }
    return static_cast<float>(n) * kStep;
  }
  static eng::DriverInput throttle(float t = 1, float steer = 0) {
    eng::DriverInput in;
    in.throttle = t;
    in.steer = steer;
    return in;
  }
  static eng::DriverInput footBrake() {
    eng::DriverInput in;
    in.footBrake = 1;
    return in;
  }
  static eng::DriverInput handbrake() {
    eng::DriverInput in;
    in.handbrake = true;
    return in;
  }
  // Accelerates with a full throttle until the speed (km/h) is reached; false when it is not
  // within a minute.
  bool speedUp(eng::SceneObject* v, float kmh) {
    eng::VehicleController& c = controllerOf(v);
    driveUntil(v, throttle(), 60, [&] { return c.speed >= kmh; });
    return c.speed >= kmh;
  }

  // An on-screen steering wheel 400 across centred at (300, 300) on a 1920 x 1080 screen whose
  // canvas is as large, so screen pixels and canvas units are one.
  eng::SteeringWheel* screenWheel() {
    e.system<eng::UiPointer>().setScreenSize(eng::Vec2(1920, 1080));
    eng::SceneObject* canvas = e.createObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    eng::SceneObject* w = e.createObject("Wheel", canvas);
    auto* layout = w->addComponent<eng::RectLayout>();
    layout->anchorMin = layout->anchorMax = eng::Vec2(0, 0);
    layout->anchoredPosition = eng::Vec2(300, 300);
    layout->sizeDelta = eng::Vec2(400, 400);
    return w->addComponent<eng::SteeringWheel>();
  }

  eng::Engine e;
};

// The city driving kit wired as a scene wires it: ground, the camper van at (2, 0, 8) heading
// +Z, the character at the origin, an on-foot and a vehicle camera, and the kit's manager with
// its camera switch.
class KitTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    ground();
    van = spawn("CamperVan", Vec3(2, 0, 8));
    player = spawn("Player", Vec3(0));
    footCamera = e.createObject("Player Camera");
    footCamera->addComponent<eng::FollowCamera>()->target = player;
    vehicleCamera = e.createObject("Vehicle Camera");
    vehicleCamera->addComponent<eng::VehicleCamera>();
    eng::SceneObject* kit = e.createObject("Vehicle Kit");
    cameras = kit->addComponent<eng::CameraSwitch>();
    cameras->vehicleCamera = vehicleCamera->getComponent<eng::VehicleCamera>();
    cameras->playerCamera = footCamera->getComponent<eng::FollowCamera>();
    manager = kit->addComponent<eng::VehicleManager>();
    manager->player = player->getComponent<eng::VehicleEnterExit>();
    manager->cameraSwitch = cameras;
    step();
  }

  eng::VehicleEnterExit& entry() { return *player->getComponent<eng::VehicleEnterExit>(); }
  eng::DrivingInput& driving() { return e.system<eng::DrivingInput>(); }
  eng::VehicleDriveStatus& status() { return *van->getComponent<eng::VehicleDriveStatus>(); }
  eng::CarComponents& fittings() { return *van->getComponent<eng::CarComponents>(); }
  // Puts the character beside the van's driver door, in its handle's trigger.
  void besideTheDoor() {
    const Vec3 h = fittings().handleTrigger->transform().position();
    player->transform().setPosition(Vec3(h.x - 0.3f, 0.03f, h.z));
    step(2);
  }
  // Runs frames until the character's phase is `p` (at most `maxSeconds`); the seconds taken.
  float until(eng::VehicleEnterExit::Phase p, float maxSeconds = 10) {
    int n = 0;
    while (entry().phase() != p && n < static_cast<int>(maxSeconds / kStep)) {
      step();
      ++n;
    }
    return static_cast<float>(n) * kStep;
  }

  eng::SceneObject* van = nullptr;
  eng::SceneObject* player = nullptr;
  eng::SceneObject* footCamera = nullptr;
  eng::SceneObject* vehicleCamera = nullptr;
  eng::CameraSwitch* cameras = nullptr;
  eng::VehicleManager* manager = nullptr;
};

}  // namespace vehicles_test
