#pragma once
// A game manager on its own object (with route guidance beside it), a character, vehicles with
// tanks, and an ad manager on the ad stand-in for the flows that wait for a rewarded video.
#include <functional>
#include <string>

#include "core/game_manager.h"
#include "core_fixture.h"
#include "fuel/fuel_stations.h"
#include "fuel/fuel_system.h"
#include "platform/ads/ad_service.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/third_person_controller.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_drive_status.h"
#include "services/ads_manager_wrapper.h"

namespace core_testing {

class GameManagerTest : public CoreTest {
 protected:
  // The manager, configured before it is created, then started (one frame).
  GameManager* makeManager(const std::function<void(GameManager&)>& configure = {}) {
    eng::SceneObject* o = inactive("Manager");
    route = o->addComponent<FakeRoute>();
    stations = o->addComponent<FuelStations>();
    GameManager* m = o->addComponent<GameManager>();
    m->thirdPersonController = character()->getComponent<eng::ThirdPersonController>();
    if (configure) configure(*m);
    o->setActive(true);
    frames(1);
    return m;
  }
  eng::SceneObject* character() {
    if (!character_) {
      character_ = inactive("Character");
      auto* body = character_->addComponent<eng::Rigidbody>();
      body->setIsKinematic(true);
      body->setUseGravity(false);
      character_->addComponent<eng::CapsuleCollider>();
      character_->addComponent<eng::ThirdPersonController>();
      character_->setActive(true);
    }
    return character_;
  }
  // A vehicle the player could drive, with a tank (no wheels: it stands where it is put).
  eng::SceneObject* vehicle(const std::string& name, float tank = 62, float capacity = 62) {
    eng::SceneObject* v = inactive(name);
    v->addComponent<eng::Rigidbody>()->setUseGravity(false);
    v->addComponent<eng::VehicleController>();
    v->addComponent<eng::VehicleDriveStatus>();
    auto* fuel = v->addComponent<FuelSystem>();
    fuel->fuelTankCapacity = capacity;
    fuel->fuelTank = tank;
    v->setActive(true);
    return v;
  }
  static FuelSystem& tankOf(eng::SceneObject* v) { return *v->getComponent<FuelSystem>(); }

  FakeRoute* route = nullptr;
  FuelStations* stations = nullptr;

 private:
  eng::SceneObject* character_ = nullptr;
};

}  // namespace core_testing
