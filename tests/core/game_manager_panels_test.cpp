// GameManager's panel buttons: pause and resume with the time scale, the reloads and scene
// switches, Home undoing the first visit's tutorial mark.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/set_prefs.h"
#include "game_manager_fixture.h"
#include "platform/vehicles/driving_input.h"
#include "util/scene_text.h"

namespace {

using core_testing::FakeLevels;
using core_testing::GameManagerTest;

// A scene with no objects, so whatever a test finds in it was put there by the test itself.
const char* kEmpty = R"({"format": 1, "objects": []})";

// Fixture for the buttons that change scene. It starts in CamperVanMode and knows the target
// scenes by name, so a load that a button asks for can really finish.
class PanelButtonsTest : public GameManagerTest {
 protected:
  // The scene texts are attached first, because the load on the next line looks its scene up among
  // them.
  PanelButtonsTest() {
    scenes.attach(e);
    e.loadSceneNow("CamperVanMode");
  }
  // Runs frames until the asynchronous load has replaced the scene (or a second has passed).
  std::string sceneAfterLoad() {
    // The wait ends when the name changes. For Retry the new scene has the same name, so the loop
    // runs its full 50 frames and still returns the right answer.
    for (int i = 0; i < 50 && e.activeScene().name == "CamperVanMode"; ++i) frames(1);
    return e.activeScene().name;
  }

  game_testing::SceneText scenes{{"CamperVanMode", kEmpty},
                                 {"MainMenu", kEmpty},
                                 {"ParkingMode", kEmpty},
                                 {"Gameplay", kEmpty}};
};

TEST_F(PanelButtonsTest, PauseStopsTimeAndResumeStartsItAgain) {
  eng::SceneObject* pause = panel("Pause");
  GameManager* m = makeManager([&](GameManager& g) { g.PauseMenu = pause; });
  m->Pause();
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_EQ(timeScale(), 0);
  EXPECT_TRUE(logged("PAUSE"));
  // Frames still run while the scale is 0, so it is the game's clock, not the frame loop, that
  // must stand still.
  const double before = e.time().time();
  frames(10);
  EXPECT_EQ(e.time().time(), before);  // nothing of the game moves
  m->Resume();
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_EQ(timeScale(), 1);
  // Paused a second time to give the next call a stopped clock to start again.
  m->Pause();
  m->DisableObjectiveSceen();
  EXPECT_EQ(timeScale(), 1);
}

// One button and what it should do: the scene it leads to, and whether the button itself puts the
// time scale back to 1 before the load.
struct ReloadCase {
  const char* name;
  void (GameManager::*button)();
  const char* scene;
  bool resetsTimeScale;
};

class ReloadTest : public PanelButtonsTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadTest, ShowsTheLoadingPanelAndLoadsItsScene) {
  const ReloadCase& c = GetParam();
  eng::SceneObject* loading = panel("Loading");
  GameManager* m = makeManager([&](GameManager& g) {
    g.isCamperMode = true;
    g.loadingPanel = loading;
  });
  // Starting from 0 tells the two kinds of button apart: Retry must set 1, while the others leave
  // the 0 as it was.
  e.time().setTimeScale(0);
  (m->*c.button)();
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(timeScale(), c.resetsTimeScale ? 1 : 0);
  e.time().setTimeScale(1);  // so the frames run
  EXPECT_EQ(sceneAfterLoad(), c.scene);
}

// A reload is a load of the active scene by name: the scene is a new copy, so the loading
// panel's object is gone with the old one.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ReloadTest,
    ::testing::Values(
        ReloadCase{"Retry", &GameManager::Retry, "CamperVanMode", true},
        ReloadCase{"Home", &GameManager::Home, "MainMenu", false},
        ReloadCase{"GotoParkingMode", &GameManager::GotoParkingMode, "ParkingMode", false},
        ReloadCase{"GotoGameplayMode", &GameManager::GotoGameplayMode, "Gameplay", false}),
    core_testing::CaseName());

// A mode or menu scene that is not in the build yet: its load is refused, and the scene that
// keeps running must not stay under the loading panel.
class RefusedLoadTest : public GameManagerTest {
 protected:
  // Only the starting scene is attached, so the scenes the buttons ask for do not exist and their
  // loads are refused.
  RefusedLoadTest() {
    scenes.attach(e);
    e.loadSceneNow("CamperVanMode");
  }
  game_testing::SceneText scenes{{"CamperVanMode", kEmpty}};
};

