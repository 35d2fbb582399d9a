// The camper van as a physical thing on flat ground: it coasts to rest, stands still without
// sinking or trembling, turns the way it is steered, reverses, and stops dead when made
// kinematic. Who may drive it (status, fuel) and what it shows (lights, horn) go with it.
#include <algorithm>
#include <cmath>

#include "platform/media/audio.h"
#include "platform/physics/box_collider.h"
#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

// Puts one camper van on flat ground per test, drives it through driveUntil and reads the outcome
// from its transform and its VehicleController. driveUntil holds an input until the predicate
// turns true or the time limit runs out, and returns the seconds it took; a predicate that returns
// false simply drives for the whole time. speedUp supplies a rolling start, asserted because the
// later checks mean nothing without it. The van sets off along +Z, so z measures distance driven
// and x sideways drift.
TEST_F(VehicleTest, CoastsToRestWithTheThrottleReleasedAndStaysThere) {
  ground();
  eng::SceneObject* v = parked("CamperVan");
  eng::VehicleController& c = controllerOf(v);
  ASSERT_TRUE(speedUp(v, 30));
  const float z0 = v->transform().position().z;
  // The limit is twice the accepted 30 s, so a van that never comes to rest runs into it and fails
  // the check below.
  const float took =
      driveUntil(v, eng::DriverInput{}, 60, [&] { return std::abs(c.forwardSpeed()) < 0.05f; });
  EXPECT_LT(took, 30);
  const float coasted = v->transform().position().z - z0;
  EXPECT_GT(coasted, 30);  // it rolls on a good way: coasting is not braking
  EXPECT_LT(coasted, 150);
  const Vec3 rest = v->transform().position();
  seconds(5);
  EXPECT_LT(glm::length(v->transform().position() - rest), 0.01f);
  EXPECT_TRUE(c.neutralGear);
}

TEST_F(VehicleTest, StandsOnItsSpringsWithoutSinkingOrTrembling) {
  ground();
  eng::SceneObject* v = spawn("CamperVan", Vec3(0, 0.3f, 0));  // dropped a little
  seconds(2);
  eng::VehicleController& c = controllerOf(v);
  EXPECT_EQ(c.wheelsOnGround(), 4);
  // Both start beyond any real height, so the first step replaces them.
  float low = 1e9f, high = -1e9f;
  Vec3 first = v->transform().position();
  for (int i = 0; i < 250; ++i) {
    step();
    low = std::min(low, v->transform().position().y);
    high = std::max(high, v->transform().position().y);
  }
  // The spread catches slow sinking as well as trembling: a drop of only 0.01 mm a step adds up to
  // about 2.5 mm over the 250 steps, more than the 2 mm allowed.
  EXPECT_LT(high - low, 0.002f);
  EXPECT_NEAR(low, 0, 0.05f);  // the template's origin sits at the ground on its springs
  EXPECT_LT(glm::length(v->transform().position() - first), 0.005f);
  EXPECT_GT(v->transform().up().y, 0.999f);
  EXPECT_LT(c.speed, 0.05f);
}

struct SteerCase {
  const char* name;
  float steer;
  float side;  // sign of the sideways drift from +Z
};

class Steer : public VehicleTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Steer, TurnsTheWayItIsSteered) {
  ground();
  eng::SceneObject* v = parked("CamperVan");
  eng::VehicleController& c = controllerOf(v);
  ASSERT_TRUE(speedUp(v, 20));
  driveUntil(v, throttle(0.3f, GetParam().steer), 2, [] { return false; });
  const float side = GetParam().side;
  // Multiplying by the side lets one check serve both cases: drifting to x = -1.5 when steered
  // left gives 1.5 and passes, while the same drift when steered right gives -1.5 and fails.
  EXPECT_GT(v->transform().position().x * side, 1.0f);
  EXPECT_GT(v->transform().forward().x * side, 0.3f);  // its nose swung round too
  EXPECT_GT(c.steerAngle * side, 10);
}

