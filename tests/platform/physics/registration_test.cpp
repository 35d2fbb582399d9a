// The physics components as scene data sees them: registered names and fields, and copies.
#include "physics_fixture.h"
#include "platform/core/type_registry.h"

namespace physics_test {
namespace {

// Only the listed names are looked up, so a renamed or dropped field fails here while a newly
// added one goes unnoticed.
TEST_F(PhysicsTest, ComponentTypesAreRegisteredWithTheirFields) {
  const eng::TypeRegistry& r = eng::TypeRegistry::global();
  struct Expect {
    const char* type;
    std::vector<std::string> fields;
  };
  const Expect expected[] = {
      {"Rigidbody", {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints"}},
      {"BoxCollider", {"isTrigger", "center", "size"}},
      {"SphereCollider", {"isTrigger", "center", "radius"}},
      {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
      {"PlaneCollider", {"isTrigger", "center"}},
  };
  for (const Expect& x : expected) {
    const eng::TypeInfo* t = r.find(x.type);
    // A missing type ends the test here, because the lines below dereference t; a missing field is
    // only recorded and the loop goes on.
    ASSERT_NE(t, nullptr) << x.type;
    EXPECT_TRUE(t->creatable());
    for (const std::string& f : x.fields) EXPECT_NE(t->fields().find(f), nullptr) << x.type << f;
  }
}

TEST_F(PhysicsTest, CopiedTemplateKeepsBodyAndColliderSettingsAndIsSimulated) {
  eng::SceneObject* original = make("Crate", Vec3(0, 10, 0));
  eng::Rigidbody* rb = body(original);
  rb->setMass(5);
  // With gravity left on, the copy would end the step near 50.016 instead of 50.02, outside the
  // tolerance below.
  rb->setUseGravity(false);
  box(original, Vec3(2, 1, 1), true);

  eng::SceneObject* copy = e.instantiate(*original, Vec3(0, 50, 0), eng::identityQuat());
  auto* crb = copy->getComponent<eng::Rigidbody>();
  auto* cbox = copy->getComponent<eng::BoxCollider>();
  ASSERT_NE(crb, nullptr);
  ASSERT_NE(cbox, nullptr);
  EXPECT_EQ(crb->mass(), 5);
  EXPECT_FALSE(crb->useGravity());
  EXPECT_EQ(cbox->size(), Vec3(2, 1, 1));
  EXPECT_TRUE(cbox->isTrigger());
  // The copied collider must belong to the copy's own body, not still point at the original's.
  EXPECT_EQ(cbox->attachedRigidbody(), crb);

  crb->addForce(Vec3(0, 5, 0), eng::ForceMode::Impulse);  // 5 / mass 5 = 1 m/s up
  step();
  // One step of 0.02 s at 1 m/s adds 0.02 to the starting height of 50.
  EXPECT_NEAR(copy->transform().position().y, 50.02f, 1e-4);
  // The original has no gravity and got no push, so its height can be compared exactly; a change
  // would mean the two share a body.
  EXPECT_EQ(original->transform().position().y, 10);
}

}  // namespace
}  // namespace physics_test
