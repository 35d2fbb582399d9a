// The HUD's small components: the objective panel, the older levels' pause menu and success
// panel, the top bar, the elapsed-time label, the guide arrow, the real-time clock and the
// self-hiding object.
#include <gtest/gtest.h>

#include "base/parking_guide.h"
#include "core/deactive_delay.h"
#include "core/game_play_ui.h"
#include "core/helper.h"
#include "core/pause_men.h"
#include "core/real_time.h"
#include "core/success.h"
#include "core/timer.h"
#include "core/top_bar_script.h"
#include "core_fixture.h"
#include "platform/media/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "util/scene_text.h"

namespace {

using core_testing::CoreTest;

// The minutes have no hours to roll over into, so they simply grow: 6000 s is 100 minutes and
// takes three digits. The last field is hundredths of a second, so the half second in 75.5 reads
// 50.
TEST(TimerFormat, MinutesSecondsAndHundredthsInTwoDigitsEach) {
  struct Case {
    double t;
    const char* text;
  };
  const Case cases[] = {{0, "00 : 00 : 00"},
                        {75.5, "01 : 15 : 50"},
                        {59.99, "00 : 59 : 99"},
                        {600.25, "10 : 00 : 25"},
                        {6000, "100 : 00 : 00"}};
  for (const Case& c : cases) EXPECT_EQ(Timer::format(c.t), c.text) << c.t;
}

TEST_F(CoreTest, TheTimerCountsGameTimeFromItsStart) {
  // These three seconds must not be counted. A timer that showed the engine's own clock would read
  // 01 : 18 : 50 below instead of 01 : 15 : 50.
  seconds(3);  // before the label exists
  // The object stays inactive until the label is assigned, so the timer starts with its reference
  // in place.
  eng::SceneObject* o = inactive("Clock");
  auto* label = o->addComponent<eng::Text>();
  auto* timer = o->addComponent<Timer>();
  timer->timerLabel = label;
  o->setActive(true);
  // Steps of 0.25 s are exact in binary, so the sum has no rounding error. The 75.75 s are 303
  // frames; the first starts the timer and the other 302 add up to 75.5 s.
  seconds(75.75, 0.25f);  // it starts in the first of these frames
  EXPECT_EQ(label->text, "01 : 15 : 50");
  EXPECT_EQ(timer->minutes, 1);
  EXPECT_EQ(timer->seconds, 15);
  EXPECT_EQ(timer->fraction, 50);
  e.time().setTimeScale(0);
  seconds(10, 0.25f);
  EXPECT_EQ(label->text, "01 : 15 : 50") << "game time stands still while paused";
}

TEST_F(CoreTest, ShowObjectiveShowsThePanelWithTheText) {
  eng::SceneObject* panelObject = panel("Objective");
  auto* text = e.createObject("Text", panelObject)->addComponent<eng::Text>();
  auto* ui = e.createObject("UI")->addComponent<GamePlayUI>();
  ui->objectivePanel = panelObject;
  ui->objectiveText = text;
  ui->ShowObjective("Drive to the gas station");
  EXPECT_TRUE(panelObject->activeSelf());
  EXPECT_EQ(text->text, "Drive to the gas station");
  // Time is stopped first, so that the scale of 1 below can only come from normalTimeSpeed.
  e.time().setTimeScale(0);
  ui->normalTimeSpeed();
  EXPECT_EQ(e.time().timeScale(), 1);
}

TEST_F(CoreTest, PauseMenPausesWithoutTheWheelAndResumesWithIt) {
  eng::SceneObject* menu = panel("Menu");
  eng::SceneObject* wheel = e.createObject("Wheel");
  auto* p = e.createObject("Pause")->addComponent<PauseMen>();
  p->PauseMenu = menu;
  p->steeringWheel = wheel;
  p->Pause();
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(wheel->activeSelf());
  EXPECT_EQ(e.time().timeScale(), 0);
  p->Resume();
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_TRUE(wheel->activeSelf());
  EXPECT_EQ(e.time().timeScale(), 1);
  // Resume has just shown the wheel, so each of these two calls has a visible change to make to
  // the object it is handed.
  p->SetFalse(wheel);
  EXPECT_FALSE(wheel->activeSelf());
  p->SetTrue(wheel);
  EXPECT_TRUE(wheel->activeSelf());
}

TEST_F(CoreTest, PauseMenRetryAndExitRunTimeAgainAndLoad) {
  game_testing::SceneText scenes{{"Bay", R"({"format": 1, "objects": [{"name": "Pause"}]})"},
                                 {"MainMenu", R"({"format": 1, "objects": []})"}};
  scenes.attach(e);
  e.loadSceneNow("Bay");
  auto* p = e.findPath("/Pause")->addComponent<PauseMen>();
  // Exit is called from a paused game, and must undo the pause or the menu scene would begin with
  // time standing still.
  e.time().setTimeScale(0);
  p->Exit();
  EXPECT_EQ(e.time().timeScale(), 1);
  // The time scale is checked straight after the call, but the scene only after a frame, which
  // leaves the load free to wait for the next frame.
  frames(1);
  EXPECT_EQ(e.activeScene().name, "MainMenu");
}

// One row: the saved values and the vehicle before Continue, then whether the rating dialog shows
// and which level number is saved afterwards.
struct ContinueCase {
  const char* name;
  int level, rateUS;
  VehicleType vehicle;
  bool dialog;
  int after;
};

class SuccessContinueTest : public CoreTest, public ::testing::WithParamInterface<ContinueCase> {};

// Only the car rows change LevelNum, by one, with 19 going back to 0. The dialog needs a level
// above 3 and a rateUS of 0, judged by the level before the step: 3 becomes 4 without a dialog,
// while 4 brings it up. The unlock panel opens in every row.
TEST_P(SuccessContinueTest, MovesTheLevelOnForCarsAndOffersTheRatingPastLevelThree) {
  const ContinueCase& c = GetParam();
  store.setInt("LevelNum", c.level);
  store.setInt("rateUS", c.rateUS);
  eng::SceneObject* unlock = panel("Unlock");
  // The test hands Success no reference to this component, yet Continue has to open the panel set
  // on it.
  auto* ui = e.createObject("UI")->addComponent<GamePlayUI>();
  ui->unlockPanel = unlock;
  eng::SceneObject* dialog = panel("Rate Dialog");
  auto* s = e.createObject("Success")->addComponent<Success>();
  s->vehicleType = c.vehicle;
  s->RateUsDialog = dialog;
  s->Continue();
  EXPECT_EQ(dialog->activeSelf(), c.dialog);
  EXPECT_TRUE(unlock->activeSelf());
  EXPECT_EQ(onDisk("LevelNum"), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SuccessContinueTest,
    ::testing::Values(ContinueCase{"carLevel19WrapsTo0", 19, 0, VehicleType::Car, true, 0},
                      ContinueCase{"carLevel3", 3, 0, VehicleType::Car, false, 4},
                      ContinueCase{"carLevel4", 4, 0, VehicleType::Car, true, 5},
                      ContinueCase{"storePageOpened", 8, 1, VehicleType::Car, false, 9},
                      ContinueCase{"busStays", 6, 0, VehicleType::Bus, true, 6},
                      ContinueCase{"truckStays", 2, 0, VehicleType::Truck, false, 2}),
    core_testing::CaseName());

// A minimal component that implements ParkingGuide, so ActiveHelper can be tested through that
// interface with nothing but an arrow behind it.
class ParkingManager : public eng::Component, public ParkingGuide {
 public:
  eng::ObjectRef arrow;
  eng::SceneObject* guideArrow() const override { return arrow; }
};

TEST_F(CoreTest, ActiveHelperTogglesTheParkingManagersArrow) {
  eng::SceneObject* managerObject = e.createObject("Parking");
  auto* manager = managerObject->addComponent<ParkingManager>();
  manager->arrow = e.createObject("Arrow");
  auto* s = e.createObject("Success")->addComponent<Success>();
  s->ActiveHelper();  // no manager configured: nothing
  EXPECT_TRUE(manager->arrow->activeSelf());
  // Success is given the scene object, not the component, and has to reach the guide from there.
  // The arrow begins active, so the two calls turn it off and then on again.
  s->manager = managerObject;
  s->ActiveHelper();
  EXPECT_FALSE(manager->arrow->activeSelf());
  s->ActiveHelper();
  EXPECT_TRUE(manager->arrow->activeSelf());
}

TEST_F(CoreTest, TheTopBarShowsTheSavedNameAndDriverWhenShown) {
  store.setString("PlayerName", "Ada");
  store.setInt("CurrentDriver", 1);
  // The bar is filled in when it is shown, so its references are set while it is still inactive.
  eng::SceneObject* bar = inactive("Top Bar");
  auto* name = e.createObject("Name", bar)->addComponent<eng::Text>();
  auto* picture = e.createObject("Driver", bar)->addComponent<eng::Image>();
  auto* top = bar->addComponent<TopBarScript>();
  top->nameText = name;
  top->NewCurrentDriver = picture;
  top->CurrentDriver = {"Drivers/A", "Drivers/B"};
  bar->setActive(true);
  EXPECT_EQ(name->text, "Ada");
  EXPECT_EQ(picture->sprite, "Drivers/B");
  // A saved index outside the pictures shows the nearest one, never one past the list.
  for (const auto& [saved, shown] : {std::pair{7, "Drivers/B"}, std::pair{-3, "Drivers/A"}}) {
    store.setInt("CurrentDriver", saved);
    // Hiding and showing the bar makes it read the saved index again. With two pictures the valid
    // indices are 0 and 1, so 7 is shown as 1 and -3 as 0.
    bar->setActive(false);
    bar->setActive(true);
    EXPECT_EQ(picture->sprite, shown) << saved;
  }
  // A name is plain text: its markup is shown as typed.
  store.setString("PlayerName", "<b>Ada</b>");
  // Here the bar stays shown; refresh alone must pick up the new name.
  top->refresh();
  EXPECT_EQ(name->text, "<b>Ada</b>");
  EXPECT_FALSE(name->richText);
}

class HelperTest : public CoreTest {
 protected:
  // Builds the arrow inactive, so DistanceToHide is set before Helper starts, and tilted by 30 and
  // 10 degrees, so that levelling it makes a difference. The mesh sits on a child object and is
  // kept for the tests to look at.
  Helper* arrow(float distance) {
    eng::SceneObject* o = inactive("Arrow");
    o->transform().setEulerAngles(eng::Vec3(30, 45, 10));
    mesh = e.createObject("Mesh", o)->addComponent<eng::MeshRenderer>();
    auto* h = o->addComponent<Helper>();
    h->DistanceToHide = distance;
    o->setActive(true);
    return h;
  }
  eng::MeshRenderer* mesh = nullptr;
};

TEST_F(HelperTest, PointsAtTheParkPlaceLevelAndHidesItsMeshNearIt) {
  eng::SceneObject* place = e.createObject("Bay");
  // The test never sets the arrow's Target; the tag is what leads Helper to this object.
  place->setTag("ParkPlace");
  place->transform().setPosition(eng::Vec3(20, 0, 0));
  Helper* h = arrow(4);
  frames(1);
  // Helper does not start at once: after one frame it is still waiting, after three it has its
  // target.
  EXPECT_FALSE(h->Started);
  frames(2);
  ASSERT_TRUE(h->Started);
  EXPECT_EQ(h->Target.get(), place);
  frames(1);
  const eng::Vec3 nose = h->transform().forward();
  // The place lies along +X, so a forward x above 0.9 means the arrow points within about 26
  // degrees of it. At 20 m it is well beyond the hiding distance of 4, so the mesh shows.
  EXPECT_GT(nose.x, 0.9f);
  EXPECT_TRUE(mesh->enabled());
  // From x = 18 the place is 2 m away, inside the 4 m. Only the mesh is switched off; the arrow
  // goes on being levelled.
  h->transform().setPosition(eng::Vec3(18, 0, 0));
  frames(1);
  EXPECT_FALSE(mesh->enabled());
  EXPECT_NEAR(h->transform().eulerAngles().x, 0, 1e-3);
  EXPECT_NEAR(h->transform().eulerAngles().z, 0, 1e-3);
}

TEST_F(HelperTest, InTheGarageSceneTheArrowRemovesItself) {
  game_testing::SceneText scenes{{"Garage", R"({"format": 1, "objects": []})"}};
  scenes.attach(e);
  // The arrow is made after the load, so that it wakes with Garage as the active scene.
  e.loadSceneNow("Garage");
  arrow(4);
  frames(2);
  EXPECT_EQ(e.findPath("/Arrow"), nullptr);
}

TEST_F(CoreTest, RealTimeRunsWhileTheGameIsPaused) {
  e.time().setTimeScale(0);
  const double before = RealTime::time();
  frames(10, 0.1f);
  // The clock is static, so the test measures a difference and assumes no starting value. Ten
  // frames of 0.1 s make one second; the tolerance covers 0.1f not being exact.
  EXPECT_NEAR(RealTime::time() - before, 1, 1e-6);
  EXPECT_FLOAT_EQ(RealTime::deltaTime(), 0.1f);
  EXPECT_EQ(e.time().time(), 0);
}

TEST_F(CoreTest, DeactiveDelayHidesItsObjectAfterItsLifeTimeEachTimeItIsShown) {
  eng::SceneObject* o = inactive("Toast");
  auto* d = o->addComponent<DeactiveDelay>();
  d->LifeTime = 1.5f;
  o->setActive(true);
  // 1.4 s falls just short of the 1.5 s life time, and the further 0.2 s passes it.
  seconds(1.4);
  EXPECT_TRUE(o->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(o->activeSelf());
  d->LifeTime = 10;  // changed while hidden
  o->setActive(true);
  seconds(10.2);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_FLOAT_EQ(d->LifeTime, 1.5f) << "hidden: back to its value at creation";
  o->setActive(true);
  d->setEnabled(false);  // switched off alone: nothing hides the object
  // Two seconds is longer than the 1.5 s life time, so a countdown still running would have hidden
  // the object.
  seconds(2);
  EXPECT_TRUE(o->activeSelf());
}

}  // namespace
