// The engine and gearbox alone, without physics: which gear, how many revolutions, how much push
// and how much brake for given pedals and road speed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/vehicles/drivetrain.h"

namespace eng {
namespace {

// Seconds per update: settle's 100 updates make 2 s, and the speed sweep's roughly 1100 make about
// 22 s.
constexpr float kDt = 0.02f;
constexpr float kRadius = 0.35f;

// Steps the drivetrain at one road speed until its revolutions have settled.
DrivetrainOutput settle(Drivetrain& d, const DrivetrainSpec& s, const Pedals& p, float speed,
                        bool engineOn = true, bool automatic = true) {
  DrivetrainOutput out;
  // Gear and revolutions live in d, so a second settle on the same drivetrain carries on from
  // where the first one ended.
  for (int i = 0; i < 100; ++i) out = d.update(s, p, speed, kRadius, engineOn, automatic, kDt);
  return out;
}

Pedals throttle(float t = 1) {
  Pedals p;
  p.throttle = t;
  return p;
}
Pedals reverse(float r = 1) {
  Pedals p;
  p.reverse = r;
  return p;
}

TEST(Drivetrain, AutomaticShiftsUpInOrderAsTheRoadSpeedRises) {
  DrivetrainSpec s;
  // Speed limits in the spec are in km/h, road speeds in m/s. 250 km/h is about 69 m/s, so the
  // sweep to 55 stays well below the governor.
  s.maxSpeed = 250;
  Drivetrain d;
  std::vector<int> gears;
  for (float v = 0; v < 55; v += 0.05f) {
    const DrivetrainOutput out = d.update(s, throttle(), v, kRadius, true, true, kDt);
    // A gear is noted when it differs from the last one noted, so hunting would show as a repeat
    // (1, 2, 1, 2) and a skipped gear as a gap; the comparison at the end rules out both.
    if (gears.empty() || gears.back() != d.gear()) gears.push_back(d.gear());
    EXPECT_LE(d.rpm(), s.maxRPM);
    // Zero is allowed at any step; a backward push under throttle is not.
    EXPECT_GE(out.driveForce, 0);
  }
  EXPECT_EQ(gears, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(Drivetrain, BrakingToAStopFromTopGearPullsAwayInFirst) {
  DrivetrainSpec s;
  s.maxSpeed = 250;
  Drivetrain d;
  settle(d, s, throttle(), 45);
  ASSERT_GE(d.gear(), 4);
  settle(d, s, Pedals{}, 0.1f);
  EXPECT_EQ(d.gear(), 1);
  // A single update instead of settle: the push has to be there within the first 0.02 s, with no
  // shift still to wait for.
  const DrivetrainOutput out = d.update(s, throttle(), 0.1f, kRadius, true, true, kDt);
  EXPECT_GT(out.driveForce, 0);
  EXPECT_EQ(d.gear(), 1);
}

struct PedalCase {
  const char* name;
  Pedals pedals;
  float speed;  // along the nose, m/s
  // 0 is reverse and 1 is first; neutral is not a gear number but is told by neutral().
  int gear;
  bool drives;      // some push at the wheels
  float direction;  // its sign
  float brake;      // pedal used as a brake
  // Expected at 0.1 m/s with no pedal pressed, but not at 6 m/s, where the vehicle is left to
  // roll.
  bool hold;
};

class Pedal : public ::testing::TestWithParam<PedalCase> {};

TEST_P(Pedal, GivesGearPushAndBrake) {
  const PedalCase& c = GetParam();
  const DrivetrainSpec s;
  Drivetrain d;
  const DrivetrainOutput out = settle(d, s, c.pedals, c.speed);
  EXPECT_EQ(d.gear(), c.gear);
  if (c.drives) {
    // Multiplying by the expected sign makes a push the right way positive in either direction,
    // and a push of zero fails as well.
    EXPECT_GT(out.driveForce * c.direction, 0);
  } else {
    EXPECT_EQ(out.driveForce, 0);
  }
  EXPECT_FLOAT_EQ(out.brake, c.brake);
  EXPECT_EQ(out.hold, c.hold);
}

// Each case has a new Drivetrain, so the gear follows from pedals and speed alone: rolling at -3
// m/s it is reverse even under full throttle, which then counts as a brake of 1. Case names become
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Automatic, Pedal,
    ::testing::Values(PedalCase{"ThrottleFromRest", throttle(), 0, 1, true, 1, 0, false},
                      PedalCase{"ReverseFromRest", reverse(), 0, 0, true, -1, 0, false},
                      // A pedal against the way the vehicle rolls is its brake.
                      PedalCase{"ReverseWhileRollingOn", reverse(0.5f), 8, 1, false, 0, 0.5f,
                                false},
                      PedalCase{"ThrottleWhileRollingBack", throttle(), -3, 0, false, 0, 1, false},
                      PedalCase{"NothingAtRest", Pedals{}, 0.1f, 1, false, 0, 0, true},
                      PedalCase{"NothingRolling", Pedals{}, 6, 1, false, 0, 0, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Drivetrain, NeutralAndIdleAtRestRevsInNeutralAndFallsSilentWithTheEngineOff) {
  const DrivetrainSpec s;
  Drivetrain d;
  DrivetrainOutput out = settle(d, s, Pedals{}, 0);
  EXPECT_TRUE(d.neutral());
  EXPECT_TRUE(out.coasting);
  EXPECT_NEAR(d.rpm(), s.idleRPM, 1);

  out = settle(d, s, throttle(), 0);
  EXPECT_FALSE(d.neutral());
  // At a standstill the wheels would give no revolutions at all, so launchRPM has to come from the
  // slipping clutch.
  EXPECT_NEAR(d.rpm(), s.launchRPM, 1);  // the clutch slips while pulling away
  EXPECT_GT(d.load(), 50);

  // Rolling at 10 m/s with the throttle down, the switched-off engine must not be turned by the
  // wheels.
  out = settle(d, s, throttle(), 10, false);
  EXPECT_TRUE(d.neutral());
  EXPECT_EQ(out.driveForce, 0);
  EXPECT_NEAR(d.rpm(), 0, 1);
  EXPECT_NEAR(d.load(), 0, 1);
}

TEST(Drivetrain, GovernorFadesTheDriveOutAtTopSpeedForwardsAndBackwards) {
  DrivetrainSpec s;
  s.maxSpeed = 100;
  s.maxReverseSpeed = 20;
  Drivetrain d;
  EXPECT_GT(settle(d, s, throttle(), 90 / 3.6f).driveForce, 0);
  // 100 / 3.6 is about 27.8 m/s, the limit itself, where the push must be exactly zero and not
  // merely small.
  EXPECT_EQ(settle(d, s, throttle(), 100 / 3.6f).driveForce, 0);
  // A drivetrain of its own, so that the reverse half does not start in the forward gear left by
  // the first half.
  Drivetrain back;
  EXPECT_LT(settle(back, s, reverse(), -10 / 3.6f).driveForce, 0);
  EXPECT_EQ(settle(back, s, reverse(), -20 / 3.6f).driveForce, 0);
}

TEST(Drivetrain, ManualGearboxStepsThroughNeutralAndReverseAndDrivesOnlyInGear) {
  const DrivetrainSpec s;
  Drivetrain d;
  d.reset(s);
  // In neutral, gear() keeps the number of the gear just left: 1 on the way down from first, 0 on
  // the way up from reverse. Gear and neutral are therefore compared together. Shifting down again
  // in reverse changes nothing.
  struct Shift {
    bool up;
    int gear;
    bool neutral;
  };
  // From neutral: up to first and second, then down through first and neutral to reverse.
  const Shift shifts[] = {{true, 1, false}, {true, 2, false},  {false, 1, false},
                          {false, 1, true}, {false, 0, false}, {false, 0, false},
                          {true, 0, true},  {true, 1, false}};
  for (const Shift& sh : shifts) {
    sh.up ? d.shiftUp(s) : d.shiftDown();
    EXPECT_EQ(d.gear(), sh.gear);
    EXPECT_EQ(d.neutral(), sh.neutral);
  }
  // In neutral the throttle only revs the engine; in reverse it drives backwards; the reverse
  // pedal is the brake.
  d.shiftDown();
  ASSERT_TRUE(d.neutral());
  // The last argument turns the automatic off; with it on, the gearbox would leave neutral by
  // itself under throttle.
  EXPECT_EQ(settle(d, s, throttle(), 0, true, false).driveForce, 0);
  EXPECT_GT(d.rpm(), 2 * s.idleRPM);
  d.shiftDown();
  ASSERT_EQ(d.gear(), 0);
  EXPECT_LT(settle(d, s, throttle(), 0, true, false).driveForce, 0);
  // The van-style pedal meaning does not apply here: still in reverse but rolling forwards at 5
  // m/s, the pedal's 0.7 comes back as the brake.
  EXPECT_FLOAT_EQ(settle(d, s, reverse(0.7f), 5, true, false).brake, 0.7f);
}

TEST(Drivetrain, TorqueCurvePeaksAtPeakRpmAndStopsAtTheLimiter) {
  DrivetrainSpec s;
  s.peakRPM = 3000;
  s.maxRPM = 6000;
  EXPECT_FLOAT_EQ(Drivetrain::torqueShare(s, 0), 0.6f);
  // Halfway to the peak the share is halfway between 0.6 and 1, that is 0.6 + 0.4 * 0.5 = 0.8.
  EXPECT_FLOAT_EQ(Drivetrain::torqueShare(s, 1500), 0.8f);
  EXPECT_FLOAT_EQ(Drivetrain::torqueShare(s, 3000), 1.0f);
  // Just under the limiter 0.7 is still left, so at 6000 the torque is cut off at once and does
  // not fade to zero.
  EXPECT_NEAR(Drivetrain::torqueShare(s, 5999), 0.7f, 1e-3f);
  EXPECT_EQ(Drivetrain::torqueShare(s, 6000), 0);
}

TEST(Drivetrain, NoForwardGearDrivesNothingAndHolds) {
  DrivetrainSpec s;
  // With no ratio to drive through, even full throttle from rest must give no push and leave the
  // vehicle held.
  s.gearRatios.clear();
  Drivetrain d;
  const DrivetrainOutput out = settle(d, s, throttle(), 0);
  EXPECT_EQ(out.driveForce, 0);
  EXPECT_TRUE(out.hold);
}

struct FaultCase {
  const char* name;
  // A plain function pointer, which the lambdas in the table convert to because they capture
  // nothing.
  void (*spoil)(DrivetrainSpec&);
  const char* says;
};

class SpecFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SpecFault, IsNamed) {
  DrivetrainSpec s;
  // The spec is checked before it is spoilt, so that the message found afterwards comes from the
  // one field changed.
  EXPECT_EQ(s.fault(), "");
  GetParam().spoil(s);
  EXPECT_NE(s.fault().find(GetParam().says), std::string::npos) << s.fault();
}

// The order kept is idle below maximum, shift-down below shift-up, and shift-up not above the
// maximum. The zero ratio sits in third gear, so looking at the first ratio alone would miss it.
INSTANTIATE_TEST_SUITE_P(
    Drivetrain, SpecFault,
    ::testing::Values(
        FaultCase{"IdleAboveMax", [](DrivetrainSpec& s) { s.idleRPM = 7000; }, "idleRPM"},
        FaultCase{"ShiftsCrossed", [](DrivetrainSpec& s) { s.shiftDownRPM = 5500; },
                  "shiftDownRPM"},
        FaultCase{"ShiftAboveLimiter", [](DrivetrainSpec& s) { s.shiftUpRPM = 6500; },
                  "shiftUpRPM"},
        FaultCase{"ZeroRatio", [](DrivetrainSpec& s) { s.gearRatios[2] = 0; }, "gear ratio"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace eng
