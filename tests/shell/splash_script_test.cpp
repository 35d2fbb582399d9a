// The loading scene's route: the scene each flow type sends a player to, new or returning, and
// the main menu in place of a mode scene that is not in the build.
#include "shell/splash_script.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/saved_keys.h"
#include "shell_fixture.h"

namespace {

using shell_testing::ShellTest;

TEST_F(ShellTest, EachFlowTypeSendsANewPlayerToItsModeAndEveryoneElseToTheMenu) {
  const struct {
    int flow;
    int firstRun;  // 0: a new player; 1 the main menu opened; 3 the vehicle select's first run
    const char* scene;
  } cases[] = {
      {0, 0, "MainMenu"},       {1, 0, "MainMenu"},    {2, 0, "MainMenu"},
      {3, 0, "CamperVanMode"},  {4, 0, "ParkingMode"}, {5, 0, "Gameplay"},
      {6, 0, "MainMenu"},       {-1, 0, "MainMenu"},   {INT_MAX, 0, "MainMenu"},
      {INT_MIN, 0, "MainMenu"}, {3, 1, "MainMenu"},    {4, 1, "MainMenu"},
      {5, 1, "MainMenu"},       {3, 3, "MainMenu"},    {4, -1, "MainMenu"},
  };
  for (const auto& c : cases) {
    SavedKeys::FirstRun.set(c.firstRun);
    EXPECT_EQ(SplashScript::sceneForFlow(c.flow), c.scene)
        << "flow " << c.flow << ", FirstRun " << c.firstRun;
  }
}

TEST_F(ShellTest, AModeSceneNotInTheBuildOpensTheMenuInsteadAndSaysSo) {
  build({{"Loading", "{}"}, {"MainMenu", "{}"}, {"ParkingMode", "{}"}});
  eng::SceneObject* o = inactive("Splash");
  auto* splash = o->addComponent<SplashScript>();
  o->setActive(true);
  splash->LoadScenesAccordingToFlow(5);
  EXPECT_EQ(splash->sceneAsked(), "MainMenu");
  EXPECT_TRUE(eng::Log::contains("Gameplay is not in the build; opening MainMenu instead"));
  frames(5);
  EXPECT_EQ(activeScene(), "MainMenu");
}

TEST_F(ShellTest, AModeSceneInTheBuildIsLoaded) {
  build({{"Loading", "{}"}, {"MainMenu", "{}"}, {"Gameplay", "{}"}});
  eng::SceneObject* o = inactive("Splash");
  auto* splash = o->addComponent<SplashScript>();
  o->setActive(true);
  splash->LoadScenesAccordingToFlow(5);
  EXPECT_EQ(splash->sceneAsked(), "Gameplay");
  frames(5);
  EXPECT_EQ(activeScene(), "Gameplay");
  EXPECT_FALSE(eng::Log::contains("is not in the build"));
}

}  // namespace
