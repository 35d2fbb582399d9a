// CarInput: the single-precision steering steps, the control switch and its saved key, the tilt
// filter, the pedals with their sounds and lights, and starting only with a vehicle to drive.
#include "core/car_input.h"

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "platform/input/input.h"
#include "platform/media/audio.h"
#include "platform/media/audio_clip.h"
#include "platform/media/light.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/follow_camera.h"
#include "platform/vehicles/simple_car_controller.h"
#include "platform/vehicles/vehicle_controller.h"

namespace {

using core_testing::CoreTest;

// Keeps the vehicle and the controls in separate helpers, because some tests need controls with no
// vehicle in the scene. Tests that rely on a saved key store it before they build the controls.
class CarInputTest : public CoreTest {
 protected:
  // The clip has to be registered before playerCar() looks it up by the same name.
  CarInputTest() { eng::AudioClips::add("Sounds/Beep", 1); }

  // A simple-controller vehicle tagged "Player", with its sounds and back lights.
  eng::SimpleCarController* playerCar() {
    eng::SceneObject* car = inactive("Car");
    car->setTag("Player");
    // Nothing in these scenes stands under the car, so gravity would make it fall while the frames
    // run.
    car->addComponent<eng::Rigidbody>()->setUseGravity(false);
    car->addComponent<eng::VehicleController>();
    auto* simple = car->addComponent<eng::SimpleCarController>();
    // The alarm and the brake get a source each, so their play counts can be checked apart.
    for (eng::Ref<eng::AudioSource>* s : {&simple->reverseAlarm, &simple->brakeSound}) {
      auto* source = e.createObject("Sound", car)->addComponent<eng::AudioSource>();
      source->clip = eng::AudioClips::find("Sounds/Beep");
      *s = source;
    }
    for (int i = 0; i < 2; ++i)
      simple->backLights.push_back(e.createObject("Back Light", car)->addComponent<eng::Light>());
    auto* lamps = e.createObject("Lamps", car)->addComponent<eng::MeshRenderer>();
    // Braking sets _Intensity on the lamps' material, so the renderer needs one.
    lamps->setMaterial(eng::Material::create("Standard"));
    simple->backLightRenderer = lamps;
    car->setActive(true);
    return simple;
  }
  // Builds the controls with no vehicle. The object stays inactive until its four references are
  // set, and each call points the fixture's members at the newest set of objects.
  CarInput* controls() {
    eng::SceneObject* o = inactive("Controls");
    arrows = e.createObject("Arrows", o);
    wheelSet = e.createObject("Wheel Set", o);
    arrowButton = e.createObject("Arrow Button", o);
    wheelButton = e.createObject("Wheel Button", o);
    auto* c = o->addComponent<CarInput>();
    c->arrowControlls = arrows;
    c->steeringWheelControll = wheelSet;
    c->arrowControlSelectBtn = arrowButton;
    c->steeringControlSelectBtn = wheelButton;
    o->setActive(true);
    return c;
  }
  // Puts the vehicle in the scene first, then gives the controls 0.4 s, which is 20 frames of 0.02
  // s, to find it and start. The check does not stop the test, so a failure here also shows up in
  // what follows.
  CarInput* startedControls() {
    playerCar();
    CarInput* c = controls();
    seconds(0.4);
    EXPECT_TRUE(c->started);
    return c;
  }

