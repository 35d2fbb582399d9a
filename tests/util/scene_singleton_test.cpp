// SceneSingleton: the latest instance registered, the lookup when none is, the hidden object made
// when there is nothing to find, and the registration gone with its component.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/platform_types.h"
#include "util/scene_singleton.h"

namespace {

class Hud : public SceneSingleton<Hud> {};

class SceneSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerPlatformTypes();
    if (eng::TypeRegistry::global().once("scene singleton tests"))
      eng::TypeRegistry::global().add<Hud>("Hud");
  }
  eng::Engine e;
};

TEST_F(SceneSingletonTest, TheLatestCreatedIsTheInstance) {
  Hud* first = e.createObject("A")->addComponent<Hud>();
  EXPECT_EQ(Hud::Instance(), first);
  Hud* second = e.createObject("B")->addComponent<Hud>();
  EXPECT_EQ(Hud::_instance.get(), second);
  EXPECT_EQ(Hud::Instance(), second);
}

TEST_F(SceneSingletonTest, AfterTheInstanceGoesAnActiveOneIsFound) {
  eng::SceneObject* off = e.createObject("Inactive");
  off->setActive(false);
  off->addComponent<Hud>();
  Hud* first = e.createObject("A")->addComponent<Hud>();
  eng::SceneObject* b = e.createObject("B");
  b->addComponent<Hud>();
  e.destroy(b);
  e.step(0.02f);
  EXPECT_EQ(Hud::_instance.get(), nullptr);
  EXPECT_EQ(Hud::Instance(), first);  // the one on the inactive object is not found
  EXPECT_EQ(Hud::_instance.get(), first);
}

TEST_F(SceneSingletonTest, AnObjectOnItsWayOutIsNotFound) {
  eng::SceneObject* a = e.createObject("A");
  a->addComponent<Hud>();
  e.destroy(a);  // still there until the end of the frame
  Hud::_instance.reset();
  Hud* made = Hud::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(&made->object(), a);
}

TEST_F(SceneSingletonTest, WithNothingToFindAHiddenObjectIsMadeAndGoesWithItsScene) {
  Hud* made = Hud::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->object().name(), "Hud");
  EXPECT_EQ(made->object().tag(), kHiddenTag);
  EXPECT_TRUE(made->object().activeInHierarchy());
  EXPECT_EQ(made->object().components().size(), 1u);
  EXPECT_FALSE(made->object().scene()->persistent);
  EXPECT_EQ(Hud::Instance(), made);  // made once
}

TEST_F(SceneSingletonTest, TheRegistrationDoesNotOutliveItsEngine) {
  {
    eng::Engine other;  // the newest engine is the running one
    ASSERT_NE(Hud::Instance(), nullptr);
    EXPECT_EQ(&Hud::Instance()->engine(), &other);
  }
  EXPECT_EQ(Hud::_instance.get(), nullptr);
  Hud* here = Hud::Instance();
  ASSERT_NE(here, nullptr);
  EXPECT_EQ(&here->engine(), &e);
}

}  // namespace
