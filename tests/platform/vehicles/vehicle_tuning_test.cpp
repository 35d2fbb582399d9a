// Each vehicle template drives like its kind, on flat ground in fixed steps of 0.02 s: how fast it
// gets to 50 km/h, where it tops out, how far it needs to stop on the foot brake, and how short
// the game's stop-vehicle override (brakePower 99999, stiffness 20, handbrake on) stops it.
#include <algorithm>
#include <cmath>

#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

struct KindCase {
  const char* name;
  float to50Min, to50Max;  // seconds from rest to 50 km/h
  float topMin, topMax;    // km/h after a long full throttle
  float footBrakeFromTop;  // metres, at most
};

class Kind : public VehicleTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(Kind, AcceleratesTopsOutAndBrakesLikeItsKind) {
  const KindCase& k = GetParam();
  ground();
  eng::SceneObject* v = parked(k.name);
  eng::VehicleController& c = controllerOf(v);
  const float to50 = driveUntil(v, throttle(), 30, [&] { return c.speed >= 50; });
  EXPECT_GE(to50, k.to50Min);
  EXPECT_LE(to50, k.to50Max);

  float top = 0;
  driveUntil(v, throttle(), 60, [&] {
    top = std::max(top, c.speed);
    return false;
  });
  EXPECT_GE(top, k.topMin);
  EXPECT_LE(top, k.topMax);

  const float z0 = v->transform().position().z;
  driveUntil(v, footBrake(), 20, [&] { return c.speed < 1; });
  EXPECT_LT(c.speed, 1);
  EXPECT_LE(v->transform().position().z - z0, k.footBrakeFromTop);
  EXPECT_FALSE(eng::Log::contains("", eng::LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(
    Templates, Kind,
    ::testing::Values(KindCase{"CamperVan", 4, 7, 92, 102, 40},
                      // A car is quicker and faster, so it needs longer from its top speed.
                      KindCase{"Car", 1.5f, 3.5f, 140, 165, 90}, KindCase{"Bus", 8, 13, 75, 88, 40},
                      KindCase{"Truck", 8, 13, 80, 93, 40}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(VehicleTest, CarIsQuickestAndBusAndTruckSlowerThanTheVan) {
  ground();
  float to50[4];
  const char* names[] = {"Car", "CamperVan", "Bus", "Truck"};
  for (int i = 0; i < 4; ++i) {
    eng::SceneObject* v = parked(names[i], Vec3(static_cast<float>(i) * 20, 0, 0));
    eng::VehicleController& c = controllerOf(v);
    to50[i] = driveUntil(v, throttle(), 30, [&] { return c.speed >= 50; });
  }
  EXPECT_LT(to50[0], to50[1]);
  EXPECT_LT(to50[1], to50[2]);
  EXPECT_LT(to50[1], to50[3]);
}

class StopOverride : public VehicleTest, public ::testing::WithParamInterface<const char*> {};

// What the game's stop-vehicle sequences do: pedals off, brakePower 99999 and stiffness 20,
// handbrake on, wait for a speed below 3, then put both settings back.
TEST_P(StopOverride, StopsFrom50WithinAFewMetresAndStaysOnItsWheels) {
  ground();
  eng::SceneObject* v = parked(GetParam());
  eng::VehicleController& c = controllerOf(v);
  ASSERT_TRUE(speedUp(v, 50));
  const float brakePower = c.brakePower, stiffness = c.stiffness;
  c.brakePower = 99999;
  c.stiffness = 20;
  const Vec3 from = v->transform().position();
  float pitch = 0;
  const float took = driveUntil(v, handbrake(), 10, [&] {
    pitch = std::max(pitch, std::abs(v->transform().forward().y));
    return c.speed < 3;
  });
  EXPECT_LT(c.speed, 3);
  EXPECT_LT(took, 1.5f);
  EXPECT_LT(glm::length(v->transform().position() - from), 4.0f);
  EXPECT_LT(pitch, 0.2f);  // noses down, does not tip over
  c.brakePower = brakePower;
  c.stiffness = stiffness;
  step(100);
  EXPECT_GT(v->transform().up().y, 0.99f);
  EXPECT_EQ(c.wheelsOnGround(), static_cast<int>(c.wheels.size()));
}

INSTANTIATE_TEST_SUITE_P(Templates, StopOverride,
                         ::testing::Values("CamperVan", "Car", "Bus", "Truck"));

}  // namespace
}  // namespace vehicles_test
