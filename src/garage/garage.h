#pragma once
// The main menu's showroom: it cycles through its vehicles (vehicleSetting), shows the four
// ratings of the one on show, opens its doors, switches its lights, recolours its body or its
// wheels with the colour picker's wheel, and buys it with coins.
//
// Start: the vehicle of entry currentVehicleNumber is the one in use (currentVehicle); the
// ratings are shown (UpdateStats, also whenever the showroom is enabled). UpdateStats writes the
// entry's ratings and hides the buy button and price of an owned one (shows them otherwise).
// NextVehicle / PreviousVehicle leave colour mode, step round the entries (wrapping), show only
// the entry on show, which becomes SelectedVehicle (an owned one becomes the one in use), and put
// the price of one for sale. BackButton puts the one in use back, tells the main menu
// (MainMenuPanelWanted), and goes back to entry 0.
//
// buy: with fewer saved "Coins" than the price the insufficient-coins panel shows ("IC" in the
// log) and nothing changes. Otherwise the price is taken (base/coin_balance.h: every coin display
// refreshes at once), the entry is owned and in use, and "Purchased" is logged. An owned entry
// is never bought again. A purchase is saved ("ShowroomOwned" n): what the player paid for is
// still owned at the next launch, beside what the scene marks owned.
//
// Every frame, for the entry on show: its doors turn toward open (DoorsMode 1: the left door to
// doorAxle, the right to its mirror) or shut, by 5 x the frame time of the way each frame, in
// the car's own frame so a turning car keeps its doors; its lights are on exactly in LightsMode
// 1; the parts of the colour target take the picker's colour (wheelActiveUI's object active: the
// wheels, else bodyActiveUI's: the body, else nothing); carNameUI reads "CAR " and the entry's
// number from 1.
//
// Scene fields: vehicleRoot, colorPicker, clickDown, cameraRotateSpeed (5), x, y (the showroom
// camera's, not used here), carNameUI, TopSpeed, Acceleration, Suspension, Brakes, Price,
// bodyActiveUI, wheelActiveUI, vehicleSetting (records, vehicle_setting.h),
// currentVehicleNumber, BuyVehical, VehiclePrice, insufficientCoinsPanel, DoorsMode, LightsMode
// (0 or 1). State: currentVehicle, SelectedVehicle (their models).
// Operations: UpdateStats, NextVehicle, PreviousVehicle, buy, BackButton, CarDoors, CarLights,
// ActiveWheelColor(image), ActiveBodyColor(image), SetPointerBool(bool).
// Hooks: onCreate (saved purchases), onEnable, onStart, onUpdate. With no entries every
// operation does nothing.
#include <vector>

#include "character/color_picker.h"
#include "garage/vehicle_setting.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class Garage : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::ObjectRef vehicleRoot;
  eng::Ref<ColorPicker> colorPicker;
  bool clickDown = false;
  float cameraRotateSpeed = 5;
  float x = 0, y = 0;
  eng::Ref<eng::Text> carNameUI, TopSpeed, Acceleration, Suspension, Brakes, Price;
  eng::Ref<eng::Image> bodyActiveUI, wheelActiveUI;
  std::vector<VehicleSetting> vehicleSetting;
  eng::ObjectRef currentVehicle, SelectedVehicle;
  int currentVehicleNumber = 0;
  eng::ObjectRef BuyVehical, VehiclePrice, insufficientCoinsPanel;
  int DoorsMode = 0, LightsMode = 0;

  void UpdateStats();
  void NextVehicle() { step(+1); }
  void PreviousVehicle() { step(-1); }
  void buy();
  void BackButton();
  void CarDoors() { DoorsMode = DoorsMode == 1 ? 0 : 1; }
  void CarLights() { LightsMode = LightsMode == 1 ? 0 : 1; }
  void ActiveWheelColor(eng::Ref<eng::Image> activeImage);
  void ActiveBodyColor(eng::Ref<eng::Image> activeImage);
  void SetPointerBool(bool status) { clickDown = status; }

  // The entry on show, or null with none.
  VehicleSetting* onShow();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onUpdate() override;

 private:
  void step(int by);
  void turnDoors(const VehicleSetting& v, float dt);
  void recolour(const VehicleSetting& v);
};
