// PersistentSingleton: the first instance wins and survives scene loads, a later duplicate
// destroys its own object (and only that), and Instance finds or makes one that persists.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/platform_types.h"
#include "util/persistent_singleton.h"
#include "util/scene_text.h"

namespace {

class Service : public PersistentSingleton<Service> {
 public:
  int created = 0;
  bool stayed = false;

 protected:
  void onCreate() override {
    PersistentSingleton<Service>::onCreate();
    ++created;
    stayed = isInstance();
  }
};

class PersistentSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerPlatformTypes();
    if (eng::TypeRegistry::global().once("persistent singleton tests"))
      eng::TypeRegistry::global().add<Service>("Service");
  }
  game_testing::SceneText scenes{{"Level", R"({"objects": [
      {"name": "Managers", "children": [{"name": "Svc", "components": [{"type": "Service"}]},
                                        {"name": "Other"}]}]})"},
                                 {"Empty", "{}"}};
  eng::Engine e;
};

TEST_F(PersistentSingletonTest, TheFirstWinsAndADuplicateDestroysItsOwnObject) {
  Service* first = e.createObject("First")->addComponent<Service>();
  EXPECT_TRUE(first->stayed);
  EXPECT_EQ(Service::instance.get(), first);
  EXPECT_TRUE(first->object().scene()->persistent);

  eng::SceneObject* second = e.createObject("Second");
  auto* dup = second->addComponent<Service>();
  EXPECT_FALSE(dup->stayed);
  EXPECT_TRUE(second->isPendingDestroy());
  EXPECT_EQ(Service::instance.get(), first);
  e.step(0.02f);
  EXPECT_EQ(e.findIncludingInactive("Second"), nullptr);
  EXPECT_EQ(Service::Instance(), first);
}

TEST_F(PersistentSingletonTest, ANestedDuplicateTakesNothingElseOfItsSceneAlong) {
  scenes.attach(e);
  e.loadSceneNow("Level");
  Service* first = Service::instance.get();
  ASSERT_NE(first, nullptr);
  // The first instance's root survives with it, as any object marked to survive does.
  e.loadSceneNow("Empty");
  ASSERT_NE(e.findPath("/Managers/Svc"), nullptr);
  EXPECT_EQ(Service::instance.get(), first);

  e.loadSceneNow("Level");  // a second Managers tree, with a duplicate in it
  e.step(0.02f);
  EXPECT_EQ(Service::instance.get(), first);
  e.loadSceneNow("Empty");
  // Only the first tree is left: the duplicate's root went with its scene.
  int managers = 0;
  for (eng::SceneObject* o : e.allObjects())
    if (o->name() == "Managers") ++managers;
  EXPECT_EQ(managers, 1);
}

TEST_F(PersistentSingletonTest, InstanceMakesOneThatSurvivesSceneLoads) {
  scenes.attach(e);
  e.loadSceneNow("Empty");
  Service* made = Service::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->object().tag(), kHiddenTag);
  e.loadSceneNow("Empty");
  EXPECT_EQ(Service::Instance(), made);
  EXPECT_EQ(made->created, 1);
}

TEST_F(PersistentSingletonTest, ANewInstanceRegistersOnceTheFirstIsDestroyed) {
  eng::SceneObject* a = e.createObject("A");
  a->addComponent<Service>();
  e.destroy(a);
  e.step(0.02f);
  EXPECT_EQ(Service::instance.get(), nullptr);
  Service* next = e.createObject("B")->addComponent<Service>();
  EXPECT_TRUE(next->stayed);
  EXPECT_EQ(Service::instance.get(), next);
}

}  // namespace
