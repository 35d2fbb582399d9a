// A box landing on a plane touches with every corner near it at once: four for a flat face, two
// for an edge, whether the box is the body's own shape or a part of a compound.
#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"

namespace physics_test {
namespace {

struct LandingCase {
  const char* name;
  Vec3 boxEuler;  // the box's own turn (on a child object when asChild)
  bool asChild;   // the box hangs off the body's object, so the body is a compound
  int contacts;   // at the step of the first touch
  float spreadX;  // half the spread of the contact points along x and z
  float spreadZ;
};

class BoxLanding : public PhysicsTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(BoxLanding, FirstTouchHasTheWholePatch) {
  const LandingCase& c = GetParam();
  eng::SceneObject* ground = make("Ground", Vec3(0));
  ground->addComponent<eng::PlaneCollider>();
  eng::SceneObject* crate = make("Crate", Vec3(0, 3, 0));
  body(crate);
  eng::SceneObject* shaped = crate;
  if (c.asChild) shaped = make("Part", Vec3(0, 3, 0), crate);
  shaped->transform().setEulerAngles(c.boxEuler);
  box(shaped, Vec3(1));
  Recorder* log = recorder(crate);
  for (int i = 0; i < 80 && log->count("CollisionEnter") == 0; ++i) step();
  const Event* enter = log->first("CollisionEnter");
  ASSERT_NE(enter, nullptr);
  const eng::Collision& hit = enter->collision;
  EXPECT_EQ(hit.contactCount, c.contacts);
  float maxX = 0, maxZ = 0;
  for (const eng::ContactPoint& p : hit.contactPoints()) {
    EXPECT_NEAR(p.normal.y, 1, 1e-4);
    EXPECT_NEAR(p.point.y, 0, 0.12f);
    maxX = std::max(maxX, std::fabs(p.point.x));
    maxZ = std::max(maxZ, std::fabs(p.point.z));
  }
  EXPECT_NEAR(maxX, c.spreadX, 0.01f);
  EXPECT_NEAR(maxZ, c.spreadZ, 0.01f);
  // Landed flat or on its edge, it stays so: no spin from a lopsided first touch.
  step(60);
  EXPECT_NEAR(glm::length(crate->getComponent<eng::Rigidbody>()->angularVelocity()), 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxLanding,
    ::testing::Values(LandingCase{"FlatFace", Vec3(0), false, 4, 0.5f, 0.5f},
                      // Turned 45 degrees about y: the corners reach 0.7071 along x and z.
                      LandingCase{"TurnedFlatFaceInACompound", Vec3(0, 45, 0), true, 4, 0.70711f,
                                  0.70711f},
                      // Standing on an edge along z: two points at x = 0.
                      LandingCase{"OnAnEdge", Vec3(0, 0, 45), false, 2, 0, 0.5f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, OneColliderOnAChildFollowsTheChildWhenItMoves) {
  // A body whose only collider hangs 2 to the right of it; then the child slides to 3.
  eng::SceneObject* cart = make("Cart", Vec3(0));
  eng::Rigidbody* rb = body(cart);
  rb->setUseGravity(false);
  eng::SceneObject* side = make("Side", Vec3(2, 0, 0), cart);
  box(side, Vec3(1));
  step();
  EXPECT_NEAR(rb->worldCenterOfMass().x, 2, 1e-5);
  auto hit = world().raycast(Vec3(2, 10, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->rigidbody, rb);
  side->transform().setLocalPosition(Vec3(3, 0, 0));
  step();
  EXPECT_NEAR(rb->worldCenterOfMass().x, 3, 1e-5);
  EXPECT_NEAR(cart->transform().position().x, 0, 1e-5);  // the cart itself stays
  EXPECT_FALSE(world().raycast(Vec3(2, 10, 0), Vec3(0, -1, 0)).has_value());
  hit = world().raycast(Vec3(3, 10, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, side);
}

}  // namespace
}  // namespace physics_test
