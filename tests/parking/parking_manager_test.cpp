// ParkingManager: when the vehicle counts as parked, the finish check and its score, the best
// time, the countdown, the level's one end (a finish and a failure never both), and the success
// panel's Continue after a finish.
#include "parking/parking_manager.h"

#include <gtest/gtest.h>

#include "core/success.h"
#include "levels/level_loader.h"
#include "parking/time_down.h"
#include "parking_fixture.h"
#include "platform/media/audio.h"

namespace {

using eng::Vec3;
using parking_testing::ParkingTest;

// Drives a manager through a level in simulated time by setting its parking flags by hand, then
// reads its panels, texts, sounds and the saved keys. start makes the vehicle, then the manager
// with its clips, and runs one frame; saved keys and the loader are set up before it where a test
// needs them. Flags held for about 0.6 s lead to a finish, which scores and saves at once and
// shows its menu later, while a countdown that runs out leads to a failure. Tests that call start
// in a loop destroy the manager and the vehicle after each round, because bay and car point only
// at the latest pair.
class BayTest : public ParkingTest {
 protected:
  // The level loader of the scene with five bay levels: it numbers the level "LevelNum" + 1.
  void loader() {
    eng::SceneObject* o = inactive("Loader");
    auto* l = o->addComponent<LevelLoader>();
    for (int i = 0; i < 5; ++i) l->Levels.push_back(inactive("Bay " + std::to_string(i)));
    o->setActive(true);
  }
  void start(const std::function<void(ParkingManager&)>& configure = {}) {
    eng::AudioClips::add("Success", 1);
    eng::AudioClips::add("Lost", 1);
    car = makePlayerVehicle();
    makeBayManager([&](ParkingManager& m) {
      m.clipSucces = eng::AudioClips::find("Success");
      m.clipLost = eng::AudioClips::find("Lost");
      // The test's own settings come last, so they can replace the clips, and still before the
      // manager is switched on.
      if (configure) configure(m);
    });
    frames(1);
  }
  int plays(const char* clip) const {
    int n = 0;
    // Each match adds 1, so a clip played twice counts as 2; a play without a clip adds nothing.
    for (const auto& p : bay->As->recentPlays()) n += p.clip && p.clip->name == clip;
    return n;
  }
  bool frozen() const { return car->getComponent<eng::Rigidbody>()->isKinematic(); }

