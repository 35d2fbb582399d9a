#pragma once
// Shared set-up for the fuel tests: an engine with the game's types, a saved-key store of the
// test's own, a component holding the scene's fuel watch as the game manager does, and a
// stand-in for the tutorial that the stations reach through its seam.
#include <gtest/gtest.h>

#include <string>

#include "base/fuel_tutorial.h"
#include "base/seam.h"
#include "fuel/fuel_system.h"
#include "fuel/fuel_watch.h"
#include "fuel/register_fuel_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/platform_types.h"
#include "platform/prefs/prefs_service.h"
#include "platform/prefs/prefs_store.h"
#include "platform/settings/settings.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_drive_status.h"
#include "services/register_services_types.h"

namespace fuel_testing {

// Holds the scene's fuel watch the way the game manager does, attached at creation (the low-fuel
// watch itself is the game manager's tests' matter). Its refuelling button is an object of its
// own.
class WatchHost : public eng::Component {
 public:
  FuelWatch watch;
  eng::SceneObject* button = nullptr;

  bool buttonShown() const { return button->activeSelf(); }
  // The tank the player drives, as the game manager's SetActiveVehicle gives it.
  void drive(eng::SceneObject* vehicle) { watch.follow(vehicle); }

 protected:
  void onCreate() override {
    button = engine().createObject("Refuelling Button");
    button->setActive(false);
    watch.refuelingInitiatorBtn = button;
    watch.attach(*this);
  }
};

class FakeTutorial : public eng::Component, public FuelTutorial {
 public:
  // Showing is the default, so merely adding this component puts a test inside the tutorial.
  bool showing = true;
  int advances = 0;
  bool tutorialShowing() const override { return showing; }
  void advanceTutorial() override { ++advances; }

 protected:
  void onCreate() override { Seam<FuelTutorial>::attach(*this, *this); }
};

class FuelTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  FuelTest() {
    // The type registry outlives a single test, so a static initialiser fills it once per process,
    // however many fixtures are built.
    static const bool registered = [] {
      eng::registerPlatformTypes(eng::TypeRegistry::global());
      registerServicesTypes(eng::TypeRegistry::global());
      registerFuelTypes(eng::TypeRegistry::global());
      return true;
    }();
    (void)registered;
    eng::Settings::instance().reset();
    eng::Log::clear();
  }
  ~FuelTest() override { eng::Settings::instance().reset(); }

  void frames(int n) { e.advance(n, kDt); }
  // Adding a half rounds to the nearest whole frame, since the division may land just under one
  // and the cast would then drop it: 0.2 s is 10 frames.
  void seconds(double s) { frames(static_cast<int>(s / kDt + 0.5)); }

  // A vehicle with a tank, its controller switched off so the test sets the engine speed.
  eng::SceneObject* vehicle(float tank = 62, float capacity = 62, const char* tag = "Vehicle") {
    eng::SceneObject* v = e.createObject("Vehicle");
    v->setActive(false);
    v->setTag(tag);
    v->addComponent<eng::BoxCollider>();
    v->addComponent<eng::VehicleController>()->setEnabled(false);
    v->addComponent<eng::VehicleDriveStatus>();
    auto* f = v->addComponent<FuelSystem>();
    f->fuelTankCapacity = capacity;
    f->fuelTank = tank;
    v->setActive(true);
    frames(1);  // the tank finds its vehicle when first updated
    return v;
  }
  static FuelSystem& tankOf(eng::SceneObject* v) { return *v->getComponent<FuelSystem>(); }
  static eng::Collider& colliderOf(eng::SceneObject* v) {
    return *v->getComponent<eng::BoxCollider>();
  }
  WatchHost* host() {
    if (!host_) host_ = e.createObject("Manager")->addComponent<WatchHost>();
    return host_;
  }

  // The order of these three matters: members are destroyed in reverse, so the engine and its
  // components go first, then the scope, and the store they may still use goes last.
  eng::PrefsStore store{""};
  eng::PrefsScope useStore{store};
  eng::Engine e;

 private:
  WatchHost* host_ = nullptr;
};

}  // namespace fuel_testing
