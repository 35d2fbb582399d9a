/*
 * Steps through the vehicles of one class, sells them for coins and saves which one is selected.
 * ID is the state shared by it all: the price, the ownership test, the vehicle on show and the
 * saved selection are derived from it. NextCar and PrevCar change ID and then call stepped, which
 * brings the screen into line. Ownership lives in the saved keys rather than in a member, so the
 * lock and buy button are refreshed from there after a step or a purchase.
 */
#include "garage/car_select.h"

#include "base/coin_balance.h"
#include "base/saved_keys.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace {

// The rating bars of vehicles 0 to 6, as the design gives them.
constexpr float kBars[7][3] = {{0.4f, 0.3f, 0.4f}, {0.5f, 0.4f, 0.5f}, {0.6f, 0.2f, 0.4f},
                               {0.4f, 0.4f, 0.6f}, {0.5f, 0.4f, 0.6f}, {0.7f, 0.4f, 0.7f},
                               {0.8f, 0.8f, 0.8f}};
// The value saved for an owned vehicle; the first-run and night-mode keys are compared with the
// same number.
constexpr int kUnlocked = 3;

}  // namespace

void CarSelect::describe(eng::TypeBuilder& t) {
  using C = CarSelect;
  t.field("cars", &C::cars)
      .field("ParCarProperties", &C::ParCarProperties)
      .field("point", &C::point)
      .field("Values", &C::Values)
      .rule("Values", &C::valuesFault)
      .field("Lock", &C::Lock)
      .field("Shop", &C::Shop)
      .field("Buy", &C::Buy)
      .field("BuyCarDLG", &C::BuyCarDLG)
      .field("NoCashDLG", &C::NoCashDLG)
      .field("nextButton", &C::nextButton)
      .field("Loading", &C::Loading)
      .field("TotalScore", &C::TotalScore)
      .field("CarValue", &C::CarValue)
      .field("ID", &C::ID)
      .atLeast(0)
      .field("vType", &C::vType)
      .field("LevelNameDay", &C::LevelNameDay)
      .field("LevelNameNight", &C::LevelNameNight)
      .field("ringSport", &C::ringSport)
      .field("tempG", &C::tempG)
      .op("VehicleUnlockStatus", &C::VehicleUnlockStatus)
      .op("NextCar", &C::NextCar)
      .op("PrevCar", &C::PrevCar)
      .op("SelectCar", &C::SelectCar)
      .op("BuyCar", &C::BuyCar)
      .op("ShowDialog", &C::ShowDialog)
      .op("HideDialog", &C::HideDialog);
}

// Names the first negative price by its index, so {100, -5, -1} reports price 1.
std::string CarSelect::valuesFault() const {
  for (size_t i = 0; i < Values.size(); ++i)
    if (Values[i] < 0) return "price " + std::to_string(i) + " is below 0";
  return {};
}

void CarSelect::onCreate() {
  instance = this;
}

void CarSelect::onStart() {
  // On the first run vehicle 0 of each class is given to the player. The marker is written after
  // the grants, and later starts skip the block.
  if (SavedKeys::FirstRun.get() != kUnlocked) {
    for (VehicleType t : {VehicleType::Car, VehicleType::Bus, VehicleType::Truck})
      SavedKeys::Unlocked(t, 0).set(kUnlocked);
    SavedKeys::FirstRun.set(kUnlocked);
  }
  if (eng::Text* value = CarValue.get()) value->setText(std::to_string(price()));
  VehicleUnlockStatus();
}

bool CarSelect::owned() const {
  return SavedKeys::Unlocked(vType, ID).get() == kUnlocked;
}

int CarSelect::price() const {
  // A vehicle with no entry in Values has the price 0; the bounds test also keeps a negative ID
  // from being cast to an index.
  return ID >= 0 && static_cast<size_t>(ID) < Values.size() ? Values[static_cast<size_t>(ID)] : 0;
}

void CarSelect::VehicleUnlockStatus() {
  const bool locked = !owned();
  showObject(Lock, locked);
  showObject(Buy, locked);
}

void CarSelect::NextCar() {
  const int n = static_cast<int>(cars.size());
  // With three vehicles, ID 2 wraps to 0. With an empty list n - 1 is -1, so ID also goes to 0.
  const bool wraps = ID >= n - 1;
  ID = wraps ? 0 : ID + 1;
  stepped(wraps);
}

void CarSelect::PrevCar() {
  const bool wraps = ID <= 0;
  ID = wraps ? static_cast<int>(cars.size()) - 1 : ID - 1;
  // An empty list makes the wrapped index 0 - 1 = -1, which is brought back to 0 here.
  if (ID < 0) ID = 0;
  stepped(wraps);
}

// The design's world mover slides the platform on; here the vehicle on show is the one shown.
void CarSelect::stepped(bool wrapped) {
  for (size_t i = 0; i < cars.size(); ++i) showObject(cars[i], static_cast<int>(i) == ID);
  // kBars has rows for IDs 0 to 6 only, and ParCarProperties may hold fewer than three bars, so
  // both are bounded.
  if (!wrapped && ID >= 0 && ID < 7)
    for (size_t bar = 0; bar < 3 && bar < ParCarProperties.size(); ++bar)
      if (eng::Image* fill = ParCarProperties[bar].get()) fill->setFillAmount(kBars[ID][bar]);
  // Stepping onto an owned car already saves it as selected; buses and trucks are saved only by
  // SelectCar.
  if (vType == VehicleType::Car && owned()) SavedKeys::SelectedID(VehicleType::Car).set(ID);
  VehicleUnlockStatus();
  if (eng::Text* value = CarValue.get()) value->setText(std::to_string(price()));
}

void CarSelect::SelectCar() {
  if (!owned()) return;
  SavedKeys::SelectedID(vType).set(ID);
  // For cars the choice ends with the save. Buses and trucks go on to load their day or night
  // level from here.
  if (vType == VehicleType::Car) return;
  showObject(Loading, true);
  engine().loadScene(SavedKeys::NightMode.get() == kUnlocked ? LevelNameNight : LevelNameDay);
}

void CarSelect::BuyCar() {
  if (!owned()) {
    // A refused spend opens the shop and leaves the vehicle locked; ownership is saved only after
    // the payment has gone through.
    if (!CoinBalance::spend(price())) {
      showObject(Shop, true);
      eng::Log::info("caNNOT bUY THE CAR");
    } else {
      SavedKeys::Unlocked(vType, ID).set(kUnlocked);
      showObject(Lock, false);
      showObject(Buy, false);
      eng::Log::info("bUYING THE CAR");
    }
  }
  // The dialog closes whether the vehicle was bought, refused or already owned.
  showObject(BuyCarDLG, false);
  VehicleUnlockStatus();
}

void CarSelect::ShowDialog(eng::ObjectRef) {
  // Having exactly the price is enough: at a price of 500, a total of 499 opens NoCashDLG and 500
  // opens BuyCarDLG. No coins are taken until BuyCar.
  showObject(CoinBalance::total() < price() ? NoCashDLG : BuyCarDLG, true);
}

void CarSelect::HideDialog(eng::ObjectRef DLG) {
  showObject(DLG, false);
}