// The name ends up in the test's own, as in CamperVan/Steer.TurnsTheWayItIsSteered/Left, so it
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(CamperVan, Steer,
                         ::testing::Values(SteerCase{"Left", -1, -1}, SteerCase{"Right", 1, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(VehicleTest, ReversesInGearZeroUpToItsReverseSpeedAndBrakesBeforeChangingWay) {
  ground();
  eng::SceneObject* v = parked("CamperVan");
  eng::VehicleController& c = controllerOf(v);
  eng::DriverInput back;
  back.reverse = 1;
  driveUntil(v, back, 10, [] { return false; });
  EXPECT_LT(v->transform().position().z, -5);
  EXPECT_EQ(c.currentGear, 0);
  EXPECT_NEAR(c.speed, c.drivetrain.maxReverseSpeed, 2);
  // Throttle while still rolling back: a brake first, so it comes to a stop before pulling away.
  step();
  // Set directly and followed by a single step, to look at the van just after the pedals change:
  // it still rolls backwards, yet the applied input already reports full throttle.
  c.setDriverInput(throttle());
  step();
  EXPECT_LT(c.forwardSpeed(), 0);
  EXPECT_EQ(c.appliedInput().throttle, 1);
  driveUntil(v, throttle(), 5, [&] { return c.forwardSpeed() > 0.5f; });
  EXPECT_GE(c.currentGear, 1);
}

TEST_F(VehicleTest, MadeKinematicItStopsDeadAndGoesOnWhenMadeDynamic) {
  ground();
  eng::SceneObject* v = parked("CamperVan");
  eng::VehicleController& c = controllerOf(v);
  ASSERT_TRUE(speedUp(v, 40));
  bodyOf(v).setIsKinematic(true);
  step(2);
  // Taken after two steps with the body kinematic; from here the position must match exactly, with
  // no tolerance.
  const Vec3 frozen = v->transform().position();
  seconds(1);
  EXPECT_EQ(v->transform().position(), frozen);
  EXPECT_EQ(c.speed, 0);
  bodyOf(v).setIsKinematic(false);
  seconds(3);
  EXPECT_TRUE(c.simulated());
  EXPECT_GT(c.speed, 10);  // the throttle is still held
}

// A trailer coupled on while driving: a collider shown under the body re-shapes it, and the
// wheels are rebuilt round the new shape as it happens (they were once attached twice, one of
// them left in the world after it was freed).
TEST_F(VehicleTest, AColliderShownUnderTheBodyWhileDrivingReshapesItAndItDrivesOn) {
  ground();
  eng::SceneObject* v = parked("Truck");
  eng::SceneObject* trailer = e.createObject("Trailer", v);
  trailer->transform().setLocalPosition(Vec3(0, 1.9f, -9.2f));
  trailer->transform().setLocalScale(Vec3(2.4f, 2.6f, 9));
  trailer->addComponent<eng::BoxCollider>();
  trailer->setActive(false);
  step(2);
  ASSERT_TRUE(speedUp(v, 20));
  trailer->setActive(true);
  const float before = v->transform().position().z;
  driveUntil(v, throttle(), 2, [] { return false; });
  EXPECT_TRUE(controllerOf(v).simulated());
  EXPECT_GT(v->transform().position().z, before + 5);
  EXPECT_EQ(controllerOf(v).wheelsOnGround(), 6);
  trailer->setActive(false);
  driveUntil(v, throttle(), 1, [] { return false; });
  EXPECT_EQ(controllerOf(v).wheelsOnGround(), 6);
}

// The two cases that must not move each differ from the Player case in one thing, the status or
// the tank, so a failure points to its cause.
struct DriverCase {
  const char* name;
  eng::VehicleStatus status;
  bool fuelEmpty;
  bool moves;
};

class WhoDrives : public VehicleTest, public ::testing::WithParamInterface<DriverCase> {};

TEST_P(WhoDrives, OnlyAStatusThatTakesInputWithFuelInTheTankMovesIt) {
  const DriverCase& d = GetParam();
  ground();
  eng::SceneObject* v = parked("CamperVan");
  eng::VehicleController& c = controllerOf(v);
  v->getComponent<eng::VehicleDriveStatus>()->vehicleStatus = d.status;
  c.fuelEmpty = d.fuelEmpty;
  driveUntil(v, throttle(), 3, [] { return false; });
  // The limits lie far apart, over 3 m against under 2 cm, so a van that merely creeps fails
  // either way.
  if (d.moves)
    EXPECT_GT(v->transform().position().z, 3);
  else
    EXPECT_LT(std::abs(v->transform().position().z), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    CamperVan, WhoDrives,
    ::testing::Values(DriverCase{"Player", eng::VehicleStatus::Player, false, true},
                      DriverCase{"AI", eng::VehicleStatus::AI, false, true},
                      DriverCase{"EmptyOff", eng::VehicleStatus::EmptyOff, false, false},
                      DriverCase{"PlayerWithAnEmptyTank", eng::VehicleStatus::Player, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(VehicleTest, EmptyTankStillBrakes) {
  ground();
  eng::SceneObject* v = parked("CamperVan");
  eng::VehicleController& c = controllerOf(v);
  ASSERT_TRUE(speedUp(v, 40));
  // The tank is emptied only after the run-up, since a van without fuel would not reach 40.
  c.SetFuelEmpty(true);
  const float took = driveUntil(v, footBrake(), 10, [&] { return c.speed < 1; });
  EXPECT_LT(took, 2);
}

TEST_F(VehicleTest, BackLightsWhileBrakingOrReversingHeadlightsAndHornOnRequest) {
  ground();
  eng::SceneObject* v = parked("CamperVan");
  eng::VehicleController& c = controllerOf(v);
  eng::SceneObject* back = v->findChild("BackLights");
  eng::SceneObject* head = v->findChild("Headlights");
  ASSERT_TRUE(back && head);
  ASSERT_TRUE(speedUp(v, 20));
  EXPECT_FALSE(back->activeSelf());
  driveUntil(v, footBrake(), 0.2f, [] { return false; });
  EXPECT_TRUE(back->activeSelf());
  // Coasting between braking and reversing shows that the lights go out with the pedal, so the
  // later check cannot pass on lights left over from braking.
  driveUntil(v, eng::DriverInput{}, 0.2f, [] { return false; });
  EXPECT_FALSE(back->activeSelf());
  eng::DriverInput rev;
  rev.reverse = 1;
  driveUntil(v, rev, 6, [&] { return c.forwardSpeed() < -1; });
  EXPECT_TRUE(back->activeSelf());

  EXPECT_FALSE(head->activeSelf());
  // No step runs between a toggle and its check: the lights must switch within the call itself.
  c.ToggleHeadlights();
  EXPECT_TRUE(head->activeSelf());
  EXPECT_TRUE(c.headlightsOn());
  c.ToggleHeadlights();
  EXPECT_FALSE(head->activeSelf());

  ASSERT_TRUE(c.horn);
  c.Horn(true);
  EXPECT_TRUE(c.horn->isPlaying());
  seconds(1);
  EXPECT_TRUE(c.horn->isPlaying());  // held down, it keeps sounding
  c.Horn(false);
  EXPECT_FALSE(c.horn->isPlaying());
}

TEST_F(VehicleTest, EngineSoundRunsWithTheEngineAndRisesWithTheRevs) {
  ground();
  // Uses spawn rather than parked to keep the template's own status, in which nobody drives and
  // the engine is off.
  eng::SceneObject* v = spawn("CamperVan");
  eng::AudioSource* sound = v->findChild("Engine Sound")->getComponent<eng::AudioSource>();
  step(20);
  EXPECT_FALSE(sound->isPlaying());  // parked with the engine off
  // EmptyOn runs the engine with nobody driving, which gives the idle pitch that the pitch under
  // throttle is compared with.
  v->getComponent<eng::VehicleDriveStatus>()->vehicleStatus = eng::VehicleStatus::EmptyOn;
  step(20);
  ASSERT_TRUE(sound->isPlaying());
  const float idlePitch = sound->pitch;
  v->getComponent<eng::VehicleDriveStatus>()->vehicleStatus = eng::VehicleStatus::Player;
  driveUntil(v, throttle(), 2, [] { return false; });
  EXPECT_GT(sound->pitch, idlePitch + 0.2f);
  EXPECT_GT(sound->volume, 0.6f);
  v->getComponent<eng::VehicleDriveStatus>()->vehicleStatus = eng::VehicleStatus::EmptyOff;
  step();
  EXPECT_FALSE(sound->isPlaying());
}

TEST_F(VehicleTest, WheelVisualsFollowSteeringAndRoll) {
  ground();
  eng::SceneObject* v = parked("CamperVan");
  eng::VehicleController& c = controllerOf(v);
  eng::SceneObject* front = c.wheels[0].visual.get();
  eng::SceneObject* rear = c.wheels[2].visual.get();
  ASSERT_TRUE(front && rear);
  driveUntil(v, throttle(0.5f, 1), 1, [] { return false; });
  // The steered wheel's axle points off to the side; the rear one's stays across the van.
  EXPECT_GT(std::abs((front->transform().localRotation() * eng::kRight).z), 0.2f);
  // Rolling turns a wheel about its axle and leaves the axle's direction alone, so its z part
  // shows steering only. It is the sine of the angle: 0.2 is about 11.5 degrees, 0.05 about 3.
  EXPECT_LT(std::abs((rear->transform().localRotation() * eng::kRight).z), 0.05f);
  // Shows that the rear visual did roll, so the check above did not pass just because it never
  // turned.
  EXPECT_NE(rear->transform().localRotation(), eng::identityQuat());
}

TEST_F(VehicleTest, ChangedWheelSetUpRebuildsTheWheels) {
  ground();
  eng::SceneObject* v = parked("CamperVan");
  eng::VehicleController& c = controllerOf(v);
  std::vector<eng::WheelSetup> two(c.wheels.begin(), c.wheels.begin() + 2);
  c.setWheels(two);
  step(2);
  EXPECT_EQ(c.wheelReadings().size(), 2u);
  // Only an upper bound, as a van left with two wheels need not keep both of them on the ground.
  EXPECT_LE(c.wheelsOnGround(), 2);
}

}  // namespace
}  // namespace vehicles_test