  eng::SceneObject* car = nullptr;
};

struct FlagsCase {
  const char* name;
  bool t0, t1, t2, t3, front, back, parked;
};

class Flags : public BayTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(Flags, FourCornersAndTheFrontOrTheBackMakeItParked) {
  start();
  const FlagsCase& c = GetParam();
  bay->t0 = c.t0;
  bay->t1 = c.t1;
  bay->t2 = c.t2;
  bay->t3 = c.t3;
  bay->tFront = c.front;
  bay->tBack = c.back;
  frames(1);
  EXPECT_EQ(bay->isFinish, c.parked);
  // Red tells the two states apart, 0 when parked and 1 when not, while green is 1 in both.
  const eng::Color marking = bay->ParkRenderer->color;
  EXPECT_EQ(marking.r, c.parked ? 0 : 1);
  EXPECT_EQ(marking.g, 1);
}

// ACornerOut has both end markers set, to show that they cannot make up for a missing corner.
INSTANTIATE_TEST_SUITE_P(
    ParkingManager, Flags,
    ::testing::Values(FlagsCase{"NoseIn", true, true, true, true, true, false, true},
                      FlagsCase{"TailIn", true, true, true, true, false, true, true},
                      FlagsCase{"CornersOnly", true, true, true, true, false, false, false},
                      FlagsCase{"ACornerOut", true, true, false, true, true, true, false},
                      FlagsCase{"Nothing", false, false, false, false, false, false, false}),
    core_testing::CaseName());

TEST_F(BayTest, ParkedTheBarFillsAndShowsWithTheCountDownText) {
  start();
  parkIt();
  // Ten frames stay short of the finish, which would hide the bar again.
  frames(10);
  EXPECT_NEAR(bay->parkingFillImage->fillAmount(), 0.4f, 1e-4f);
  EXPECT_TRUE(shown(bay->ParkingFillBar));
  EXPECT_TRUE(shown(&bay->CountDownText->object()));
}

TEST_F(BayTest, HalfASecondParkedIsNoFinishButSixTenthsFinishesOnce) {
  start();
  parkIt();
  // The checks started in this half second fall due about 0.6 s after they began, when the flags
  // are already off. The full second below lets them all fire without a finish.
  seconds(0.5);
  parkIt(false);
  seconds(1);
  EXPECT_FALSE(bay->FinisheD);
  parkIt();
  seconds(0.7);
  EXPECT_TRUE(bay->FinisheD);
  EXPECT_TRUE(bay->Score);
  EXPECT_EQ(plays("Success"), 1);
  seconds(1);  // every check started while parked has fired by now
  EXPECT_EQ(plays("Success"), 1);
}

TEST_F(BayTest, TheFinishScoresPaysMovesTheLevelOnAndShowsTheMenuThreeSecondsLater) {
  SavedKeys::Coins.set(20);
  SavedKeys::LevelNum.set(3);
  // The saved 3 becomes level 4, so the score is 50 * 4 = 200 plus 30 for collisions, 230 in all.
  // The 20 coins saved then grow to 250, and the saved level moves from 3 to 4.
  loader();
  start();
  ASSERT_EQ(LevelLoader::instance->currentLevelNo, 4);
  parkIt();
  seconds(0.7);
  EXPECT_EQ(bay->finishScoreText->text, "50 * 4");
  EXPECT_EQ(bay->finishCollisionScoreText->text, "30");
  EXPECT_EQ(bay->totalScoreAtFinish, 230);
  EXPECT_EQ(bay->totalScoreAtSuccess->text, "230");
  EXPECT_EQ(onDisk("Coins"), 250);
  EXPECT_EQ(onDisk("LevelNum"), 4);
  EXPECT_TRUE(frozen());
  EXPECT_FALSE(shown(bay->ParkingFillBar));
  EXPECT_FALSE(shown(bay->Controller));
  EXPECT_FALSE(shown(bay->steeringWheel));
  // The finish came at about 0.6 s, so the menu is due near 3.6 s. This step ends at 3.55 s, just
  // before it, and the next at 3.75 s, just after.
  seconds(2.85);
  EXPECT_FALSE(shown(bay->FinishMenu));
  seconds(0.2);
  EXPECT_TRUE(shown(bay->FinishMenu));
  EXPECT_FALSE(shown(bay->FailedMenu));
}

struct BestCase {
  const char* name;
  VehicleType type;
  float savedMinutes, savedSeconds;  // 0, 0: none saved
  float minutes, seconds;            // what is left at the finish
  float keptMinutes, keptSeconds;
  const char* bestText;
};

class BestTime : public BayTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestTime, TheLargestTimeLeftIsKeptForCarLevels) {
  const BestCase& c = GetParam();
  SavedKeys::LevelNum.set(2);
  // Keys are written only for a case that has a saved time, so FirstTime and BusNeverStores run
  // with none at all.
  if (c.savedMinutes != 0 || c.savedSeconds != 0) {
    SavedKeys::BestMinutes(c.type, 2).set(c.savedMinutes);
    SavedKeys::BestSeconds(c.type, 2).set(c.savedSeconds);
  }
  start([&](ParkingManager& m) {
    m.vType = c.type;
    m.minutes = c.minutes;
    m.seconds = c.seconds;
  });
  parkIt();
  seconds(0.7);
  ASSERT_TRUE(bay->FinisheD);
  EXPECT_FLOAT_EQ(SavedKeys::BestMinutes(c.type, 2).get(), c.keptMinutes);
  EXPECT_FLOAT_EQ(SavedKeys::BestSeconds(c.type, 2).get(), c.keptSeconds);
  EXPECT_EQ(bay->bestTime->text, c.bestText);
  // The cast drops the fraction: 1 minute and 30.5 seconds read "CurrentTime : 01:30", though the
  // stored best keeps the 30.5.
  EXPECT_EQ(bay->currentTime->text, "CurrentTime : 0" + std::to_string(int(c.minutes)) + ":" +
                                        std::to_string(int(c.seconds)));
}

// Minutes count before seconds: in AMinuteLess the saved 2:10 stays although 1:50 has more
// seconds.
INSTANTIATE_TEST_SUITE_P(
    ParkingManager, BestTime,
    ::testing::Values(
        BestCase{"FirstTime", VehicleType::Car, 0, 0, 1, 30.5f, 1, 30.5f, "Best Time : 01:30"},
        BestCase{"MoreSecondsLeft", VehicleType::Car, 1, 20, 1, 30.5f, 1, 30.5f,
                 "Best Time : 01:30"},
        BestCase{"FewerSecondsLeft", VehicleType::Car, 1, 40, 1, 30.5f, 1, 40, "Best Time : 01:40"},
        BestCase{"AMinuteLess", VehicleType::Car, 2, 10, 1, 50, 2, 10, "Best Time : 02:10"},
        // A bus level never stores one; its best time is read from its own keys.
        BestCase{"BusNeverStores", VehicleType::Bus, 0, 0, 1, 30.5f, 0, 0, "Best Time : 00:00"}),
    core_testing::CaseName());

