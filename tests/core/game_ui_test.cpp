// GameUI: the read-outs (needle, gear letters and colours, speed, bars), the control sets that
// follow the kit's camera, the maps, the headlights and the hints.
#include "core/game_ui.h"

#include <gtest/gtest.h>

#include "core/map_drag.h"
#include "core_fixture.h"
#include "platform/media/camera.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/vehicles/vehicle_camera.h"
#include "platform/vehicles/vehicle_events.h"

namespace {

using core_testing::CoreTest;

constexpr eng::Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1}, kWhite{1, 1, 1, 1};

// Holds a small world of a character, a van and the camera kit. The HUD is not part of the
// constructor, so a test can prepare maps or lamps first and then call makeHud.
class GameUITest : public CoreTest {
 protected:
  GameUITest() {
    character = e.createObject("Character");
    // Built while inactive and switched on at the end, so the components find each other and their
    // settings in place when they come alive.
    van = inactive("Van");
    // There is no ground in this world, and without this the van would fall while frames run.
    van->addComponent<eng::Rigidbody>()->setUseGravity(false);
    // Switched off so the test sets the readings; the status reads them from it.
    controller = van->addComponent<eng::VehicleController>();
    controller->setEnabled(false);
    van->addComponent<eng::VehicleDriveStatus>();
    tank = van->addComponent<FuelSystem>();
    van->setActive(true);

    eng::SceneObject* kit = inactive("Cameras");
    eng::SceneObject* footCam = e.createObject("Foot Camera", kit);
    footCam->addComponent<eng::Camera>();
    auto* follow = footCam->addComponent<eng::FollowCamera>();
    follow->target = character;
    vehicleCam = e.createObject("Vehicle Camera", kit);
    // The vehicle camera starts hidden, which makes on foot the starting state that the HUD has to
    // pick up.
    vehicleCam->setActive(false);
    vehicleCam->addComponent<eng::Camera>();
    auto* vcam = vehicleCam->addComponent<eng::VehicleCamera>();
    cameras = kit->addComponent<eng::CameraSwitch>();
    cameras->vehicleCamera = vcam;
    cameras->playerCamera = follow;
    kit->setActive(true);
  }

  // Builds the panels and read-outs, connects them to the HUD before it is activated, and runs one
  // frame so its start is over on return. It must come before drive(), which reaches the HUD
  // through its static instance.
  GameUI* makeHud() {
    eng::SceneObject* o = inactive("HUD");
    // Looping over the addresses of the members lets one statement create each panel and store it
    // in its own field.
    for (eng::SceneObject** p : {&vehicleControl, &playerControl, &tacho, &bigMap, &miniMap})
      *p = e.createObject("Panel", o);
    tacho->setActive(false);
    bigMap->setActive(false);
    needle = e.createObject("Needle", o);
    speed = e.createObject("Speed", o)->addComponent<eng::Text>();
    gear = e.createObject("Gear", o)->addComponent<eng::Text>();
    fuelBar = e.createObject("Fuel", o)->addComponent<eng::Image>();
    shiftBar = e.createObject("Shift", o)->addComponent<eng::Image>();
    headlight = e.createObject("Headlight", o)->addComponent<eng::Image>();
    GameUI* ui = o->addComponent<GameUI>();
    ui->panels.vehicleControl = vehicleControl;
    ui->panels.playerControl = playerControl;
    ui->panels.tachometer = tacho;
    ui->panels.bigMap = bigMap;
    ui->panels.miniMap = miniMap;
    ui->vehicleUI.tachometerNeedle = needle;
    ui->vehicleUI.speedText = speed;
    ui->vehicleUI.gearText = gear;
    ui->vehicleUI.fuelBar = fuelBar;
    ui->vehicleUI.barShiftGUI = shiftBar;
    ui->vehicleUI.headlight = headlight;
    o->setActive(true);
    frames(1);
    return ui;
  }
  // The kit seats the player: the vehicle camera follows the van, and the bridge (the game
  // manager, in a scene) hands the vehicle to the HUD.
  void drive() {
    // The camera has to be switched first: neither HUD call below is told which vehicle is meant.
    cameras->showVehicle(*van);
    GameUI::instance->UpdateVehicleComponents();
    GameUI::instance->DisplayVehicleUI();
  }

