// Which event hooks a component's type overrides, as the engine learns it where the component is
// made: by addComponent<T>, or from a registered type by name or by copying.
#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace {

struct Quiet : eng::Component {
  void onUpdate() override {}  // other hooks do not count
};
// The exit hook alone sets the general collision flag but not the stay flag, which is kept apart.
struct HearsBumps : eng::Component {
 protected:
  void onCollisionExit(const eng::Collision&) override {}
};
// A stay hook sets two flags, the general trigger flag and the stay flag.
struct HearsZones : eng::Component {
 protected:
  void onTriggerStay(eng::Collider&) override {}
};
struct HearsEntries : eng::Component {
 protected:
  void onTriggerEnter(eng::Collider&) override {}
  void onTriggerExit(eng::Collider&) override {}
};
struct InheritsBumps : HearsBumps {};
// A private override cannot be named from outside the class, not even from a subclass. Both
// collision flags are therefore set although only the enter hook is overridden; the trigger hooks
// are still the base's, so their flags stay false.
struct HidesItsBumps : eng::Component {
 private:
  void onCollisionEnter(const eng::Collision&) override {}
};
// Overrides nothing, yet all four flags are expected to be true: a final class allows no subclass
// through which protected hooks could be looked at.
struct Sealed final : eng::Component {};

struct HookCase {
  const char* name;
  bool collisions, triggers;
  bool collisionStays, triggerStays;  // the stay hooks alone
};

// Goes through addComponent<T>, where the static type is known at the call, and reads the flags
// from the instance made.
template <class T>
void expectHooks(eng::Engine& e, const HookCase& c) {
  T* made = e.createObject(c.name)->addComponent<T>();
  EXPECT_EQ(made->overridesCollisionHooks(), c.collisions) << c.name;
  EXPECT_EQ(made->overridesTriggerHooks(), c.triggers) << c.name;
  EXPECT_EQ(made->overridesCollisionStay(), c.collisionStays) << c.name;
  EXPECT_EQ(made->overridesTriggerStay(), c.triggerStays) << c.name;
}

TEST(ComponentHooks, OverriddenEventHooksAreKnownFromTheType) {
  eng::Engine e;
  expectHooks<Quiet>(e, {"Quiet", false, false, false, false});
  expectHooks<HearsBumps>(e, {"HearsBumps", true, false, false, false});
  expectHooks<HearsZones>(e, {"HearsZones", false, true, false, true});
  expectHooks<HearsEntries>(e, {"HearsEntries", false, true, false, false});
  expectHooks<InheritsBumps>(e, {"InheritsBumps", true, false, false, false});
  // What the probe cannot see or tell counts as overridden: slower, never deaf.
  expectHooks<HidesItsBumps>(e, {"HidesItsBumps", true, false, true, false});
  expectHooks<Sealed>(e, {"Sealed", true, true, true, true});
}

struct RegisteredQuiet : eng::Component {
  static void describe(eng::TypeBuilder&) {}
};
struct RegisteredBumps : eng::Component {
  static void describe(eng::TypeBuilder&) {}

 protected:
  void onCollisionEnter(const eng::Collision&) override {}
};

// Here the call that makes the component sees only a TypeInfo, so the flags have to come from what
// was learned when the type was registered. The copy made by instantiate() must carry them as
// well.
TEST(ComponentHooks, ComponentsMadeByTypeNameAndCopiesKnowThemToo) {
  eng::TypeRegistry& r = eng::TypeRegistry::global();
  const eng::TypeInfo& quiet = r.add<RegisteredQuiet>("RegisteredQuiet");
  const eng::TypeInfo& bumps = r.add<RegisteredBumps>("RegisteredBumps");
  eng::Engine e;
  eng::SceneObject* o = e.createObject("O");
  eng::Component* q = o->addComponent(quiet);
  eng::Component* b = o->addComponent(bumps);
  EXPECT_FALSE(q->overridesCollisionHooks());
  EXPECT_TRUE(b->overridesCollisionHooks());
  eng::SceneObject* copy = e.instantiate(*o);
  // Stops the test before the indexing below; the copy keeps the order of adding, quiet first and
  // bumps second.
  ASSERT_EQ(copy->components().size(), 2u);
  EXPECT_FALSE(copy->components()[0]->overridesCollisionHooks());
  EXPECT_TRUE(copy->components()[1]->overridesCollisionHooks());
  EXPECT_FALSE(copy->components()[1]->overridesTriggerHooks());
}

}  // namespace
