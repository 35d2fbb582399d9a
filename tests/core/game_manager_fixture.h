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

  // An ad manager on the stand-in, started with consent, its H rewarded video loaded; `video`
  // is what that video does ("leave=1": closed early, unpaid; empty: watched to its end).
  void startAds(const std::string& video = "") {
    eng::SceneObject* o = e.createObject("Ads");
    ads = o->addComponent<AdsManagerWrapper>();
    ads->HRewardedadUnitId = {"rv-h-0"};
    ads->MRewardedadUnitId = {"rv-m-0"};
    ads->LRewardedadUnitId = {"rv-l-0"};
    ads->initialize(true);
    for (int i = 0; i < 200 && !ads->InitSucceded(); ++i) frames(1);
    ASSERT_TRUE(ads->InitSucceded());
    if (!video.empty()) videoOutcome(video);
    ads->LoadRewardedH();
    seconds(1);
    ASSERT_TRUE(ads->IsBestRewardedAvailable());
  }
  // What the next load of the H video does ("leave=1": closed early, unpaid).
  void videoOutcome(const std::string& items) {
    std::vector<std::string> errors;
    auto parsed = eng::parseAdUnitOutcomes("rv-h-0: " + items, errors);
    ASSERT_TRUE(errors.empty());
    e.system<eng::AdService>().setOutcome("rv-h-0", parsed.at("rv-h-0"));
  }
  bool adOnScreen() { return e.system<eng::AdService>().display().has_value(); }
  // Frames until the ad on screen has gone (at most a minute of real time).
  void watchAd() {
    for (int i = 0; i < 3000 && adOnScreen(); ++i) frames(1);
    frames(1);
  }

  FakeRoute* route = nullptr;
  FuelStations* stations = nullptr;
  AdsManagerWrapper* ads = nullptr;

 private:
  eng::SceneObject* character_ = nullptr;
};

}  // namespace core_testing
