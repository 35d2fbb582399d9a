// The showroom: cycling through the vehicles with their ratings and prices, buying one with
// coins (and keeping it), its doors, lights and colours.
#include "garage/garage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/game_events.h"
#include "economy_fixture.h"
#include "platform/media/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color_wheel.h"
#include "platform/ui/rect_layout.h"

namespace {

using garage_testing::EconomyTest;

// Runs a Garage component in the fixture's engine and checks what it shows, sells, stores and
// paints. make() builds the showroom while its object is inactive, then activates it and takes one
// frame, so a test starts from a garage already running. Tests call the garage's methods and read
// its fields, the stored values and which objects are shown. Effects that need frames are checked
// after frames() or seconds(). make() must run before model() or models(), because both go through
// g.
class ShowroomTest : public EconomyTest {
 protected:
  // Four vehicles: 0 owned, 1 for 500, 2 for 1200, 3 owned.
  Garage* make(const std::vector<int>& prices = {0, 500, 1200, 0}) {
    // The object stays inactive until the vehicles and labels are filled in, so the garage does
    // not start up with an empty list.
    eng::SceneObject* o = inactive("Showroom");
    g = o->addComponent<Garage>();
    for (size_t i = 0; i < prices.size(); ++i) {
      const std::string n = std::to_string(i);
      VehicleSetting v;
      v.name = "Vehicle " + n;
      // Each rating has its own tens digit and the index as its units: vehicle 1 gets 11, 21, 31
      // and 41. A label showing the wrong rating or the wrong vehicle therefore fails.
      v.topSpeed = 10 + static_cast<int>(i);
      v.acceleration = 20 + static_cast<int>(i);
      v.suspension = 30 + static_cast<int>(i);
      v.brakes = 40 + static_cast<int>(i);
      v.price = prices[i];
      // A set islocked means owned here, despite the name: price 0 gives true, 500 gives false,
      // and buying turns it true.
      v.islocked = prices[i] == 0;
      eng::SceneObject* model = e.createObject("Model " + n);
      v.vehicle = model;
      // The doors are children of the model, so their local angles are measured in the car's
      // frame.
      v.leftDoor = e.createObject("Left Door", model);
      v.rightDoor = e.createObject("Right Door", model);
      v.lights = e.createObject("Lights", model);
      eng::SceneObject* body = e.createObject("Body", model);
      body->addComponent<eng::MeshRenderer>()->mesh = "box";
      v.bodyMat = {body};
      eng::SceneObject* rim = e.createObject("Rim", model);
      rim->addComponent<eng::MeshRenderer>()->mesh = "cylinder";
      v.ringMat = {rim};
      model->setActive(i == 0);
      g->vehicleSetting.push_back(v);
    }
    g->TopSpeed = text("Top Speed");
    g->Acceleration = text("Acceleration");
    g->Suspension = text("Suspension");
    g->Brakes = text("Brakes");
    g->Price = text("Price");
    g->carNameUI = text("Name");
    buyButton = e.createObject("Buy");
    price = e.createObject("Price Tag");
    noCoins = e.createObject("No Coins");
    noCoins->setActive(false);
    g->BuyVehical = buyButton;
    g->VehiclePrice = price;
    g->insufficientCoinsPanel = noCoins;
    o->setActive(true);
    frames(1);
    return g;
  }
  eng::SceneObject* model(size_t i) { return g->vehicleSetting[i].vehicle.get(); }
  std::vector<bool> models() {
    std::vector<bool> out;
    for (size_t i = 0; i < g->vehicleSetting.size(); ++i) out.push_back(shown(model(i)));
    return out;
  }
  // A renderer without a material gives -1 in every channel, which no picked colour has, so -1
  // means never painted. The part must have a MeshRenderer, since r is used unchecked.
  static eng::Color paintOf(const eng::ObjectRef& part) {
    const auto* r = part->getComponent<eng::MeshRenderer>();
    return r->material() ? r->material()->color("_Color") : eng::Color{-1, -1, -1, -1};
  }