TEST_F(BayTest, WithATimeLimitItsCountdownFailsTheLevel) {
  struct Case {
    float minutes;
    // The two moments bracket the failure. One minute more moves it from about 59 s to about 118
    // s, so the minute adds 59 s.
    double notYet, failed;
  } cases[] = {{0, 58.9, 59.1}, {1, 117.9, 118.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    start([&](ParkingManager& m) {
      m.timeLimit = true;
      m.minutes = c.minutes;
    });
    EXPECT_TRUE(shown(bay->TimeDownMenu));
    seconds(c.notYet);
    EXPECT_FALSE(shown(bay->FailedMenu));
    EXPECT_FALSE(bay->ended());
    // Only the rest is run, so the total since the start is the case's failed time.
    seconds(c.failed - c.notYet);
    EXPECT_TRUE(shown(bay->FailedMenu));
    EXPECT_EQ(plays("Lost"), 1);
    EXPECT_FALSE(bay->enabled());
    EXPECT_TRUE(frozen());
    // The failed panel shows the saved coins, not a score for the level.
    EXPECT_EQ(bay->totalScoreAtFailed->text, std::to_string(SavedKeys::Coins.get()));
    e.destroy(&bay->object());
    e.destroy(car);
    frames(1);
  }
}

TEST_F(BayTest, ACountdownThatRunsOutAsItWrapsFailsOnce) {
  start([](ParkingManager& m) {
    m.timeLimit = true;
    m.seconds = 0;  // out at the first step: it fails both in the wrap and after it
  });
  frames(2);
  EXPECT_TRUE(bay->ended());
  // Both failures reach the manager, so a single sound shows that the second one did nothing.
  EXPECT_EQ(plays("Lost"), 1);
}

TEST_F(BayTest, AFinishCheckThatFiresAfterTimeIsUpPaysNothing) {
  SavedKeys::Coins.set(70);
  start([](ParkingManager& m) {
    m.timeLimit = true;
    m.seconds = 0.3f;
  });
  parkIt();
  seconds(1.5);  // time was up at 0.3 s; the checks of the frames before fire until 0.9 s
  EXPECT_TRUE(shown(bay->FailedMenu));
  EXPECT_FALSE(bay->FinisheD);
  EXPECT_EQ(onDisk("Coins"), 70);
  EXPECT_EQ(plays("Success"), 0);
  // Longer than the three seconds a finish waits before its menu, so a late one would show by now.
  seconds(4);
  EXPECT_FALSE(shown(bay->FinishMenu));
}

TEST_F(BayTest, AFinishedLevelIsNotFailedLaterByTheCountdownDisplay) {
  start([&](ParkingManager& m) {
    auto* clock = m.object().addComponent<TimeDown>();
    clock->_text = textOn(e.createObject("Clock"));
    clock->seconds = 2;
  });
  auto* clock = bay->object().getComponent<TimeDown>();
  seconds(0.5);
  // About 1.5 s are left, and the text drops the fraction without padding the seconds.
  EXPECT_EQ(clock->_text->text, "0:1");
  parkIt();
  seconds(0.7);
  ASSERT_TRUE(bay->FinisheD);
  // The clock had 2 s at the start and 4.2 s have passed by the end of this step, so it would have
  // run out had the finish not ended the level.
  seconds(3);
  EXPECT_FALSE(shown(bay->FailedMenu));
  EXPECT_EQ(plays("Lost"), 0);
}

TEST_F(BayTest, TheCountdownDisplayShowsMinutesAndSecondsAndFailsTheLevelOnce) {
  start([&](ParkingManager& m) {
    auto* clock = m.object().addComponent<TimeDown>();
    clock->_text = textOn(e.createObject("Clock"));
    clock->minutes = 1;
    clock->seconds = 1.5f;
  });
  auto* clock = bay->object().getComponent<TimeDown>();
  EXPECT_EQ(clock->_text->text, "1:1");
  seconds(1.5);
  EXPECT_EQ(clock->_text->text, "1:0");  // never below 0
  seconds(0.06);
  EXPECT_EQ(clock->minutes, 0);
  // The last minute has been taken and the seconds begin again from 59, already a little below it,
  // hence 58.
  EXPECT_EQ(clock->_text->text, "0:58");
  seconds(59);
  // The text at the end is padded, unlike the running one, which would read "0:0".
  EXPECT_EQ(clock->_text->text, "0:00");
  EXPECT_TRUE(shown(bay->FailedMenu));
  EXPECT_EQ(plays("Lost"), 1);
}

TEST_F(BayTest, AfterTheFinishTheSuccessPanelsContinueMovesTheLevelOnNoFurther) {
  struct Case {
    // The finish itself adds the one level, so Continue leaves 6 as it is. From 19 the finish
    // stores 20, and Continue turns that into 0.
    int level, after;
  } cases[] = {{5, 6}, {19, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SavedKeys::LevelNum.set(c.level);
    start();
    auto* success = e.createObject("Success")->addComponent<Success>();
    success->manager = &bay->object();
    parkIt();
    seconds(0.7);
    // Checked before Continue, so the values after it can be told apart from what the finish
    // stored.
    ASSERT_EQ(onDisk("LevelNum"), c.level + 1);
    success->Continue();
    EXPECT_EQ(onDisk("LevelNum"), c.after);
    e.destroy(&bay->object());
    e.destroy(&success->object());
    e.destroy(car);
    frames(1);
  }
}

TEST_F(BayTest, TheSuccessPanelsHelperIsTheManagersArrow) {
  // The arrow starts shown, so finding it hidden proves that the panel reached it through the
  // manager's object.
  start([&](ParkingManager& m) { m.Helper = e.createObject("Arrow"); });
  auto* success = e.createObject("Success")->addComponent<Success>();
  success->manager = &bay->object();
  success->ActiveHelper();
  EXPECT_FALSE(shown(bay->Helper));
  EXPECT_EQ(ParkingManager::instance.get(), bay);
}

}  // namespace
