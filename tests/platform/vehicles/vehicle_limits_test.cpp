// Whatever scene data may give a vehicle, within the ranges its types declare, the simulation
// stays finite: each case writes one field of the camper van at an end of its range, as data
// would (a limit itself must be writable), and drives it hard forwards, round a bend, on the
// brakes and backwards, ten seconds each. A mass of 1e-30 once loaded and left the van at
// y = -2.5e24 with a speed of NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/data.h"
#include "platform/scenario/scenario_values.h"
#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

// One NaN or infinite component fails the whole vector, so a body that has blown up along a single
// axis is still caught.
bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Joins n copies of one wheel's JSON into an array, with a comma before each copy but the first: n
// = 2 gives [w,w] and n = 0 gives []. The copies are identical, so the wheels of such a set all
// share one position.
std::string wheels(int n, const std::string& wheel) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += (i ? "," : "") + wheel;
  return s + "]";
}

// The title is also the suffix of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct EdgeCase {
  const char* title;
  const char* field;  // Component.field
  // An owned string rather than a char pointer, because the wheel lists are built at run time by
  // wheels().
  std::string value;  // JSON, at an end of the field's range
};

class VehicleAtItsLimits : public VehicleTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(VehicleAtItsLimits, StaysFiniteWhateverItIsDriven) {
  const EdgeCase& c = GetParam();
  ground();
  // Spawned half a metre up and not settled first, so it lands on its wheels with the edge value
  // already in force. The farOut case replaces this position with its own.
  eng::SceneObject* van = spawn("CamperVan", Vec3(0, 0.5f, 0));
  ASSERT_NE(van, nullptr);
  // Written before the first step, so no part of the run uses the template's own value for this
  // field.
  eng::writeField(*van, c.field, eng::DataView::parse(c.value, c.title), nullptr);
  // Set here instead of through parked(), which would run 50 steps before the field could be
  // written. The status has to be one that takes input, or the throttle would not move the van.
  van->getComponent<eng::VehicleDriveStatus>()->vehicleStatus = eng::VehicleStatus::Player;
  eng::VehicleController& v = controllerOf(van);
  eng::Rigidbody& body = bodyOf(van);
  eng::DriverInput reverse;
  reverse.reverse = 1;
  // The phases run on one van with no reset between them, so each starts from the speed and pose
  // the last one left: the brakes come on straight out of the full-lock bend.
  const eng::DriverInput phases[] = {throttle(1), throttle(1, 1), footBrake(), reverse};
  for (const eng::DriverInput& in : phases) {
    v.setDriverInput(in);
    // 500 steps of 0.02 s make the ten seconds, so the four phases come to 2000 steps.
    for (int i = 0; i < 500; ++i) {  // ten seconds each
      step();
      // Checked after every step, not once at the end, so the failure names the step where the
      // state first went bad.
      ASSERT_TRUE(finite(van->transform().position())) << "step " << i;
      ASSERT_TRUE(finite(body.velocity()) && finite(body.angularVelocity())) << "step " << i;
      ASSERT_TRUE(std::isfinite(v.speed) && std::isfinite(v.motorRPM) &&
                  std::isfinite(v.steerAngle))
          << "step " << i;
    }
  }
}

const std::string kOneBigWheel =
    R"({"position": [0, 0.5, 0], "radius": 3, "steer": true, "drive": true, "handbrake": true})";
const std::string kTinyWheel =
    R"({"position": [0.8, 0.6, 0], "radius": 0.05, "steer": true, "drive": true})";
// At 20 along each axis the wheel sits about 34.6 from the van's origin, the square root of 1200.
const std::string kFarWheel = R"({"position": [20, 20, 20], "radius": 3, "drive": true})";

INSTANTIATE_TEST_SUITE_P(
    Edges, VehicleAtItsLimits,
    ::testing::Values(
        EdgeCase{"lightest", "Rigidbody.mass", "0.01"},
        EdgeCase{"heaviest", "Rigidbody.mass", "100000"},
        EdgeCase{"centreOfMassHigh", "VehicleController.centerOfMass", "[20, 20, 20]"},
        EdgeCase{"centreOfMassLow", "VehicleController.centerOfMass", "[-20, -20, -20]"},
        EdgeCase{"oneBigWheel", "VehicleController.wheels", wheels(1, kOneBigWheel)},
        EdgeCase{"sixteenTinyWheels", "VehicleController.wheels", wheels(16, kTinyWheel)},
        EdgeCase{"aWheelFarOff", "VehicleController.wheels", wheels(1, kFarWheel)},
        EdgeCase{"stiffestUndamped", "VehicleController.suspension",
                 R"({"stiffness": 1000, "compressionDamping": 0, "relaxationDamping": 0})"},
        EdgeCase{"softestMostDamped", "VehicleController.suspension",
                 R"({"stiffness": 0.1, "compressionDamping": 100, "relaxationDamping": 100})"},
        EdgeCase{"longestTravel", "VehicleController.suspension",
                 R"({"restLength": 2, "maxTravel": 2, "rollInfluence": 1})"},
        EdgeCase{"shortestTravel", "VehicleController.suspension",
                 R"({"restLength": 0.01, "maxTravel": 0.01, "rollInfluence": 0})"},
        EdgeCase{"strongestEngine", "VehicleController.drivetrain",
                 R"({"maxTorque": 100000, "gearRatios": [20], "finalDrive": 20,
                     "reverseRatio": 20, "maxSpeed": 500, "maxReverseSpeed": 200})"},
        EdgeCase{"twelveTallGears", "VehicleController.drivetrain",
                 R"({"gearRatios": [0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01,
                     0.01, 0.01], "finalDrive": 0.01, "reverseRatio": 0.01})"},
        EdgeCase{"fastestRevs", "VehicleController.drivetrain",
                 R"({"idleRPM": 29000, "peakRPM": 30000, "maxRPM": 30000, "launchRPM": 30000,
                     "shiftUpRPM": 30000, "shiftDownRPM": 0, "shiftTime": 10,
                     "coastForce": 100000})"},
        EdgeCase{"strongestBrakes", "VehicleController.brakePower", "1000000"},
        EdgeCase{"grippiest", "VehicleController.stiffness", "100"},
        EdgeCase{"slipperiest", "VehicleController.stiffness", "0.01"},
        EdgeCase{"quickestSteering", "VehicleController.steerSpeed", "10000"},
        EdgeCase{"mostDrag", "VehicleController.dragCoefficient", "1000"},
        EdgeCase{"farOut", "Transform.position", "[1000000, 0.5, -1000000]"},
        EdgeCase{"largestBody", "BoxCollider.size", "[10000, 2, 10000]"}),
    [](const auto& i) { return std::string(i.param.title); });

}  // namespace
}  // namespace vehicles_test