  // These point at things living in the engine. Once the showroom object is destroyed, g must not
  // be used until make() sets it again.
  Garage* g = nullptr;
  eng::SceneObject *buyButton = nullptr, *price = nullptr, *noCoins = nullptr;
};

TEST_F(ShowroomTest, SteppingRoundShowsOneVehicleWithItsRatingsAndTheBuyButtonOfOneForSale) {
  make();
  EXPECT_EQ(g->currentVehicle.get(), model(0));
  EXPECT_EQ(g->TopSpeed->text, "10");
  EXPECT_FALSE(shown(buyButton)) << "vehicle 0 is owned";
  g->NextVehicle();
  EXPECT_EQ(models(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(g->SelectedVehicle.get(), model(1));
  EXPECT_EQ(g->currentVehicle.get(), model(0)) << "one for sale is not the one in use";
  EXPECT_EQ(g->Brakes->text, "41");
  EXPECT_EQ(g->Price->text, "500");
  EXPECT_TRUE(shown(buyButton));
  EXPECT_TRUE(shown(price));
  // These two steps go through vehicle 2, for sale, to vehicle 3, owned, so only the second
  // changes currentVehicle.
  g->NextVehicle();
  g->NextVehicle();
  EXPECT_EQ(g->currentVehicle.get(), model(3)) << "an owned one stepped onto is in use";
  g->NextVehicle();
  EXPECT_EQ(g->currentVehicleNumber, 0) << "from the last round to the first";
  g->PreviousVehicle();
  EXPECT_EQ(g->currentVehicleNumber, 3) << "and back";
  frames(1);
  // The label counts from 1, so index 3 reads CAR 4, and the vehicle's own name, Vehicle 3, is not
  // what appears.
  EXPECT_EQ(g->carNameUI->text, "CAR 4");
}

TEST_F(ShowroomTest, BuyingTakesThePriceOnlyWhenTheCoinsAreThereAndKeepsThePurchase) {
  store.setInt("Coins", 499);
  make();
  g->NextVehicle();
  g->buy();  // one coin short
  EXPECT_TRUE(shown(noCoins));
  EXPECT_EQ(onDisk("Coins"), 499);
  EXPECT_FALSE(g->vehicleSetting[1].islocked);
  EXPECT_TRUE(eng::Log::contains("IC"));

  // The coins change while the garage is running, so this purchase succeeds only if buy() works
  // from the new balance and not the earlier 499.
  store.setInt("Coins", 500);  // exactly the price
  g->buy();
  EXPECT_EQ(onDisk("Coins"), 0);
  EXPECT_TRUE(g->vehicleSetting[1].islocked);
  EXPECT_EQ(g->currentVehicle.get(), model(1));
  EXPECT_FALSE(shown(buyButton));
  EXPECT_TRUE(eng::Log::contains("Purchased"));
  EXPECT_EQ(onDisk("ShowroomOwned1"), 1);
  // 800 would cover the price again, so a second charge would show as 300.
  store.setInt("Coins", 800);
  g->buy();  // owned: never paid for twice
  EXPECT_EQ(onDisk("Coins"), 800);

  // The next launch: the vehicle paid for is still owned.
  e.destroyImmediate(&g->object());
  // make() sets islocked from the price, so vehicle 1 begins as not owned and only the stored
  // purchase can turn it true.
  make();
  EXPECT_TRUE(g->vehicleSetting[1].islocked);
  EXPECT_FALSE(g->vehicleSetting[2].islocked);
}

TEST_F(ShowroomTest, BackPutsTheVehicleInUseBackAndTellsTheMenu) {
  // Declared before the subscription whose handler refers to it, so the counter is destroyed after
  // it.
  int toMenu = 0;
  const eng::Subscription menu =
      e.events().subscribe<MainMenuPanelWanted>([&](const MainMenuPanelWanted&) { ++toMenu; });
  make();
  g->NextVehicle();
  g->NextVehicle();  // vehicle 2, for sale, on show
  g->BackButton();
  EXPECT_EQ(models(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(g->currentVehicleNumber, 0);
  EXPECT_EQ(toMenu, 1);
}

TEST_F(ShowroomTest, DoorsSwingOpenAndShutInTheCarsFrameAndTheLightsFollowTheirMode) {
  make();
  eng::SceneObject* car = model(0);
  // With the car at 90 degrees, a left door turned to 45 in world space would read 315 locally and
  // fail the check below.
  car->transform().setEulerAngles({0, 90, 0});  // turned on the turntable
  g->CarDoors();
  seconds(2);
  const eng::Vec3 open = g->vehicleSetting[0].leftDoor->transform().localEulerAngles();
  EXPECT_NEAR(open.y, 45, 0.5);
  // 315 is -45 on a scale of 0 to 360, the mirror of the left door.
  EXPECT_NEAR(g->vehicleSetting[0].rightDoor->transform().localEulerAngles().y, 315, 0.5);
  g->CarDoors();
  seconds(2);
  EXPECT_NEAR(g->vehicleSetting[0].leftDoor->transform().localEulerAngles().y, 0, 0.5);
  EXPECT_FALSE(shown(g->vehicleSetting[0].lights.get())) << "LightsMode 0";
  g->CarLights();
  frames(1);
  EXPECT_TRUE(shown(g->vehicleSetting[0].lights.get()));
}

TEST_F(ShowroomTest, ThePickersColourGoesToTheBodyOrTheWheelsByTheTabOpen) {
  make();
  eng::SceneObject* canvas = e.createObject("Canvas");
  canvas->addComponent<eng::Canvas>();
  eng::SceneObject* w = e.createObject("Wheel", canvas);
  w->addComponent<eng::RectLayout>()->sizeDelta = {200, 200};
  auto* wheel = w->addComponent<eng::ColorWheel>();
  eng::SceneObject* po = inactive("Picker");
  auto* picker = po->addComponent<ColorPicker>();
  picker->fcp = wheel;
  po->setActive(true);
  g->colorPicker = picker;
  auto* bodyTab = e.createObject("Body Tab")->addComponent<eng::Image>();
  auto* wheelTab = e.createObject("Wheel Tab")->addComponent<eng::Image>();
  const VehicleSetting& v = g->vehicleSetting[0];
  frames(1);
  EXPECT_EQ(paintOf(v.bodyMat[0]).r, -1) << "no tab open: nothing painted";

  // The angle on the wheel gives the hue: {0, 1} lies at 90 degrees, which is red 0.5, green 1,
  // blue 0. The later {-1, 0} lies at 180, which is red 0, green 1, blue 1.
  wheel->pickAt({0, 1});  // chartreuse
  g->ActiveBodyColor(bodyTab);
  frames(1);
  EXPECT_NEAR(paintOf(v.bodyMat[0]).r, 0.5, 1e-3);
  EXPECT_NEAR(paintOf(v.bodyMat[0]).g, 1, 1e-3);
  EXPECT_EQ(paintOf(v.ringMat[0]).r, -1);

  g->ActiveWheelColor(wheelTab);
  EXPECT_FALSE(shown(bodyTab));
  wheel->pickAt({-1, 0});  // cyan
  frames(1);
  EXPECT_NEAR(paintOf(v.ringMat[0]).b, 1, 1e-3);
  EXPECT_NEAR(paintOf(v.ringMat[0]).r, 0, 1e-3);
  EXPECT_NEAR(paintOf(v.bodyMat[0]).r, 0.5, 1e-3) << "the body keeps its colour";
  g->NextVehicle();  // stepping on leaves colour mode
  EXPECT_FALSE(shown(wheelTab));
  EXPECT_FALSE(shown(bodyTab));
}

}  // namespace
