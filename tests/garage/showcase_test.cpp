// The showcase pieces: a turntable and a level vehicle's saved paint.
#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "garage/car_rotate.h"
#include "garage/color_loader.h"
#include "platform/media/mesh_renderer.h"

namespace {

using garage_testing::EconomyTest;

// Each test builds a scene object, sets the component's public fields, steps the fixture's engine
// and reads the result back from the transform or the material. The turntable test checks the axis
// and the angle separately, since neither check alone pins the rotation down. The paint test runs
// a table of saved indexes through the same set-up, with a new object for each row.
TEST_F(EconomyTest, ATurntableTurnsItsCarAboutItsOwnUpAxis) {
  eng::SceneObject* car = e.createObject("Car");
  car->transform().setEulerAngles({0, 0, 10});  // tilted: its own up is not the world's
  auto* turn = e.createObject("Turntable")->addComponent<CarRotate>();
  turn->car = car;
  seconds(1);  // 50 frames of 0.02 s at 10 degrees a second
  const eng::Vec3 up = car->transform().rotation() * eng::Vec3(0, 1, 0);
  const eng::Vec3 upBefore = eng::Quat(glm::radians(eng::Vec3(0, 0, 10))) * eng::Vec3(0, 1, 0);
  EXPECT_NEAR(glm::distance(up, upBefore), 0, 1e-4) << "turned about that axis";
  // Taking the starting tilt off the left leaves the rotation added in the car's own frame: 50 ×
  // 0.02 × 10 = 10 degrees. The up-vector check alone would also pass for a car that never turned.
  const eng::Quat turned =
      glm::inverse(eng::Quat(glm::radians(eng::Vec3(0, 0, 10)))) * car->transform().rotation();
  EXPECT_NEAR(glm::degrees(glm::angle(turned)), 10, 0.05);
}

TEST_F(EconomyTest, ALevelVehicleTakesTheSavedPaintOfItsClassAndIndex) {
  const struct {
    const char* what;
    int saved;
    bool painted;
  } cases[] = {{"index 0", 0, true},
               {"index 7, the last", 7, true},
               {"index 8", 8, false},
               {"below 0", -1, false},
               {"no such colour", 5, false}};
  for (const auto& c : cases) {
    store.setInt("TruckColor3", c.saved);
    // The object stays inactive until its type, CarID and colours are set, so the loader first
    // runs with all of them in place.
    eng::SceneObject* o = inactive("Body");
    auto* r = o->addComponent<eng::MeshRenderer>();
    auto* paint = o->addComponent<ColorLoader>();
    paint->vehicleType = VehicleType::Truck;
    paint->CarID = "3";
    paint->Colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1},
                     {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};
    // Index 5 is within 0 to 7, but a list cut to four colours has no entry for it, so no material
    // is expected.
    if (c.saved == 5) paint->Colors.resize(4);
    o->setActive(true);
    frames(1);
    EXPECT_EQ(r->material() != nullptr, c.painted) << c.what;
    if (c.painted) {
      EXPECT_EQ(r->material()->color("_Color"), paint->Colors[static_cast<size_t>(c.saved)])
          << c.what;
    }
    e.destroyImmediate(o);
  }
}

}  // namespace
