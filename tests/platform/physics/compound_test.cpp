// Colliders on children of a body: one compound solid, events reaching the child and the body.
#include "physics_fixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ChildCollidersFormOneBodyThatRestsOnItsChildren) {
  eng::SceneObject* ground = make("Ground", Vec3(0));
  ground->addComponent<eng::PlaneCollider>();
  // A body with no collider of its own and two feet 2 apart hanging 1 below it.
  eng::SceneObject* cart = make("Cart", Vec3(0, 3, 0));
  eng::Rigidbody* rb = body(cart);
  Recorder* cartLog = recorder(cart);
  eng::SceneObject* left = make("Left", Vec3(-1, 2, 0), cart);
  eng::BoxCollider* leftBox = box(left, Vec3(0.5f));
  Recorder* leftLog = recorder(left);
  eng::SceneObject* right = make("Right", Vec3(1, 2, 0), cart);
  box(right, Vec3(0.5f));
  Recorder* groundLog = recorder(ground);

  EXPECT_EQ(leftBox->attachedRigidbody(), rb);
  step(150);

  // Resting on the feet: their bottoms (1.25 below the cart) touch the ground. Level, because
  // the centre of mass is between the two equal feet.
  EXPECT_NEAR(cart->transform().position().y, 1.25f, 0.03f);
  EXPECT_NEAR(cart->transform().position().x, 0, 1e-3);
  EXPECT_NEAR(glm::dot(cart->transform().up(), Vec3(0, 1, 0)), 1, 1e-4);
  EXPECT_NEAR(rb->worldCenterOfMass().y, cart->transform().position().y - 1, 0.03f);
  // The children moved with the body.
  EXPECT_NEAR(left->transform().position().y, cart->transform().position().y - 1, 1e-4);

  // The foot's object and the body's object both heard of the ground; the ground heard of each
  // foot, with the cart's body.
  EXPECT_EQ(leftLog->count("CollisionEnter"), 1);
  EXPECT_EQ(leftLog->first("CollisionEnter")->other, "Ground");
  EXPECT_EQ(cartLog->count("CollisionEnter"), 2);  // one per foot
  ASSERT_EQ(groundLog->count("CollisionEnter"), 2);
  for (const Event& ev : groundLog->events) {
    if (ev.kind != "CollisionEnter") continue;
    EXPECT_TRUE(ev.other == "Left" || ev.other == "Right") << ev.other;
    EXPECT_EQ(ev.collision.rigidbody, rb);
  }

  // A ray down onto a foot names the foot and its body.
  auto hit = world().raycast(Vec3(-1, 10, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, left);
  EXPECT_EQ(hit->rigidbody, rb);
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesItsCollidersStaticWhereTheyAre) {
  eng::SceneObject* cart = make("Cart", Vec3(0, 10, 0));
  eng::Rigidbody* rb = body(cart);
  eng::SceneObject* foot = make("Foot", Vec3(0, 9, 0), cart);
  eng::BoxCollider* footBox = box(foot, Vec3(1));
  step(5);
  rb->setEnabled(false);
  EXPECT_EQ(footBox->attachedRigidbody(), nullptr);
  const float y = cart->transform().position().y;
  step(5);
  EXPECT_EQ(cart->transform().position().y, y);  // no longer simulated
  auto hit = world().raycast(Vec3(0, 20, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, foot);  // still there, as a static collider
  EXPECT_EQ(hit->rigidbody, nullptr);

  rb->setEnabled(true);  // back, with the velocity it had
  EXPECT_EQ(footBox->attachedRigidbody(), rb);
  EXPECT_NEAR(rb->velocity().y, -0.1962f * 5, 1e-4);
  step();
  EXPECT_LT(cart->transform().position().y, y);
}

TEST_F(PhysicsTest, ReshapingAChildColliderRebuildsTheBody) {
  eng::SceneObject* ground = make("Ground", Vec3(0));
  ground->addComponent<eng::PlaneCollider>();
  eng::SceneObject* crate = make("Crate", Vec3(0, 2, 0));
  body(crate);
  eng::BoxCollider* c = box(crate, Vec3(1));
  step(100);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  c->setSize(Vec3(3));  // now 3 tall: it is pushed up to rest on its new bottom
  step(100);
  EXPECT_NEAR(crate->transform().position().y, 1.5f, 0.05f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsTest, CollidersJoinABodyAddedLaterOrOneTheyAreMovedUnder) {
  // Collider first, body second: the collider is part of the body.
  eng::SceneObject* crate = make("Crate", Vec3(0, 10, 0));
  eng::BoxCollider* crateBox = box(crate, Vec3(1));
  EXPECT_EQ(crateBox->attachedRigidbody(), nullptr);
  eng::Rigidbody* rb = body(crate);
  EXPECT_EQ(crateBox->attachedRigidbody(), rb);

  // A static box elsewhere, then moved under the crate: it rides along from the next step.
  eng::SceneObject* loose = make("Loose", Vec3(5, 0, 0));
  eng::BoxCollider* looseBox = box(loose, Vec3(0.5f));
  step(5);
  EXPECT_EQ(loose->transform().position(), Vec3(5, 0, 0));
  loose->setParent(crate);
  step();
  EXPECT_EQ(looseBox->attachedRigidbody(), rb);
  const float before = loose->transform().position().y;
  step(5);
  EXPECT_LT(loose->transform().position().y, before - 0.1f);  // falling with the crate

  // Moved out again: static where it is.
  loose->setParent(nullptr);
  step();
  EXPECT_EQ(looseBox->attachedRigidbody(), nullptr);
  const Vec3 at = loose->transform().position();
  step(5);
  EXPECT_EQ(loose->transform().position(), at);
}

}  // namespace
}  // namespace physics_test