  eng::SceneObject *character = nullptr, *van = nullptr, *vehicleCam = nullptr;
  eng::VehicleController* controller = nullptr;
  FuelSystem* tank = nullptr;
  eng::CameraSwitch* cameras = nullptr;
  // These stay null until makeHud fills them. A test that builds its own HUD must not use them.
  eng::SceneObject *vehicleControl = nullptr, *playerControl = nullptr, *tacho = nullptr;
  eng::SceneObject *bigMap = nullptr, *miniMap = nullptr, *needle = nullptr;
  eng::Text *speed = nullptr, *gear = nullptr;
  eng::Image *fuelBar = nullptr, *shiftBar = nullptr, *headlight = nullptr;
};

TEST(GameUINeedle, SweepsFromMinus175AndStopsAt90) {
  struct Case {
    float rpm, angle;
  };
  // From 0 to 5300 the angle is rpm / 20 - 175, so 1000 gives 50 - 175 = -125 and 3500 gives 0. At
  // 6000 the sum would be 125, which is held at 90.
  const Case cases[] = {{0, -175}, {3500, 0}, {1000, -125}, {5300, 90}, {6000, 90}, {-200, -180}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(GameUI::needleAngle(c.rpm), c.angle) << c.rpm;
}

TEST_F(GameUITest, TheHudStartsWithTheControlsOfTheCameraShown) {
  GameUI* ui = makeHud();
  EXPECT_EQ(GameUI::instance.get(), ui);
  // makeHud never assigns the player, so the HUD has to find the character by itself.
  EXPECT_EQ(ui->player.get(), character);
  EXPECT_FALSE(vehicleControl->activeSelf());
  EXPECT_TRUE(playerControl->activeSelf());
  EXPECT_FALSE(ui->drivingShown());
}

// The two flags, the gear and the speed are the readings put on the controller; text and colour
// are what the gear label must then show.
struct GearCase {
  const char* name;
  bool automatic, neutral;
  int gear;
  float speed;
  const char* text;
  eng::Color color;
};

class GearTextTest : public GameUITest, public ::testing::WithParamInterface<GearCase> {};

TEST_P(GearTextTest, ShowsTheGearLetterInItsColour) {
  const GearCase& c = GetParam();
  GameUI* ui = makeHud();
  drive();
  // The controller is disabled, so these readings stay as written until the update below reads
  // them.
  controller->automaticGear = c.automatic;
  controller->neutralGear = c.neutral;
  controller->currentGear = c.gear;
  controller->speed = c.speed;
  ui->UpdateVehicleUI();
  EXPECT_EQ(gear->text, c.text);
  EXPECT_EQ(gear->color, c.color);
  // The number is kept as it is even when a letter is shown: creeping in gear 2 displays N, yet
  // gearst is 2.
  EXPECT_EQ(ui->gearst, c.gear);
}

// An automatic goes by speed: gear 2 at 0.5 shows N although the neutral flag is off. A manual
// goes by the flag: gear 2 in neutral shows N even at 30, and second gear at standstill still
// shows 2. Gear 0 is reverse for both.
INSTANTIATE_TEST_SUITE_P(
    Gears, GearTextTest,
    ::testing::Values(GearCase{"automaticStandingStill", true, true, 1, 0, "N", kWhite},
                      GearCase{"automaticRollingInGear0", true, false, 0, 4, "R", kRed},
                      GearCase{"automaticInThird", true, false, 3, 40, "3", kGreen},
                      GearCase{"automaticInGearCreeping", true, false, 2, 0.5f, "N", kWhite},
                      GearCase{"manualNeutral", false, true, 2, 30, "N", kWhite},
                      GearCase{"manualReverse", false, false, 0, 0, "R", kRed},
                      GearCase{"manualSecond", false, false, 2, 0, "2", kGreen}),
    core_testing::CaseName());

TEST_F(GameUITest, WhileDrivingTheReadOutsFollowTheVehicleEveryFrame) {
  GameUI* ui = makeHud();
  drive();
  EXPECT_EQ(ui->carController.get(), controller);
  EXPECT_EQ(ui->fuelSystem.get(), tank);
  EXPECT_TRUE(ui->drivingShown());
  // Each reading has its own conversion: 57.8 is cut to 57, not rounded, 3500 rpm is the needle's
  // zero, a shift power of 40 fills 0.4, and 31 in the tank fills half the bar.
  controller->speed = 57.8f;
  controller->motorRPM = 3500;
  controller->powerShift = 40;
  tank->fuelTank = 31;
  // The read-outs are refreshed by this event. No engine frame runs here, so nothing else could
  // have moved them.
  e.events().raise(eng::VehicleDrivingFrame{van, character});
  EXPECT_TRUE(tacho->activeSelf());
  EXPECT_EQ(speed->text, "57");
  EXPECT_FLOAT_EQ(ui->thisAngle, 0);
  EXPECT_NEAR(needle->transform().localEulerAngles().z, 0, 1e-3);
  EXPECT_FLOAT_EQ(shiftBar->fillAmount(), 0.4f);
  EXPECT_FLOAT_EQ(fuelBar->fillAmount(), 0.5f);
  controller->motorRPM = 1000;
  e.events().raise(eng::VehicleDrivingFrame{van, character});
  EXPECT_FLOAT_EQ(ui->thisAngle, -125);
  // The needle turns by the negated angle: -125 becomes a z rotation of 125. Without the change of
  // sign the engine would report 235.
  EXPECT_NEAR(needle->transform().localEulerAngles().z, 125, 1e-3);
}

TEST_F(GameUITest, TheControlSetsFollowTheKitsCamera) {
  GameUI* ui = makeHud();
  cameras->showVehicle(*van);
  ui->EnableRelevantUI();
  EXPECT_TRUE(vehicleControl->activeSelf());
  EXPECT_FALSE(playerControl->activeSelf());
  cameras->showPlayer(*character);
  ui->EnableRelevantUI();
  EXPECT_FALSE(vehicleControl->activeSelf());
  EXPECT_TRUE(playerControl->activeSelf());
  ui->DisableAllUI();
  EXPECT_FALSE(playerControl->activeSelf());
  // These two only add their own set and do not hide the other, so both can be visible together.
  // EnableRelevantUI is the one that chooses.
  ui->EnableVehicleUI();
  ui->EnablePlayerUI();
  EXPECT_TRUE(vehicleControl->activeSelf());
  EXPECT_TRUE(playerControl->activeSelf());
}

TEST_F(GameUITest, TheBigMapHidesTheControlsAndHoldsItsZoomWithinItsRange) {
  eng::SceneObject* mapCam = e.createObject("Big Map Camera");
  mapCam->transform().setPosition(eng::Vec3(0, 300, 0));
  auto* view = mapCam->addComponent<eng::Camera>();
  view->orthographic = true;
  eng::SceneObject* plane = e.createObject("Map Plane");
  auto* drag = plane->addComponent<MapDrag>();
  // Dragging is off while the map is closed. Opening must enable it and closing must disable it
  // again.
  drag->setEnabled(false);
  GameUI* ui = makeHud();
  ui->mapUI.bigMapView = view;
  ui->mapUI.mapPlane = plane;
  // The HUD has already started without a map camera, so the place to which closing the map
  // returns it is set by hand.
  ui->curPosBigMap = mapCam->transform().position();
  ui->ShowBigMap(true);
  EXPECT_TRUE(bigMap->activeSelf());
  EXPECT_TRUE(drag->enabled());
  for (eng::SceneObject* o : {miniMap, tacho, playerControl, vehicleControl})
    EXPECT_FALSE(o->activeSelf());
  // Both steps are far larger than the range, so the size must end exactly on a limit: -400 for
  // the negative step and -200 for the positive one.
  ui->MapSize(-1000);
  // The view's size is checked only after a frame has run, not straight after the call.
  frames(1);
  EXPECT_FLOAT_EQ(view->orthographicSize, -400);
  ui->MapSize(900);
  frames(1);
  EXPECT_FLOAT_EQ(view->orthographicSize, -200);
  mapCam->transform().setPosition(eng::Vec3(50, 300, 20));  // dragged round
  ui->ShowBigMap(false);
  EXPECT_EQ(mapCam->transform().position(), eng::Vec3(0, 300, 0));
  EXPECT_FALSE(bigMap->activeSelf());
  EXPECT_FALSE(drag->enabled());
  EXPECT_TRUE(miniMap->activeSelf());
  EXPECT_TRUE(playerControl->activeSelf()) << "on foot: the on-foot controls come back";
  EXPECT_FALSE(vehicleControl->activeSelf());
}

TEST_F(GameUITest, TheMinimapFollowsThePlayer) {
  eng::SceneObject* plane = e.createObject("Map Plane");
  plane->transform().setPosition(eng::Vec3(0, -50, 0));
  eng::SceneObject* icon = e.createTemplate("Icon");
  auto* mini = e.createObject("Mini Map Camera")->addComponent<eng::Camera>();
  // This HUD is built by hand because the map plane, icon and camera must be assigned before it
  // starts; makeHud would activate it too early.
  eng::SceneObject* hud = inactive("HUD");
  GameUI* ui = hud->addComponent<GameUI>();
  ui->mapUI.mapPlane = plane;
  ui->mapUI.playerIcon = icon;
  ui->mapUI.miniMapView = mini;
  ui->cameraYoffset = 80;
  hud->setActive(true);
  character->transform().setPosition(eng::Vec3(12, 1, -7));
  character->transform().setEulerAngles(eng::Vec3(0, 30, 0));
  frames(1);
  // An assertion that ends the test is needed, since the next line dereferences the icon.
  ASSERT_NE(GameUI::instPlayerIcon.get(), nullptr);
  const eng::Transform& placed = GameUI::instPlayerIcon->transform();
  // The icon takes x and z from the character but its height from the plane: -50 + 5 = -45. The
  // camera likewise stands at -50 + 80 = 30. The pitch of 90 lays the icon flat, to be seen from
  // above.
  EXPECT_NEAR(glm::distance(placed.position(), eng::Vec3(12, -45, -7)), 0, 1e-4);
  EXPECT_NEAR(placed.eulerAngles().x, 90, 1e-2);
  EXPECT_NEAR(glm::distance(mini->transform().position(), eng::Vec3(12, 30, -7)), 0, 1e-4);
}

TEST_F(GameUITest, ToggleHeadlightsSwitchesTheVehiclesLampsAndTheButtonsColour) {
  eng::SceneObject* lamps = e.createObject("Lamps", van);
  // The lamps belong to the vehicle's controller, so the HUD needs drive() before it has anything
  // to switch.
  controller->headlights = {lamps};
  GameUI* ui = makeHud();
  drive();
  ui->ToggleHeadlights();
  EXPECT_TRUE(ui->headlightsOn);
  EXPECT_TRUE(lamps->activeSelf());
  EXPECT_EQ(headlight->color, (eng::Color{1, 0.92f, 0.016f, 1}));
  ui->ToggleHeadlights();
  EXPECT_FALSE(ui->headlightsOn);
  EXPECT_FALSE(lamps->activeSelf());
  EXPECT_EQ(headlight->color, kWhite);
}

TEST_F(GameUITest, DisableGetOutPanelTakesItselfOffTheGetOutButton) {
  GameUI* ui = makeHud();
  eng::SceneObject* hint = e.createObject("Get Out Hint");
  ui->panels.getOutCar = hint;
  auto* button = e.createObject("Get Out")->addComponent<eng::Button>();
  ui->vehicleGetOutBtn = button;
  int others = 0;
  button->addListener([&] { ++others; });
  ui->DisableGetOutPanelOnGetOut();
  ui->DisableGetOutPanelOnGetOut();  // added once
  // Two listeners are the counting one and a single copy of the HUD's own, although it was asked
  // for twice.
  EXPECT_EQ(button->listenerCount(), 2u);
  // The HUD's handler removes itself during the click. The other handler must still run in that
  // same click and remain for later ones.
  button->click();
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_EQ(button->listenerCount(), 1u) << "the other handler stays";
  EXPECT_EQ(others, 1);
}

}  // namespace
