#pragma once
// The watch over the fuel of the vehicle the player drives, and the refuelling around it: the
// low-fuel panel and its refills, the refuelling button and panel, the way to a gas station,
// refilling the whole fleet. One concern of the scene's game manager, which holds the watch as a
// part, gives it its hooks and forwards the names its scene data and buttons use (refuelSpeed,
// lowFuelPanel, RefillFuel, ...); the gas stations of this library reach the scene's watch through
// current().
//
// Low-fuel watch (watch(), every frame): with a tank below 0.5 and no refuel under way, the game
// pauses (time scale 0), isGoingToRefuel is set and the low-fuel panel and warning show; a tank at
// 0.5 or more hides the warning. A tank that runs dry (its vehicle stands) offers the panel again,
// once each time it runs dry, even with a refuel under way (the way to a station taken) unless a
// refill is filling it. On foot (no tank followed) nothing is watched.
//
// Refills add refuelSpeed units a second of game time until the tank is within a unit of its
// capacity (the last unit is not added); the low-fuel panel may then be raised again. A refill
// started on a tank keeps filling it when the player gets out meanwhile.
//
// The refuelling button shows while a station offers it (RefuelingInitiator) and the player
// drives: out of the vehicle at the station it hides until the player gets back in, since the
// station's panel fills only the tank of the vehicle driven.
//
// The route to a station is asked of the route line on the hub (RouteTo, base/game_events.h):
// the nearest station by straight-line distance from where the player is, drawn at once.
//
// The watch's sequences and delayed calls are its host component's (the game manager): they end
// with it, and ad callbacks that come after it is gone do nothing. Main thread only.
#include <vector>

#include "base/seam.h"
#include "fuel/fuel_stations.h"
#include "fuel/fuel_system.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"

class FuelWatch {
 public:
  // ---- configured (the host's scene fields) ----
  float refuelSpeed = 1;
  eng::ObjectRef refuelingInitiatorBtn, refulingPanel, lowFuelPanel, lowFuelWarning;
  eng::ObjectRef carRefueledToast;

  // ---- state ----
  bool isGoingToRefuel = false;
  bool isRefuling = false;  // SetRefueling's; nothing reads it
  eng::Ref<FuelSystem> currentFuelSystem;
  eng::Ref<FuelStations> fuelStations;

  // The scene's watch: that of the live host attached last, or null.
  static FuelWatch* current() { return Seam<FuelWatch>::current(); }
  // At the host's creation: the watch works through it and becomes current().
  void attach(eng::Component& host);

  // Follows the vehicle the player got into (its tank, if it has one), or none on foot.
  void follow(eng::SceneObject* vehicle);
  // One turn of the low-fuel watch; the host calls it every frame.
  void watch();

  void RefuelingInitiator(bool show);
  void ShowRefuelingPanel();
  // Hides the panel and its button; the body above `player` (what the player controls) moves
  // again if it was held; then RefuelingPanelClosed goes up the hub.
  void HideRefuelingPanel(eng::SceneObject* player);
  void SetRefueling(bool on) { isRefuling = on; }
  void ShowFuelLowPanel();
  void HideFuelLowPanel();
  void RefillByShowingAd();
  void RefillFuel();
  // `from`: where the player is (the vehicle driven, else the character).
  void SetNearestFuelStationAsTarget(eng::SceneObject* from);
  // Every tank of `vehicles` (on each vehicle or below it) full.
  void RefuelAllVehicles(const std::vector<eng::ObjectRef>& vehicles);
  void showRefueledToast(bool on);

  // ---- for the gas stations ----
  // The tank of the vehicle the player drives; null on foot.
  FuelSystem* refuelTank() const { return currentFuelSystem.get(); }
  // A station refill has finished: the low-fuel panel may be raised again.
  void refuelFinished() { isGoingToRefuel = false; }

 private:
  eng::Sequence<> refillSequence(eng::Ref<FuelSystem> tank);
  void offerRefuel();
  void showRefuelingButton();
  eng::Component& host() const { return *host_.get(); }

  eng::Ref<eng::Component> host_;
  eng::SequenceHandle refill_;
  bool wasEmpty_ = false;          // the followed tank was dry at the last watch
  bool refuelingOffered_ = false;  // a station has a vehicle in it (RefuelingInitiator)
};