TEST_F(RefusedLoadTest, ARefusedLoadTakesTheLoadingPanelDownAndSaysWhy) {
  const std::pair<const char*, void (GameManager::*)()> buttons[] = {
      {"Home", &GameManager::Home},
      {"LoadParkingMode", &GameManager::LoadParkingMode},
      {"LoadGameplay", &GameManager::LoadGameplay}};
  eng::SceneObject* loading = panel("Loading");
  GameManager* m = makeManager([&](GameManager& g) { g.loadingPanel = loading; });
  for (const auto& [name, button] : buttons) {
    SCOPED_TRACE(name);
    // Cleared for each button, or the message logged for an earlier one would satisfy the check
    // for the next.
    eng::Log::clear();
    (m->*button)();
    // The panel goes up as soon as the button is pressed and comes down within the next frames,
    // once the refusal is known.
    EXPECT_TRUE(loading->activeSelf());
    frames(5);
    EXPECT_EQ(GameManager::Instance.get(), m) << "the scene runs on";
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(eng::Log::contains("could not be loaded; the game stays where it is"));
  }
}

TEST_F(PanelButtonsTest, RetryReloadsTheSameScene) {
  GameManager* m = makeManager();
  m->Retry();
  // The scene's name is no help here, as it is the same before and after. The wait watches the
  // manager's instance instead, and m is only compared, not used, since its object goes with the
  // old scene.
  for (int i = 0; i < 50 && GameManager::Instance.get() == m; ++i) frames(1);
  EXPECT_EQ(e.activeScene().name, "CamperVanMode");
  EXPECT_EQ(e.findPath("/Manager"), nullptr) << "the old scene's objects are gone";
}

TEST_F(PanelButtonsTest, ContinueLogsTheCamperEventWithTheUnwrittenModeText) {
  // Saved levels count from 0 and events from 1, so a saved 1 is logged as level 2.
  store.setInt("CamperLevelNum", 1);
  GameManager* m = makeManager([](GameManager& g) { g.isCamperMode = true; });
  m->Continue();
  EXPECT_TRUE(logged("CVS_LvlNo_2_NP"));
  m->Home();
  EXPECT_TRUE(logged("CVS_LvlNo_2_HP"));
}

TEST_F(PanelButtonsTest, HomeAfterTheFirstVisitOffersTheTutorialAgain) {
  // The component is added while the object is inactive, so its start comes with setActive.
  // Neither key is set yet, which makes this the first visit, and both are written as 1.
  eng::SceneObject* marker = inactive("First Run");
  marker->addComponent<SetPrefs>();
  marker->setActive(true);
  EXPECT_EQ(onDisk("TutorialComplete"), 1);
  EXPECT_EQ(onDisk("Player"), 1);
  GameManager* m = makeManager();
  // Set so that Home can be seen to clear it.
  e.system<eng::DrivingInput>().driving = true;
  m->Home();
  EXPECT_EQ(onDisk("TutorialComplete"), 0);
  EXPECT_FALSE(e.system<eng::DrivingInput>().driving);
}

TEST_F(PanelButtonsTest, HomeAfterALaterVisitKeepsTheTutorialComplete) {
  // The key is already 1 before SetPrefs starts, so PrefValue stays 0 and Home has no mark to
  // undo. Without this distinction each trip to the menu would bring the tutorial back.
  store.setInt("TutorialComplete", 1);
  eng::SceneObject* marker = inactive("First Run");
  marker->addComponent<SetPrefs>();
  marker->setActive(true);
  EXPECT_EQ(SetPrefs::Instance->PrefValue, 0);
  GameManager* m = makeManager();
  m->Home();
  EXPECT_EQ(onDisk("TutorialComplete"), 1);
}

TEST_F(PanelButtonsTest, RestartStartLevelHidesTheLevelManagersRewardedPanel) {
  auto* levels = e.createObject("Levels")->addComponent<FakeLevels>();
  levels->completeRewarded = e.createObject("Rewarded Complete");
  GameManager* m = makeManager([](GameManager& g) { g.isParkingMode = true; });
  m->RestartStartLevel();
  EXPECT_FALSE(levels->completeRewarded->activeSelf());
}

}  // namespace
