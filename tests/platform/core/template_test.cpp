/*
 * Checks what instantiate carries from a source tree into its copy. Linker names some members in
 * describe, and those are copied, with references into the source tree moved to the matching
 * copied objects; its other members start from their defaults. The created counter shows when
 * onCreate runs: not on a template, and on a copy only once it is active.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace {

struct Linker : eng::Component {
  static void describe(eng::TypeBuilder& t) {
    t.field("target", &Linker::target)
        .field("peer", &Linker::peer)
        .field("list", &Linker::list)
        .field("speed", &Linker::speed);
  }
  eng::ObjectRef target;
  eng::Ref<Linker> peer;
  std::vector<eng::ObjectRef> list;
  float speed = 1;
  int runtimeOnly = 0;  // not a field: a copy starts from the default
  int created = 0;

 protected:
  void onCreate() override { ++created; }
};

class Templates : public ::testing::Test {
 protected:
  void SetUp() override { types.add<Linker>("Linker"); }
  // Declared before e, which is constructed with it, and so destroyed after it.
  eng::TypeRegistry types;
  eng::Engine e{types};
};

TEST_F(Templates, DeepCopyRepointsInternalReferencesAndKeepsExternalOnes) {
  eng::SceneObject* outside = e.createObject("Outside");
  eng::SceneObject* t = e.createTemplate("Car");
  eng::SceneObject* wheel = e.createObject("Wheel", t);
  wheel->transform().setLocalPosition({1, 0, 2});
  auto* a = t->addComponent<Linker>();
  auto* b = wheel->addComponent<Linker>();
  a->target = wheel;
  a->peer = b;
  // Mixes an object inside the template with one outside it, so the elements of one list need
  // different treatment: the first becomes the copied wheel, the second stays as it is.
  a->list = {wheel, outside};
  a->speed = 7;
  a->runtimeOnly = 99;
  b->target = outside;
  EXPECT_EQ(a->created, 0) << "templates never run hooks";
  EXPECT_EQ(e.find("Car"), nullptr) << "templates are not in the scene";

  eng::SceneObject* copy = e.instantiate(*t, {5, 0, 0}, eng::identityQuat());
  auto* ca = copy->getComponent<Linker>();
  eng::SceneObject* cw = copy->findChild("Wheel");
  ASSERT_NE(cw, nullptr);
  auto* cb = cw->getComponent<Linker>();
  EXPECT_EQ(ca->target.get(), cw);
  EXPECT_EQ(ca->peer.get(), cb);
  EXPECT_EQ(ca->list[0].get(), cw);
  EXPECT_EQ(ca->list[1].get(), outside);
  EXPECT_EQ(cb->target.get(), outside);
  EXPECT_EQ(ca->speed, 7);
  EXPECT_EQ(ca->runtimeOnly, 0);
  EXPECT_EQ(ca->created, 1);
  // The wheel's local (1, 0, 2) under a copy placed at (5, 0, 0) without rotation gives (6, 0, 2).
  const eng::Vec3 wp = cw->transform().position();
  EXPECT_FLOAT_EQ(wp.x, 6);
  EXPECT_FLOAT_EQ(wp.z, 2);
  // The template itself is untouched.
  EXPECT_EQ(a->target.get(), wheel);
}

// onCreate is delayed rather than skipped: it runs once, inside setActive(true), with no frame
// stepped.
TEST_F(Templates, CopyOfInactiveChildStaysInactiveAndUncreated) {
  eng::SceneObject* t = e.createTemplate("T");
  eng::SceneObject* c = e.createObject("C", t);
  c->setActive(false);
  c->addComponent<Linker>();
  eng::SceneObject* copy = e.instantiate(*t);
  eng::SceneObject* cc = copy->findChild("C");
  EXPECT_FALSE(cc->activeInHierarchy());
  EXPECT_EQ(cc->getComponent<Linker>()->created, 0);
  cc->setActive(true);
  EXPECT_EQ(cc->getComponent<Linker>()->created, 1);
}

// Src has no parent, so its local position is (3, 0, 0). Under a holder at (0, 10, 0) the copy
// lands at (3, 10, 0); keeping the world pose would have left y at 0.
TEST_F(Templates, CopyOfSceneObjectUnderParentKeepsLocalPose) {
  eng::SceneObject* src = e.createObject("Src");
  src->transform().setPosition({3, 0, 0});
  eng::SceneObject* holder = e.createObject("Holder");
  holder->transform().setPosition({0, 10, 0});
  eng::SceneObject* copy = e.instantiate(*src, holder);
  EXPECT_EQ(copy->parent(), holder);
  EXPECT_FLOAT_EQ(copy->transform().position().y, 10);
  EXPECT_FLOAT_EQ(copy->transform().position().x, 3);
}

}  // namespace
