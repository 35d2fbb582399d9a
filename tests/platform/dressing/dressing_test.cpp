// World dressing: what the town's decorations do frame by frame, with no game behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/dressing/active_with.h"
#include "platform/dressing/bobber.h"
#include "platform/dressing/rotator.h"
#include "platform/dressing/self_removal.h"
#include "platform/dressing/time_of_day.h"
#include "platform/media/camera.h"
#include "platform/media/light.h"
#include "platform/platform_types.h"

namespace {

using eng::Vec3;

// Four frames make one second of game time, so the frame counts passed to advance read as quarter
// seconds. Sums of this step carry no rounding error, which lets a lifetime of 0.5 end on exactly
// the second frame.
constexpr float kFrame = 0.25f;  // exact in binary

class DressingTest : public ::testing::Test {
 protected:
  // Runs before each test, after the engine member has been constructed. The types are therefore
  // registered again for every test in the process, and registering must stand being repeated.
  void SetUp() override {
    eng::registerPlatformTypes();
    eng::Log::clear();
  }
  // Configured before it is created, as scene data would.
  template <class T>
  T* make(const char* name, const std::function<void(T&)>& set = {}) {
    eng::SceneObject* o = e.createObject(name);
    // Inactive while the component is added and set fills its fields, so the activation below is
    // the first to see the finished configuration.
    o->setActive(false);
    T* c = o->addComponent<T>();
    // The default argument is an empty std::function, which tests false; calling it would throw
    // std::bad_function_call.
    if (set) set(*c);
    o->setActive(true);
    return c;
  }
  // GoogleTest builds a new fixture for each test, so objects, the clock and the time scale never
  // carry over. Pointers returned by make point into this engine.
  eng::Engine e;
};

TEST_F(DressingTest, ARotatorTurnsByItsRateOfGameTimeAndStandsStillWhilePaused) {
  // Four frames are one second, so 40 degrees a second gives 40. Four more at time scale 0 add no
  // game time, and the angle must still be 40.
  auto* r =
      make<eng::Rotator>("Sails", [](eng::Rotator& c) { c.degreesPerSecond = Vec3(0, 40, 0); });
  e.advance(4, kFrame);
  EXPECT_NEAR(r->transform().localEulerAngles().y, 40, 1e-3);
  e.time().setTimeScale(0);
  e.advance(4, kFrame);
  EXPECT_NEAR(r->transform().localEulerAngles().y, 40, 1e-3);
}

TEST_F(DressingTest, ABobberSwingsAboutWhereItStoodAndCopiesOutOfPhaseDiffer) {
  auto buoy = [this](const char* name, float phase) {
    eng::SceneObject* o = e.createObject(name);
    // Placed before it is activated, so the swing is centred on y = 1 and not on the origin.
    o->transform().setLocalPosition(Vec3(3, 1, 0));
    o->setActive(false);
    auto* b = o->addComponent<eng::Bobber>();
    b->amplitude = Vec3(0, 0.5f, 0);
    b->period = 2;
    b->phase = phase;
    o->setActive(true);
    return b;
  };
  auto* a = buoy("Buoy A", 0);
  // Phase is a fraction of a period: 0.5 is half a swing ahead. With amplitude 0.5 about y = 1,
  // one buoy reaches 1.5 at the moment the other is at 0.5.
  auto* b = buoy("Buoy B", 0.5f);
  e.advance(2, kFrame);  // a quarter period: the crest, and the trough for the other
  EXPECT_NEAR(a->transform().localPosition().y, 1.5f, 1e-5);
  EXPECT_NEAR(b->transform().localPosition().y, 0.5f, 1e-5);
  EXPECT_NEAR(a->transform().localPosition().x, 3, 1e-6);
  e.advance(6, kFrame);  // a whole period: back where it stood
  EXPECT_NEAR(a->transform().localPosition().y, 1, 1e-5);
}

TEST_F(DressingTest, AnEffectForOneUseIsDestroyedAfterItsLifetime) {
  auto* fx = make<eng::SelfRemoval>("Spark", [](eng::SelfRemoval& c) { c.lifetime = 0.5f; });
  // Once the object is destroyed fx dangles, so the test asks this reference, which then gives
  // null.
  eng::ObjectRef spark(&fx->object());
  e.advance(1, kFrame);
  EXPECT_TRUE(spark.get());
  e.advance(1, kFrame);
  EXPECT_FALSE(spark.get());
}

TEST_F(DressingTest, AKeptEffectSwitchesItselfOffAfterEachShowing) {
  auto* fx = make<eng::SelfRemoval>("Flash", [](eng::SelfRemoval& c) {
    c.lifetime = 0.5f;
    c.whenDone = eng::WhenDone::Deactivate;
  });
  // Holding a plain reference works here because Deactivate keeps the object; with the destroying
  // behaviour it would dangle after the second frame.
  eng::SceneObject& flash = fx->object();
  e.advance(2, kFrame);
  EXPECT_FALSE(flash.activeSelf());
  flash.setActive(true);  // shown again: a whole lifetime again
  e.advance(1, kFrame);
  EXPECT_TRUE(flash.activeSelf());
  // 0.5 less one frame of 0.25. A countdown that went on from where the first showing ended would
  // have nothing left here.
  EXPECT_NEAR(fx->remaining(), 0.25f, 1e-6);
  e.advance(1, kFrame);
  EXPECT_FALSE(flash.activeSelf());
}

TEST_F(DressingTest, TargetsFollowTheirSourceAndAreLeftAloneBetweenChanges) {
  eng::SceneObject* brakes = e.createObject("Brake Lights");
  eng::SceneObject* glow = e.createObject("Glow");
  eng::SceneObject* dark = e.createObject("Dark");
  // Capturing locals by reference is fine: make calls the lambda before it returns and does not
  // keep it.
  make<eng::ActiveWith>("Wiring", [&](eng::ActiveWith& c) {
    c.source = brakes;
    c.targets = {glow};
  });
  make<eng::ActiveWith>("Wiring 2", [&](eng::ActiveWith& c) {
    c.source = brakes;
    c.targets = {dark};
    c.invert = true;
  });
  // The first frame already applies the source's state, without waiting for a change: the source
  // is on, so the inverted target goes off.
  e.advance(1, kFrame);
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_FALSE(dark->activeSelf());
  brakes->setActive(false);
  e.advance(1, kFrame);
  EXPECT_FALSE(glow->activeSelf());
  EXPECT_TRUE(dark->activeSelf());
  glow->setActive(true);  // by hand: stays until the source changes again
  e.advance(2, kFrame);
  EXPECT_TRUE(glow->activeSelf());
  // The wiring outlives its source. The next frame must cope with the missing object and leave the
  // target as it was last set.
  e.destroyImmediate(brakes);
  e.advance(1, kFrame);
  EXPECT_TRUE(glow->activeSelf());
}

// One row of the table below: the hour put in, and the sun's height and day or night expected from
// it.
struct HourCase {
  const char* name;
  float hour;
  float elevation;  // degrees
  bool night;
};

// Takes make, the engine and SetUp from DressingTest, and GetParam from the parameter interface.
class TimeOfDayTest : public DressingTest, public ::testing::WithParamInterface<HourCase> {};

TEST_P(TimeOfDayTest, TheSunTheSkyAndTheNightObjectsFollowTheHour) {
  const HourCase& c = GetParam();
  eng::SceneObject* sunObject = e.createObject("Sun");
  auto* sun = sunObject->addComponent<eng::Light>();
  sun->type = eng::LightType::Directional;
  auto* cam = e.createObject("Main Camera")->addComponent<eng::Camera>();
  auto* map = e.createObject("Map Camera")->addComponent<eng::Camera>();
  map->targetTexture = "Minimap";
  // Copied before any frame runs, so the later comparison shows that the sky did not touch a
  // camera that draws to a texture.
  const eng::Color mapBackground = map->background;
  eng::SceneObject* lamps = e.createObject("Lamp Glow");
  auto* sky = make<eng::TimeOfDay>("Sky", [&](eng::TimeOfDay& t) {
    t.sun = sun;
    t.nightObjects = {lamps};
    t.SetHour(c.hour);
  });
  e.advance(1, kFrame);
  EXPECT_NEAR(sky->sunElevation(), c.elevation, 0.01f);
  EXPECT_EQ(sky->isNight(), c.night);
  EXPECT_EQ(lamps->activeSelf(), c.night);
  EXPECT_EQ(cam->background, sky->skyColor());
  EXPECT_EQ(map->background, mapBackground);  // a map camera keeps its own background
  // The light always goes downwards; the sun is strong by day, the moon faint by night.
  EXPECT_LT((sunObject->transform().rotation() * Vec3(0, 0, 1)).y, 0);
  if (c.night)
    EXPECT_LE(sun->intensity, sky->moonIntensity);
  else
    EXPECT_GT(sun->intensity, 0.5f);
}

// The elevations follow 55 * sin(180 * (hour - 6) / 12 degrees): hour 9 gives sin 45, about 38.9,
// and hour 20 gives sin 210, that is -27.5. The last argument turns each name into a test name
// suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Hours, TimeOfDayTest,
                         ::testing::Values(HourCase{"Noon", 12, 55, false},
                                           HourCase{"Morning", 9, 55 * 0.70710678f, false},
                                           HourCase{"Midnight", 0, -55, true},
                                           HourCase{"Evening", 20, -55 * 0.5f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DressingTest, TheHourRunsWithADayLengthAndWrapsAtMidnight) {
  auto* sky = make<eng::TimeOfDay>("Sky", [](eng::TimeOfDay& t) {
    t.SetHour(23);
    // Seconds for a whole day. Eight frames are two seconds, so 23 + 2 = 25 wraps to 1.
    t.dayLength = 24;  // an hour a second
  });
  e.advance(8, kFrame);  // two hours on
  EXPECT_NEAR(sky->hour, 1, 1e-4);
  sky->SetHour(-1);  // out of the day: wrapped, as the clock would read it
  EXPECT_NEAR(sky->hour, 23, 1e-4);
}

}  // namespace