  eng::SceneObject *arrows = nullptr, *wheelSet = nullptr, *arrowButton = nullptr,
                   *wheelButton = nullptr;
};

TEST_F(CarInputTest, SteeringStepsInSinglePrecisionOvershootOnceAndAlternate) {
  CarInput* c = controls();
  // Each press adds a step of 0.2, and a press at exactly -1 still steps. The sixth press
  // therefore reaches -1.2, the seventh comes back to -1.0, and further presses alternate between
  // the two.
  const float left[] = {-0.2f, -0.4f, -0.6f, -0.8f, -1.0f, -1.2f, -1.0f, -1.2f, -1.0f};
  for (float expected : left) {
    c->Steer(true);
    EXPECT_FLOAT_EQ(c->SteerInput, expected);
  }
  c->SteerRelease();
  for (int i = 0; i < 5; ++i) c->Steer(true);
  // Compared exactly, without the rounding slack of EXPECT_FLOAT_EQ: whether the next press steps
  // past the end depends on the sum being exactly at the limit.
  EXPECT_EQ(c->SteerInput, -1.0f) << "five presses land exactly on -1";
  c->SteerRelease();
  EXPECT_EQ(c->SteerInput, 0);
  const float right[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.0f};
  for (float expected : right) {
    c->Steer(false);
    EXPECT_FLOAT_EQ(c->SteerInput, expected);
  }
}

TEST_F(CarInputTest, SwitchControlFlipsBetweenArrowsAndWheelAndSavesIt) {
  CarInput* c = controls();
  seconds(0.1);
  // With no key saved the type is 0, the arrows. The button that shows is the one for the other
  // control, so the player can change to it.
  EXPECT_TRUE(arrows->activeSelf());
  EXPECT_FALSE(wheelSet->activeSelf());
  EXPECT_FALSE(arrowButton->activeSelf());
  EXPECT_TRUE(wheelButton->activeSelf());
  c->SwitchControl();
  EXPECT_EQ(c->controllType, 1);
  EXPECT_EQ(onDisk("Controll"), 1);
  EXPECT_FALSE(arrows->activeSelf());
  EXPECT_TRUE(wheelSet->activeSelf());
  EXPECT_TRUE(arrowButton->activeSelf());
  EXPECT_FALSE(wheelButton->activeSelf());
  c->SwitchControl();
  EXPECT_EQ(c->controllType, 0);
  EXPECT_EQ(onDisk("Controll"), 0);
  EXPECT_TRUE(eng::Log::contains("Control IN0"));
}

TEST_F(CarInputTest, AStoredTiltTypeKeepsTheControlSetsAndSteersByTilt) {
  // Stored before the controls are built, because the type is taken from the store as they start.
  store.setInt("Controll", 2);
  CarInput* c = startedControls();
  EXPECT_EQ(c->controllType, 2);
  EXPECT_TRUE(arrows->activeSelf());  // as the scene shows them
  EXPECT_TRUE(wheelSet->activeSelf());
  struct Case {
    float x, steer;
  };
  // Steering is ten times the sideways tilt, held to the range -1 to 1: 0.05 gives 0.5, 0.1 just
  // reaches full lock, 0.3 stays at 1 and -0.02 gives -0.2.
  for (const Case& t : {Case{0.05f, 0.5f}, Case{0.1f, 1}, Case{0.3f, 1}, Case{-0.02f, -0.2f}}) {
    e.system<eng::Input>().setAcceleration(eng::Vec3(t.x, 0, -1));
    seconds(10);  // the filter settles
    EXPECT_NEAR(c->GetAxisH, t.steer, 1e-3) << t.x;
    EXPECT_NEAR(c->SteerInput, t.steer, 1e-3) << t.x;
  }
}

TEST_F(CarInputTest, ResetAxesCalibratesTheTiltToTheDevicesPosition) {
  store.setInt("Controll", 2);
  CarInput* c = startedControls();
  e.system<eng::Input>().setAcceleration(eng::Vec3(0.3f, 0.1f, -0.9f));
  // Takes the present reading as the level position and clears the filtered value. Without it, a
  // sideways tilt of 0.3 would settle at full lock; now it settles at 0.
  c->ResetAxes();
  EXPECT_EQ(c->curAc, eng::Vec3(0));
  seconds(5);
  EXPECT_NEAR(c->GetAxisH, 0, 1e-4);
}

TEST_F(CarInputTest, TheCalibratedLevelIsKeptForTheNextStart) {
  store.setInt("Controll", 2);
  CarInput* c = startedControls();
  e.system<eng::Input>().setAcceleration(eng::Vec3(0.3f, 0.1f, -0.9f));
  c->ResetAxes();
  EXPECT_EQ(store.getInt("TiltCalibrated"), 1);
  // A second set of controls on the same store stands in for the next start. It never calls
  // ResetAxes itself, so its level can only come from the saved keys.
  CarInput* next = controls();
  seconds(0.1);
  EXPECT_EQ(next->zeroAc, eng::Vec3(0.3f, 0.1f, -0.9f));
  seconds(5);
  EXPECT_NEAR(next->GetAxisH, 0, 1e-4) << "held as calibrated, it steers straight";
}

TEST_F(CarInputTest, TheTiltDeadZoneSteersStraightWithinItAndKeepsTheWholeRangePastIt) {
  store.setInt("Controll", 2);
  store.setFloat("TiltDeadZone", 0.2f);
  CarInput* c = startedControls();
  struct Case {
    float x, steer;
  };
  // The dead zone is a share of the steering, not of the raw tilt, and what lies past it is
  // stretched back over the whole range. A tilt of 0.06 gives 0.6, then (0.6 - 0.2) / (1 - 0.2) =
  // 0.5. A tilt of 0.02 gives 0.2, the very edge, and still steers straight.
  for (const Case& t :
       {Case{0.01f, 0}, Case{0.02f, 0}, Case{0.06f, 0.5f}, Case{-0.06f, -0.5f}, Case{0.3f, 1}}) {
    e.system<eng::Input>().setAcceleration(eng::Vec3(t.x, 0, -1));
    seconds(10);
    EXPECT_NEAR(c->SteerInput, t.steer, 1e-3) << t.x;
  }
  store.setFloat("TiltDeadZone", 7);  // a hand-edited store: kept to half the lock
  // The controls started with 0.2, so this also shows that a later change of the key is picked up.
  EXPECT_FLOAT_EQ(c->tiltDeadZone(), 0.5f);
}

TEST_F(CarInputTest, AutoAccelerateDrivesOnUnlessBrakingOrInReverse) {
  store.setInt("AutoAccelerate", 1);
  CarInput* c = startedControls();
  eng::VehicleController* vehicle = c->car->vehicle();
  frames(2);
  EXPECT_FLOAT_EQ(vehicle->appliedInput().throttle, 1) << "no pedal pressed";
  c->Brake(true);
  frames(2);
  EXPECT_FLOAT_EQ(vehicle->appliedInput().throttle, 0);
  // The brake is let go before the gear changes, so the zero throttle below can only be due to
  // reverse.
  c->Brake(false);
  c->ToggleReverse();
  frames(2);
  EXPECT_FLOAT_EQ(vehicle->appliedInput().throttle, 0) << "in reverse it waits for the pedal";
}

TEST_F(CarInputTest, WithoutAPlayerVehicleItNeverStarts) {
  CarInput* c = controls();
  // A pedal pressed with no vehicle to act on must be harmless.
  c->Throttle();
  // Five times the wait that startedControls() needs when there is a vehicle.
  seconds(2);
  EXPECT_FALSE(c->started);
  EXPECT_EQ(c->car.get(), nullptr);
}

TEST_F(CarInputTest, OnceStartedItDrivesTheSimpleControllerEachFrame) {
  CarInput* c = startedControls();
  eng::VehicleController* vehicle = c->car->vehicle();
  c->Throttle();
  c->Steer(false);
  // The input is handed to the vehicle as frames run, so it is read only after some have passed.
  // One press to the right is a single step, 0.2.
  frames(2);
  EXPECT_TRUE(vehicle->hasExternalDriver());
  EXPECT_FLOAT_EQ(vehicle->appliedInput().throttle, 1);
  EXPECT_FLOAT_EQ(vehicle->appliedInput().steer, 0.2f);
}

TEST_F(CarInputTest, ThrottleInReverseSoundsTheAlarmUntilReleased) {
  CarInput* c = startedControls();
  eng::AudioSource* alarm = c->car->reverseAlarm.get();
  c->Throttle();
  EXPECT_EQ(c->ThrottleInput, 1);
  EXPECT_FALSE(alarm->isPlaying());
  c->ThrottleRalease();
  c->ToggleReverse();
  c->Throttle();
  // In reverse the same pedal drives through a negative brake input instead of the throttle input.
  EXPECT_EQ(c->BrakeInput, -1);
  EXPECT_TRUE(c->isReverseTemp);
  EXPECT_TRUE(alarm->isPlaying());
  c->Throttle();
  // No frame runs between the presses, so the alarm is still sounding at the second one.
  EXPECT_EQ(alarm->playCount(), 1) << "a playing alarm is not started again";
  c->ThrottleRalease();
  EXPECT_FALSE(alarm->isPlaying());
  EXPECT_FALSE(c->isReverseTemp);
  EXPECT_EQ(c->BrakeInput, 0);
}

TEST_F(CarInputTest, TheBrakeSoundsOncePerPressAndLightsTheBackLights) {
  CarInput* c = startedControls();
  eng::SimpleCarController* car = c->car.get();
  c->Brake(true);
  EXPECT_EQ(c->HandBrakeInput, 1);
  EXPECT_EQ(car->brakeSound->playCount(), 1);
  for (const auto& light : car->backLights) EXPECT_FLOAT_EQ(light->intensity, 1);
  EXPECT_FLOAT_EQ(car->backLightMaterial()->getFloat("_Intensity"), 0.4343f);
  // Silenced by hand, so that the next call is kept quiet by the held pedal and not by a sound
  // that is still playing.
  car->brakeSound->stop();
  c->Brake(true);  // still held: no second sound
  EXPECT_EQ(car->brakeSound->playCount(), 1);
  c->Brake(false);
  EXPECT_EQ(c->HandBrakeInput, 0);
  for (const auto& light : car->backLights) EXPECT_FLOAT_EQ(light->intensity, 0);
  EXPECT_FLOAT_EQ(car->backLightMaterial()->getFloat("_Intensity"), 0.1f);
  // Letting go made the pedal ready again, so this press counts as new and sounds.
  c->Brake(true);
  EXPECT_EQ(car->brakeSound->playCount(), 2);
}

TEST_F(CarInputTest, ToggleReverseFlipsTheCameraAndTheGearPicture) {
  eng::SceneObject* cam = e.createObject("Follow");
  auto* follow = cam->addComponent<eng::FollowCamera>();
  auto* gearImage = e.createObject("Gear")->addComponent<eng::Image>();
  eng::SceneObject* arrow = e.createObject("Helper Arrow");
  // No vehicle and no frame: the gear and helper buttons have to work before the controls have
  // started.
  CarInput* c = controls();
  c->Camera = cam;
  c->ReverseTarget = gearImage;
  c->ReverseSprite_D = "UI/D";
  c->ReverseSprite_R = "UI/R";
  c->helperArrow = arrow;
  c->ToggleReverse();
  EXPECT_TRUE(c->ReverseGear);
  EXPECT_FALSE(follow->followBehind);
  EXPECT_EQ(gearImage->sprite, "UI/R");
  c->ToggleReverse();
  EXPECT_TRUE(follow->followBehind);
  EXPECT_EQ(gearImage->sprite, "UI/D");
  // The arrow was created active, so the first toggle hides it.
  c->ToggleHelper();
  EXPECT_FALSE(arrow->activeSelf());
  c->ToggleHelper();
  EXPECT_TRUE(arrow->activeSelf());
}

}  // namespace
