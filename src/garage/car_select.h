#pragma once
// The vehicle select of the numbered levels, one per class of vehicle (vType): it steps through
// the class's vehicles, shows their rating bars and price, buys them with coins and selects the
// one the next level loads. Unlocks and the selection are saved per class (base/saved_keys.h):
// "Car" n / "Bus" n / "Truck" n = 3 when vehicle n is owned, "CarID" / "BusID" / "TruckID" the
// vehicle selected.
//
// When first updated: on a first run ("FirstRun" not 3) vehicle 0 of every class is given and
// "FirstRun" becomes 3; the price of the vehicle on show goes to CarValue; the lock and buy
// button follow its ownership (VehicleUnlockStatus).
//
// NextCar / PrevCar step round the vehicles (only the one on show is shown). Stepping (not
// wrapping) onto vehicles 0 to 6 sets the three rating bars from the design's table. An owned
// car becomes "CarID" as it comes on show; then the lock, the buy button and the price follow.
// SelectCar: an owned car becomes "CarID"; an owned bus or truck becomes "BusID" / "TruckID" and
// its level loads (LevelNameNight when "NightMode" is 3, else LevelNameDay) behind Loading. A
// vehicle not owned is never selected.
//
// BuyCar: with fewer saved "Coins" than the price the shop shows ("caNNOT bUY THE CAR" in the
// log) and nothing changes. Otherwise the price is taken (base/coin_balance.h: every coin
// display refreshes at once) and the vehicle is owned under its own class's key ("bUYING THE
// CAR"). Either way the buy dialog hides and the lock follows. An owned vehicle is not bought
// again. ShowDialog offers NoCashDLG or BuyCarDLG by the coins; HideDialog hides the one given.
//
// Three faults of the design are mended here: a bus or truck bought was written as a car ("Car"
// n), so it was paid for and could never be selected; a locked car coming on show became
// "CarID", so the next level brought a car nobody bought; and the lock and buy button followed
// only cars, so a bus or truck select showed the lock of whatever came before.
//
// `instance` is the select created last.
// Scene fields: cars (objects, one per vehicle), ParCarProperties (three bars), point, Values
// (prices, each at least 0), Lock, Shop, Buy, BuyCarDLG, NoCashDLG, nextButton, Loading,
// TotalScore, CarValue, ID, vType, LevelNameDay, LevelNameNight ("MainLevel" both), ringSport,
// tempG (not used).
// Operations: VehicleUnlockStatus, NextCar, PrevCar, SelectCar, BuyCar, ShowDialog(object),
// HideDialog(object).
// Hooks: onCreate, onStart.
#include <string>
#include <vector>

#include "base/vehicle_type.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class CarSelect : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<CarSelect> instance;

  std::vector<eng::ObjectRef> cars;
  std::vector<eng::Ref<eng::Image>> ParCarProperties;
  eng::ObjectRef point;
  std::vector<int> Values;
  eng::ObjectRef Lock, Shop, Buy, BuyCarDLG, NoCashDLG, nextButton, Loading;
  eng::Ref<eng::Text> TotalScore, CarValue;
  int ID = 0;
  VehicleType vType = VehicleType::Car;
  std::string LevelNameDay = "MainLevel", LevelNameNight = "MainLevel";
  eng::ObjectRef ringSport, tempG;

  void VehicleUnlockStatus();
  void NextCar();
  void PrevCar();
  void SelectCar();
  void BuyCar();
  void ShowDialog(eng::ObjectRef DLG);
  void HideDialog(eng::ObjectRef DLG);

  // Vehicle ID of this select's class is owned.
  bool owned() const;
  // The price of the vehicle on show (0 with no price given).
  int price() const;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void stepped(bool wrapped);
  std::string valuesFault() const;
};
