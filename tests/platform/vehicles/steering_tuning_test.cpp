// How the camper van answers the wheel at the low speeds of town driving, and how soon its camera
// comes round after it, on flat ground in fixed steps of 0.02 s: the time the wheels take to full
// lock, how far the van has turned a second after a full steer at 15 km/h (what decides whether
// it misses a hedge), the turning circle at 10 km/h, and the vehicle camera's lag behind the
// van's heading in that turn and once it straightens up.
#include <algorithm>
#include <cmath>

#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

float headingOf(const eng::SceneObject* o) {
  const Vec3 f = o->transform().forward();
  return std::atan2(f.x, f.z) * eng::kRad2Deg;
}

float turnBetween(float a, float b) {
  return std::remainder(b - a, 360.0f);
}

class LowSpeed : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    ground();
    van = parked("CamperVan");
  }
  // Throttle (or foot brake) that holds the van near kmh, with this much steering.
  eng::DriverInput holding(float kmh, float steer) {
    const float off = kmh - controllerOf(van).speed;
    eng::DriverInput in;
    in.throttle = std::clamp(off * 0.3f, 0.0f, 1.0f);
    in.footBrake = std::clamp(-off * 0.3f, 0.0f, 1.0f);
    in.steer = steer;
    return in;
  }
  // Drives straight ahead up to kmh and holds it there for a second.
  void cruise(float kmh) {
    for (int i = 0; i < 500 && controllerOf(van).speed < kmh - 0.5f; ++i) {
      controllerOf(van).setDriverInput(holding(kmh, 0));
      step();
    }
    for (int i = 0; i < 50; ++i) {
      controllerOf(van).setDriverInput(holding(kmh, 0));
      step();
    }
  }
  // The degrees the van turns in `seconds` of a full steer right at kmh, from straight ahead.
  float turnedIn(float seconds, float kmh) {
    const float before = headingOf(van);
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
      controllerOf(van).setDriverInput(holding(kmh, 1));
      step();
    }
    return turnBetween(before, headingOf(van));
  }
  eng::SceneObject* van = nullptr;
};

TEST_F(LowSpeed, TheWheelsReachFullLockQuickly) {
  eng::VehicleController& c = controllerOf(van);
  int n = 0;
  while (n < 100 && c.steerAngle < c.maxSteerAngle - 0.01f) {
    c.setDriverInput(handbrake());
    eng::DriverInput in = handbrake();
    in.steer = 1;
    c.setDriverInput(in);
    step();
    ++n;
  }
  EXPECT_LE(static_cast<float>(n) * kStep, 0.16f) << "seconds to full lock at a standstill";
}

TEST_F(LowSpeed, AFullSteerAt15TurnsTheVanAwayWithinASecond) {
  cruise(15);
  const float turned = turnedIn(1, 15);
  EXPECT_GE(turned, 35) << "degrees turned in the first second";
  EXPECT_LE(turned, 60);
  EXPECT_GT(van->transform().up().y, 0.98f) << "without leaning over";
}

TEST_F(LowSpeed, ItTurnsRoundInATightCircleAt10) {
  cruise(10);
  turnedIn(1, 10);  // into the circle
  Vec3 lo(1e9f), hi(-1e9f);
  float turned = 0, last = headingOf(van);
  while (turned < 360) {
    controllerOf(van).setDriverInput(holding(10, 1));
    step();
    const Vec3 p = van->transform().position();
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    const float h = headingOf(van);
    turned += std::abs(turnBetween(last, h));
    last = h;
    ASSERT_LT(e.time().time(), 120) << "never came round";
  }
  const float across = std::max(hi.x - lo.x, hi.z - lo.z);  // the van's middle, wall to wall
  EXPECT_LE(across, 12.5f) << "metres across the circle its middle drives";
  EXPECT_GE(across, 8);
}

// All that lock at town speeds must not make it a handful faster: a full steer at 50 km/h is a
// sharp turn, not a roll or a spin.
TEST_F(LowSpeed, AFullSteerAt50StaysOnItsWheelsAndRoundsTheCorner) {
  cruise(50);
  float lowest = 1, spin = 0;
  for (int i = 0; i < 100; ++i) {
    controllerOf(van).setDriverInput(holding(50, 1));
    step();
    lowest = std::min(lowest, van->transform().up().y);
    const Vec3 v = bodyOf(van).velocity();
    const Vec3 f = van->transform().forward();
    spin = std::max(spin, std::acos(std::clamp(glm::dot(glm::normalize(v), f), -1.0f, 1.0f)));
  }
  EXPECT_GT(lowest, 0.95f) << "leans, does not roll";
  EXPECT_LT(spin * eng::kRad2Deg, 20) << "degrees between where it points and where it goes";
  EXPECT_EQ(controllerOf(van).wheelsOnGround(), 4);
}

// The vehicle camera as the camper-van mode has it (11 m behind, 6 up), following the van
// through a right turn at 15 km/h and out of it.
TEST_F(LowSpeed, TheVehicleCameraComesRoundSoonAfterTheVan) {
  eng::SceneObject* o = e.createObject("Vehicle Camera");
  auto* cam = o->addComponent<eng::VehicleCamera>();
  cam->distance = 11;
  cam->height = 6;
  cam->lookHeight = 1.5f;
  cam->target = van;
  cruise(15);
  float worst = 0;
  for (int i = 0; i < 75; ++i) {  // a 1.5 s turn
    controllerOf(van).setDriverInput(holding(15, 1));
    step();
    worst = std::max(worst, std::abs(turnBetween(cam->heading(), headingOf(van))));
  }
  EXPECT_LE(worst, 14) << "degrees the view trails the van in the turn";
  int n = 0;
  while (n < 250 && std::abs(turnBetween(cam->heading(), headingOf(van))) > 5) {
    controllerOf(van).setDriverInput(holding(15, 0));
    step();
    ++n;
  }
  EXPECT_LE(static_cast<float>(n) * kStep, 0.5f) << "seconds until it is within 5 degrees";
}

}  // namespace
}  // namespace vehicles_test
