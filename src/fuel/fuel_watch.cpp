#include "fuel/fuel_watch.h"

#include "base/game_events.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"
#include "services/ad_calls.h"

void FuelWatch::attach(eng::Component& host) {
  host_ = &host;
  Seam<FuelWatch>::attach(host, *this);
}

void FuelWatch::follow(eng::SceneObject* vehicle) {
  currentFuelSystem = vehicle ? vehicle->getComponent<FuelSystem>() : nullptr;
  wasEmpty_ = false;
  showRefuelingButton();
}

// The station offers the button while a vehicle stands in it, but only a driver can refuel: out
// of the vehicle the refill panel has no tank to fill, so the button waits for the player to get
// back in.
void FuelWatch::showRefuelingButton() {
  showObject(refuelingInitiatorBtn, refuelingOffered_ && currentFuelSystem.get());
}

void FuelWatch::watch() {
  FuelSystem* tank = currentFuelSystem.get();
  if (!tank || !host_) return;
  // A tank that runs dry while a refuel is under way (on the way to a station) would never raise
  // the panel again, and the vehicle stands: running dry offers the choices once more.
  const bool empty = tank->fuelTank <= 0;
  const bool ranDry = empty && !wasEmpty_ && !host().isRunning(refill_);
  wasEmpty_ = empty;
  if ((tank->fuelTank < 0.5f && !isGoingToRefuel) || ranDry) {
    offerRefuel();
  } else if (tank->fuelTank >= 0.5f) {
    showObject(lowFuelWarning, false);
  }
}

void FuelWatch::offerRefuel() {
  host().engine().time().setTimeScale(0);
  isGoingToRefuel = true;
  showObject(lowFuelPanel, true);
  showObject(lowFuelWarning, true);
}

void FuelWatch::RefuelingInitiator(bool show) {
  refuelingOffered_ = show;
  showRefuelingButton();
}

void FuelWatch::ShowRefuelingPanel() {
  showObject(refulingPanel, true);
}

void FuelWatch::HideRefuelingPanel(eng::SceneObject* player) {
  showObject(refulingPanel, false);
  refuelingOffered_ = false;
  showObject(refuelingInitiatorBtn, false);
  if (player) {
    eng::Rigidbody* body = player->getComponentInParent<eng::Rigidbody>();
    if (body && body->isKinematic()) body->setIsKinematic(false);
  }
  if (host_) host().engine().events().raise(RefuelingPanelClosed{});
}

void FuelWatch::ShowFuelLowPanel() {
  showObject(lowFuelPanel, true);
}

void FuelWatch::HideFuelLowPanel() {
  if (host_) host().engine().time().setTimeScale(1);
  showObject(lowFuelPanel, false);
}

void FuelWatch::RefillByShowingAd() {
  // The watch lives inside its host: while the host is there, so is the watch.
  const eng::Ref<eng::Component> alive = host_;
  adCalls().ShowBestRewardedAvailable(
      [alive, this] {
        if (alive) RefillFuel();
      },
      [alive, this] {
        if (alive) HideFuelLowPanel();
      });
}

void FuelWatch::RefillFuel() {
  if (!host_) return;
  host().engine().time().setTimeScale(1);
  FuelSystem* tank = currentFuelSystem.get();
  if (!tank || host().isRunning(refill_)) return;
  refill_ = host().startSequence(refillSequence(tank));
}

eng::Sequence<> FuelWatch::refillSequence(eng::Ref<FuelSystem> tank) {
  while (tank && tank->fuelTank < tank->fuelTankCapacity - 1) {
    tank->addFuel(refuelSpeed * host().engine().time().delta());
    co_await eng::wait::endOfFrame();
  }
  showObject(lowFuelPanel, false);
  isGoingToRefuel = false;
  co_await eng::wait::seconds(0.5f);
}

void FuelWatch::SetNearestFuelStationAsTarget(eng::SceneObject* from) {
  if (!host_) return;
  if (FuelStations* stations = fuelStations.get(); stations && from) {
    if (eng::SceneObject* station = stations->nearestTo(from->transform().position()))
      host().engine().events().raise(RouteTo{station, RouteDraw::Redraw});
  }
  host().engine().time().setTimeScale(1);
  showObject(lowFuelPanel, false);
}

void FuelWatch::RefuelAllVehicles(const std::vector<eng::ObjectRef>& vehicles) {
  for (const eng::ObjectRef& ref : vehicles) {
    eng::SceneObject* vehicle = ref.get();
    if (!vehicle) continue;
    FuelSystem* tank = vehicle->getComponent<FuelSystem>();
    if (!tank) tank = vehicle->getComponentInChildren<FuelSystem>(/*includeInactive=*/true);
    if (tank) tank->Refuel();
  }
}

void FuelWatch::showRefueledToast(bool on) {
  showObject(carRefueledToast, on);
}
