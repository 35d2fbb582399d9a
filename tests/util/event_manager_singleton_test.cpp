// The persistent event hub: its events work with or without a manager object, and the manager is
// a persistent service.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/platform_types.h"
#include "util/event_manager_singleton.h"
#include "util/register_util_types.h"

namespace {

// No manager is created here, so each test decides whether one exists. The events themselves are
// static and outlive the engine of a single test.
class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerPlatformTypes();
    registerUtilTypes(eng::TypeRegistry::global());
  }
  eng::Engine e;
};

TEST_F(EventManagerTest, StaticEventsCarryTheirValueWithoutAManager) {
  std::vector<int> levels;
  int wins = 0;
  // The handlers capture locals of this test, so the connections are held in variables of the same
  // scope.
  eng::Subscription started =
      EventManagerSingleton::OnLevelStarted.subscribe([&](int n) { levels.push_back(n); });
  eng::Subscription won = EventManagerSingleton::OnLevelWon.subscribe([&] { ++wins; });
  EventManagerSingleton::OnLevelStarted.invoke(4);
  EventManagerSingleton::OnLevelCompleted.invoke(4);  // heard by nobody
  EventManagerSingleton::OnLevelWon.invoke();
  EXPECT_EQ(levels, std::vector<int>{4});
  EXPECT_EQ(wins, 1);
  // Subscribing and invoking did not bring a manager into being.
  EXPECT_EQ(EventManagerSingleton::instance.get(), nullptr);
}

TEST_F(EventManagerTest, TheFirstManagerStaysAndASecondRemovesItself) {
  // The type must be registered under this name for scene data to refer to it.
  EXPECT_NE(eng::TypeRegistry::global().find("EventManagerSingleton"), nullptr);
  auto* first = e.createObject("Events")->addComponent<EventManagerSingleton>();
  eng::SceneObject* again = e.createObject("Events again");
  again->addComponent<EventManagerSingleton>();
  // The second manager is gone after this step, together with its whole object: even a search that
  // includes inactive objects no longer finds it.
  e.step(0.02f);
  EXPECT_EQ(EventManagerSingleton::Instance(), first);
  EXPECT_TRUE(first->object().scene()->persistent);
  EXPECT_EQ(e.findIncludingInactive("Events again"), nullptr);
}

}  // namespace
