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
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/file_scene_source.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_drive_status.h"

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

  eng::Engine e;
};

}  // namespace vehicles_test
