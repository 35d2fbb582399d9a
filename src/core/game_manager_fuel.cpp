// GameManager: the low-fuel panel and its refills, the refuelling panel and button, the route to
// the nearest gas station, refilling the whole fleet.
#include "core/game_manager.h"
#include "core/player_vehicles_controller.h"
#include "core/quest_flow.h"
#include "core/route_guide.h"
#include "core/seam.h"
#include "core/show_object.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"

void GameManager::RefuelingInitiator(bool show_) {
  showObject(refuelingInitiatorBtn, show_);
}

void GameManager::ShowRefuelingPanel() {
  showObject(refulingPanel, true);
}

// Undoes a refuelling stop in three steps: both the panel and the button that opens it go away,
// the player's body is handed back to physics, and the route is drawn to the quest's destination
// again.
void GameManager::HideRefuelingPanel() {
  showObject(refulingPanel, false);
  showObject(refuelingInitiatorBtn, false);
  if (eng::SceneObject* player = ActivePlayer.get()) {
    // A kinematic body does not react to forces, so a player left that way could not drive off.
    // The body may sit on a parent of the active player, hence the search upwards.
    eng::Rigidbody* body = player->getComponentInParent<eng::Rigidbody>();
    if (body && body->isKinematic()) body->setIsKinematic(false);
  }
  if (QuestFlow* quests = Seam<QuestFlow>::current()) {
    // SetNearestFuelStationAsTarget may have turned the route towards a gas station. Without a
    // quest destination the route stays as it is.
    if (eng::SceneObject* destination = quests->destinationTarget()) {
      if (RouteGuide* route = drawPath()) route->setRouteTarget(destination);
    }
  }
}

void GameManager::SetRefueling(bool on) {
  isRefuling = on;
}

void GameManager::ShowFuelLowPanel() {
  showObject(lowFuelPanel, true);
}

void GameManager::HideFuelLowPanel() {
  engine().time().setTimeScale(1);
  showObject(lowFuelPanel, false);
}

// The first callback starts the refill; the second only closes the panel and lets time run,
// leaving the tank as it was.
void GameManager::RefillByShowingAd() {
  // The callbacks can come after this manager is gone, so they hold a handle and test it instead
  // of using a bare this.
  const eng::Ref<GameManager> self(this);
  adCalls().ShowBestRewardedAvailable(
      [self] {
        if (self) self->RefillFuel();
      },
      [self] {
        if (self) self->HideFuelLowPanel();
      });
}

void GameManager::RefillFuel() {
  engine().time().setTimeScale(1);
  FuelSystem* tank = currentFuelSystem.get();
  // A second request while a refill runs is dropped; two sequences would both add fuel in the same
  // frame.
  if (!tank || isRunning(refill_)) return;
  refill_ = startSequence(refillSequence(tank));
}

eng::Sequence<> GameManager::refillSequence(eng::Ref<FuelSystem> tank) {
  // The tank it started on: a player who gets out meanwhile still finds it filled.
  while (tank && tank->fuelTank < tank->fuelTankCapacity - 1) {
    tank->addFuel(refuelSpeed * engine().time().delta());
    co_await eng::wait::endOfFrame();
  }
  showObject(lowFuelPanel, false);
  isGoingToRefuel = false;
  // The sequence counts as running for this half second too, so RefillFuel ignores further calls
  // until it is over.
  co_await eng::wait::seconds(0.5f);
}

void GameManager::SetNearestFuelStationAsTarget() {
  eng::SceneObject* from = nullptr;
  if (eng::VehicleController* vehicle = currentCarController.get())
    from = &vehicle->object();
  else
    from = ActivePlayer.get();
  // Measured from the vehicle when there is one, otherwise from the active player. With no
  // stations or no starting point the route is left alone, but the panel still closes and time
  // still runs.
  if (FuelStations* stations = fuelStations.get(); stations && from)
    pointRouteAt(stations->nearestTo(from->transform().position()));
  engine().time().setTimeScale(1);
  showObject(lowFuelPanel, false);
}

void GameManager::RefuelAllVehicles() {
  PlayerVehiclesController* fleet = PlayerVehiclesController::Instance.get();
  if (!fleet) return;
  for (const eng::ObjectRef& ref : fleet->playerVehicles) {
    eng::SceneObject* vehicle = ref.get();
    if (!vehicle) continue;
    FuelSystem* tank = vehicle->getComponent<FuelSystem>();
    // A tank on the vehicle itself comes first; the children are searched only when it has none,
    // switched-off ones included.
    if (!tank) tank = vehicle->getComponentInChildren<FuelSystem>(/*includeInactive=*/true);
    if (tank) tank->Refuel();
  }
}

void GameManager::RefuelAllVehicles(Reward) {
  RefuelAllVehicles();
  showObject(carRefueledToast, true);
  // The hide is called by name after 4 seconds, so renaming HideRefueledToast means changing this
  // string as well.
  invoke(eng::Name("HideRefueledToast"), 4);
}

void GameManager::HideRefueledToast() {
  showObject(carRefueledToast, false);
}
