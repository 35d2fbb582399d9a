// Which shape pairs count as overlapping, just inside and just outside, for the pairs triggers
// meet most (sphere against sphere or box, the box turned), and one that takes the general test.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::Vec3;

struct ShapeCase {
  const char* name;
  bool boxTrigger;   // else a sphere trigger of radius 1
  Vec3 bodyAt;       // a kinematic sphere of radius 0.5
  float boxHeading;  // degrees, for the box trigger (2 x 2 x 2)
  bool capsuleBody;  // a capsule (radius 0.5, height 2, upright) instead of the sphere
  bool overlaps;
};

// Distances by hand: sphere-sphere overlap below 1.5 between centres; against the 2 m box the
// sphere overlaps when its centre is closer than 0.5 to the box. Along a face normal that is
// x < 1.5; towards a corner (x = y = z = 1 + d/sqrt(3)) it needs d < 0.5. Turned 45 degrees,
// the box's face along +X reaches only to x = sqrt(2) ~ 1.414 at z = 0 (its edge).
const ShapeCase kCases[] = {
    {"sphere inside reach", false, {1.49f, 0, 0}, 0, false, true},
    {"sphere out of reach", false, {1.51f, 0, 0}, 0, false, false},
    {"box face inside", true, {1.49f, 0, 0}, 0, false, true},
    {"box face outside", true, {1.51f, 0, 0}, 0, false, false},
    {"box corner inside", true, {1.28f, 1.28f, 1.28f}, 0, false, true},    // d = 0.485
    {"box corner outside", true, {1.30f, 1.30f, 1.30f}, 0, false, false},  // d = 0.520
    {"turned box edge inside", true, {1.90f, 0, 0}, 45, false, true},      // 1.90 - 1.414 < 0.5
    {"turned box edge outside", true, {1.93f, 0, 0}, 45, false, false},    // 1.93 - 1.414 > 0.5
    {"capsule by box face inside", true, {1.45f, 0, 0}, 0, true, true},
    {"capsule by box face outside", true, {1.56f, 0, 0}, 0, true, false},
};

class TriggerShapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TriggerShapes, OverlapFollowsTheShapes) {
  const ShapeCase& c = GetParam();
  eng::SceneObject* pad = make("Pad", {0, 0, 0});
  pad->transform().setEulerAngles({0, c.boxHeading, 0});
  if (c.boxTrigger)
    box(pad, {2, 2, 2}, true);
  else
    sphere(pad, 1, true);
  Recorder* rec = recorder(pad);
  eng::SceneObject* car = make("Car", c.bodyAt);
  body(car, true);
  if (c.capsuleBody) {
    auto* cap = car->addComponent<eng::CapsuleCollider>();
    cap->setRadius(0.5f);
    cap->setHeight(2);
  } else {
    sphere(car, 0.5f);
  }
  step(2);
  EXPECT_EQ(rec->count("TriggerEnter"), c.overlaps ? 1 : 0) << c.name;
}

std::string caseName(const ::testing::TestParamInfo<ShapeCase>& p) {
  std::string n = p.param.name;
  for (char& ch : n)
    if (ch == ' ') ch = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Pairs, TriggerShapes, ::testing::ValuesIn(kCases), caseName);

}  // namespace
}  // namespace physics_test
