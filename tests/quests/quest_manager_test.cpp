// QuestManager: the countdown and the offers, starting and closing a quest, the chain and the
// saved level, the level-complete buttons, the first-instance rule and the seam the core uses.
#include "quests/quest_manager.h"

#include "base/game_events.h"

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "base/seam.h"
#include "platform/media/audio.h"
#include "quest_fixture.h"
#include "services/orvalle_data_manager.h"

namespace {

using eng::Vec3;
using quest_testing::Mode;
using quest_testing::QuestTest;

// Fixture for scenes with a few short quests. Whatever a test wants found in the saved keys has to
// be stored before it calls threeQuests(), because the managers are created and run their first
// frame in there and take the saved level over at that point.
class QuestManagerTest : public QuestTest {
 protected:
  // Three one-part quests (Kill: completed by wiring), served by call.
  void threeQuests(Mode mode = Mode::Camper) {
    // The order of the list given to makeScene is what _quest indexes: a _quest of 0, 1 or 2
    // stands for q0, q1 or q2.
    q0 = makeQuest("Q0", {ofType(QuestTypes::Kill)});
    q1 = makeQuest("Q1", {ofType(QuestTypes::Kill)});
    q2 = makeQuest("Q2", {ofType(QuestTypes::Kill)});
    makeScene({q0, q1, q2}, mode);
  }
  // The game manager's own countdown from its start is left out of the count of serves.
  void skipStartCountdown() { seconds(10.02); }

  // Null until threeQuests() runs; tests that build their own scene set only q0 or use none of the
  // three.
  Quest *q0 = nullptr, *q1 = nullptr, *q2 = nullptr;
};

// Follows one countdown from 10 to the ring and on through the click. The waits add up to 1, 9 and
// 10.02 seconds, so the texts read "9", then "1", and the last wait ends one 0.02 s frame past the
// end.
TEST_F(QuestManagerTest, TheCountdownShowsEachSecondThenRingsWithTheStartButtonWired) {
  // The object stays inactive until its ringing source has been made and given a clip, so the
  // sound manager wakes up fully wired.
  eng::SceneObject* sound = inactive("Sound");
  auto* manager = sound->addComponent<SoundManager>();
  manager->callRingingSound = e.createObject("Ring", sound)->addComponent<eng::AudioSource>();
  eng::AudioClips::add("Ring", 2);
  manager->callRingingSound->clip = eng::AudioClips::find("Ring");
  // A looping source does not run out by itself, so when it is silent after the click, the click
  // has stopped it.
  manager->callRingingSound->setLoop(true);
  sound->setActive(true);
  threeQuests();
  // The game manager started it with the remote questServeTimer (10).
  ASSERT_EQ(OrvalleDataManager::current().questServeTimer, 10);
  EXPECT_TRUE(shown(qm->questCountdownPanel));
  EXPECT_EQ(qm->questCountdownText->text, "10");
  seconds(1);
  EXPECT_EQ(qm->questCountdownText->text, "9");
  seconds(8);
  EXPECT_EQ(qm->questCountdownText->text, "1");
  EXPECT_FALSE(qm->isQuestBeingServed);
  seconds(1.02);
  EXPECT_FALSE(shown(qm->questCountdownPanel));
  EXPECT_TRUE(qm->isQuestBeingServed);
  EXPECT_TRUE(qm->isCallRinging);
  EXPECT_TRUE(shown(qm->questButtonPanel));
  EXPECT_TRUE(manager->callRingingSound->isPlaying());
  // Exactly one handler matters here: a second one would start the quest twice on a single click.
  ASSERT_EQ(qm->questStartButton->listenerCount(), 1u);

  ASSERT_TRUE(qm->questStartButton->click());
  EXPECT_EQ(qm->currentQuest.get(), q0);
  EXPECT_FALSE(qm->isCallRinging);
  EXPECT_FALSE(manager->callRingingSound->isPlaying());
  EXPECT_FALSE(shown(qm->questButtonPanel));
  EXPECT_EQ(loggedTimes("CV_L_1_ST"), 1u);
}

TEST_F(QuestManagerTest, ACountdownAtZeroOrBelowServesAtOnceAndTwoCountdownsBothServe) {
  threeQuests();
  // The flag is cleared before each call and no frame runs before it is checked, so a true value
  // can only come from StartQuestTimer serving within the call itself.
  qm->isQuestBeingServed = false;
  qm->StartQuestTimer(0);
  EXPECT_TRUE(qm->isQuestBeingServed);
  qm->isQuestBeingServed = false;
  qm->StartQuestTimer(-3);
  EXPECT_TRUE(qm->isQuestBeingServed);
  // The start countdown (10) and a second one (4) run side by side; each serves at its end.
  qm->StartQuestTimer(4);
  // The calls with 0 and -3 left no countdown behind, so the two running are the start one and the
  // one of 4 seconds.
  EXPECT_EQ(qm->countdownsRunning(), 2);
  // After 4.02 seconds the shorter countdown has ended and the start one has about 6 left; the
  // next wait brings the total to 10.02, past its end too.
  seconds(4.02);
  EXPECT_EQ(qm->countdownsRunning(), 1);
  seconds(6);
  EXPECT_EQ(qm->countdownsRunning(), 0);
}

// One row per serving type, with what the offer should look like; name only becomes the suffix of
// the test's name.
struct ServeCase {
  const char* name;
  int servingType;
  bool rings;
  bool informantShown;
};

class ServingTypeTest : public QuestManagerTest, public ::testing::WithParamInterface<ServeCase> {};

TEST_P(ServingTypeTest, TheOfferFollowsTheQuestsServingType) {
  const ServeCase& c = GetParam();
  // The scene is put together by hand instead of with threeQuests(), since the informant and the
  // spots must be on the quest manager before it is activated.
  q0 = makeQuest("Q0", {ofType(QuestTypes::Kill)}, c.servingType);
  makeManagers();
  eng::SceneObject* figure = inactive("Informant");
  eng::SceneObject* spotA = at("SpotA", Vec3(10, 0, 0));
  eng::SceneObject* spotB = at("SpotB", Vec3(-10, 0, 5));
  spotB->transform().setEulerAngles(Vec3(0, 90, 0));
  makeQuestManager({q0}, [&](QuestManager& m) {
    m.informant = figure;
    m.informantSpawnPos = {spotA, spotB};
  });
  frames(1);
  // Called directly, so the offer is checked without waiting for the start countdown.
  qm->ServeQuestAccordingly();
  EXPECT_TRUE(qm->isQuestBeingServed);  // set for every type, served or not
  EXPECT_EQ(qm->isCallRinging, c.rings);
  EXPECT_EQ(shown(qm->questButtonPanel), c.rings);
  EXPECT_EQ(shown(figure), c.informantShown);
  if (c.informantShown) {
    const Vec3 p = figure->transform().position();
    // Which spot gets picked is left open, so standing on either one passes.
    EXPECT_TRUE(p == spotA->transform().position() || p == spotB->transform().position());
    EXPECT_EQ(route->target.get(), figure);
    EXPECT_TRUE(route->showPath);
  } else {
    // Only an informant is something to walk to, so for the other types the route must still have
    // no target.
    EXPECT_EQ(route->target.get(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Types, ServingTypeTest,
                         ::testing::Values(ServeCase{"call", 0, true, false},
                                           ServeCase{"informant", 1, false, true},
                                           ServeCase{"other", 2, false, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(QuestManagerTest, TheInformantStandsOnEverySpotInTurnOverManyServes) {
  q0 = makeQuest("Q0", {ofType(QuestTypes::Kill)}, 1);
  makeManagers();
  eng::SceneObject* figure = inactive("Informant");
  std::vector<eng::ObjectRef> spots;
  // The spots lie at x = 0, 10, 20 and 30, so that a position can be turned back into an index
  // below.
  for (int i = 0; i < 4; ++i) spots.push_back(at("Spot" + std::to_string(i), Vec3(i * 10, 0, 0)));
  makeQuestManager({q0}, [&](QuestManager& m) {
    m.informant = figure;
    m.informantSpawnPos = spots;
  });
  frames(1);
  std::vector<int> seen(4, 0);
  for (int i = 0; i < 200; ++i) {
    qm->EnableInformant();
    // Adding 0.5 before the cast rounds to the nearest index: x = 20 gives 2.5, cut to 2, and a
    // value a hair under 20 still gives 2.
    ++seen[static_cast<int>(figure->transform().position().x / 10 + 0.5f)];
  }
  // An even spread would be 50 visits a spot; a floor of 20 allows for chance but fails if a spot
  // is left out or hardly used.
  for (int n : seen) EXPECT_GT(n, 20);
}

// The saved 7 is past a list of three. It is kept as read when the manager starts, and only
// serving turns it into 0.
TEST_F(QuestManagerTest, ASavedLevelPastTheListServesQuestZero) {
  store.setInt("CamperLevelNum", 7);
  threeQuests();
  EXPECT_EQ(qm->_quest, 7);
  qm->ServeQuestAccordingly();
  EXPECT_EQ(qm->_quest, 0);
  qm->InitiateSpecificQuest();
  EXPECT_EQ(qm->currentQuest.get(), q0);
  EXPECT_EQ(loggedTimes("CV_L_8_ST"), 1u);  // n is the game manager's level + 1
}

TEST_F(QuestManagerTest, TheGangsterModeReadsItsOwnLevelAndLogsItsOwnEvents) {
  // The two keys hold different levels, so reading the wrong one would show up as quest 2 instead
  // of 1.
  store.setInt("GangsterLevelNum", 1);
  store.setInt("CamperLevelNum", 2);
  threeQuests(Mode::Gangster);
  EXPECT_EQ(qm->_quest, 1);
  qm->InitiateSpecificQuest();
  EXPECT_EQ(qm->currentQuest.get(), q1);
  EXPECT_EQ(loggedTimes("M_C_L_2_ST"), 1u);
  // Ends the quest's only part. The event counts levels from one but parts from zero, so level 1
  // and part 0 give L_2 and P_0.
  q1->StartNextQuestPart();
  EXPECT_EQ(loggedTimes("M_C_L_2_P_0_C"), 1u);
  qm->CompleteQuest();
  EXPECT_EQ(loggedTimes("M_C_L_2_C"), 1u);
  EXPECT_EQ(onDisk("GangsterLevelNum"), 2);  // the quest gone on to
  EXPECT_EQ(gm->currentGangsterLevel, 2);
}

TEST_F(QuestManagerTest, CompletingAQuestChainsTheNextAndSavesTheLevelGoneOnTo) {
  store.setInt("CamperLevelNum", 1);
  threeQuests();
  // The start countdown has to be over first; otherwise the one seen after CompleteQuest() could
  // not be told from it.
  skipStartCountdown();
  ASSERT_TRUE(qm->isCallRinging);
  qm->InitiateSpecificQuest();
  ASSERT_EQ(qm->currentQuest.get(), q1);
  // The route is set by hand so that its being empty afterwards proves that completing the quest
  // clears it.
  route->target = &q1->object();
  route->showPath = true;
  q1->StartNextQuestPart();
  qm->CompleteQuest();
  EXPECT_TRUE(eng::Log::contains("Quest Complete"));
  EXPECT_EQ(qm->currentQuest.get(), nullptr);
  EXPECT_FALSE(qm->isQuestBeingServed);
  EXPECT_TRUE(gm->questJustCompleted);
  EXPECT_EQ(route->target.get(), nullptr);
  EXPECT_FALSE(route->showPath);
  EXPECT_EQ(loggedTimes("CV_L_2_C"), 1u);  // logged before the level moves on
  EXPECT_EQ(qm->_quest, 2);
  // Saved so, a restart or a relaunch offers the next quest, not the one just finished.
  EXPECT_EQ(onDisk("CamperLevelNum"), 2);
  // The level is held in memory as well as on the disk, and both have to move on together.
  EXPECT_EQ(gm->currentCamperLevel, 2);
  // The next countdown runs with the remote timer and offers the next quest.
  EXPECT_TRUE(shown(qm->questCountdownPanel));
  EXPECT_EQ(qm->questCountdownText->text, "10");
  seconds(10.02);
  EXPECT_TRUE(qm->isQuestBeingServed);
  qm->InitiateSpecificQuest();
  EXPECT_EQ(qm->currentQuest.get(), q2);
  EXPECT_EQ(loggedTimes("CV_L_3_ST"), 1u);
}

TEST_F(QuestManagerTest, InParkingModeTheLastQuestShowsTheModeSwitchAndTheLevelStays) {
  store.setInt("ParkingLevelNum", 3);
  threeQuests(Mode::Parking);
  // Index 2 is the last of three quests. It is set directly because the saved 3 is already past
  // the list.
  qm->_quest = 2;
  qm->InitiateSpecificQuest();
  qm->CompleteQuest();
  EXPECT_TRUE(shown(qm->ModeSwitchPanel));
  EXPECT_EQ(onDisk("ParkingLevelNum", -1), 3);
  EXPECT_EQ(gm->currentParkingLevel, 3);
  // Hidden again by hand, so the next check sees only what the second CompleteQuest() does.
  qm->ModeSwitchPanel->setActive(false);
  qm->_quest = 0;
  qm->CompleteQuest();  // not the last: no panel
  EXPECT_FALSE(shown(qm->ModeSwitchPanel));
}

TEST_F(QuestManagerTest, InitiateRandomQuestStartsEveryQuestOfTheListInTurn) {
  threeQuests();
  std::vector<int> seen(3, 0);
  for (int i = 0; i < 150; ++i) {
    qm->InitiateRandomQuest();
    Quest* q = qm->currentQuest.get();
    ++seen[q == q0 ? 0 : q == q1 ? 1 : 2];
  }
  // 150 draws over three quests average 50 each; a floor of 25 leaves room for chance but not for
  // a quest that is skipped.
  for (int n : seen) EXPECT_GT(n, 25);
  EXPECT_EQ(qm->_quest, 0);  // the chain's place is not moved
}

// ---- the level-complete and reward panels, without ads ----

TEST_F(QuestManagerTest, LoadNextQuestHidesThePanelAndClosesTheQuest) {
  threeQuests();
  qm->InitiateSpecificQuest();
  // Shown by hand, so that finding it hidden afterwards is the work of LoadNextQuest().
  qm->LevelCompletePanel->setActive(true);
  qm->LoadNextQuest();
  EXPECT_FALSE(shown(qm->LevelCompletePanel));
  EXPECT_EQ(qm->_quest, 1);
  EXPECT_EQ(qm->currentQuest.get(), nullptr);
}

// startAds() is not called and no frame runs before the checks, so the quest has to be closed
// within the call itself.
TEST_F(QuestManagerTest, WithNoAdTheRewardedNextGoesOnAtOnceWithoutRefuelling) {
  threeQuests();
  qm->InitiateSpecificQuest();
  qm->LevelCompletePanel->setActive(true);
  qm->LevelCompleteNextWithRewarded();
  EXPECT_FALSE(shown(qm->LevelCompletePanel));
  EXPECT_EQ(qm->_quest, 1);
}

TEST_F(QuestManagerTest, TheRewardedYesPaysFiveHundredEvenWithoutAnAd) {
  store.setInt("Coins", 40);
  threeQuests();
  qm->LevelCompletePanel->setActive(true);
  qm->RewardedYesLevelCompletion();
  // 40 saved coins plus the 500 paid.
  EXPECT_EQ(onDisk("Coins"), 540);
  EXPECT_EQ(gm->coinstemp, 540);  // the coin displays hear of it
  EXPECT_FALSE(shown(qm->LevelCompletePanel));
  EXPECT_TRUE(shown(qm->RewardedPanel));
  qm->RewaredConfirmationPanel();
  EXPECT_FALSE(shown(qm->RewardedPanel));
}

// While the ad is on screen the panel stays up and _quest stays 0; both change only after it has
// closed.
TEST_F(QuestManagerTest, WithAVideoTheRewardedNextClosesTheQuestOnlyOnceTheAdCloses) {
  threeQuests();
  startAds();
  qm->InitiateSpecificQuest();
  qm->LevelCompletePanel->setActive(true);
  qm->LevelCompleteNextWithRewarded();
  ASSERT_TRUE(adOnScreen());
  EXPECT_TRUE(shown(qm->LevelCompletePanel));
  EXPECT_EQ(qm->_quest, 0);
  // The limit of 3000 frames, 60 seconds at 0.02 each, keeps an ad that never closes from hanging
  // the run. The extra frame afterwards leaves time for the closing to be acted on.
  for (int i = 0; i < 3000 && adOnScreen(); ++i) frames(1);
  frames(1);
  EXPECT_FALSE(shown(qm->LevelCompletePanel));
  EXPECT_EQ(qm->_quest, 1);
}

// ---- the mode switches ----

struct SwitchCase {
  const char* name;
  // The method's name as text, since the test reaches it by message and not by a direct call.
  const char* op;
  const char* event;
};

class ModeSwitchTest : public QuestManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ModeSwitchTest, EachButtonHidesThePanelShowsLoadingLogsAndLoads) {
  const SwitchCase& c = GetParam();
  threeQuests();
  qm->ModeSwitchPanel->setActive(true);
  // RequireReceiver together with the assertion makes the test stop here if no method answers to
  // that name, instead of failing later on the panels.
  ASSERT_TRUE(eng::Engine::sendMessage(qm->object(), eng::Name(c.op), {},
                                       eng::SendOptions::RequireReceiver));
  EXPECT_FALSE(shown(qm->ModeSwitchPanel));
  EXPECT_TRUE(shown(gm->loadingPanel));
  EXPECT_EQ(loggedTimes(c.event), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ModeSwitchTest,
    ::testing::Values(SwitchCase{"parking", "SwitchToParkingMode", "CamperVanModeToParking"},
                      SwitchCase{"gangster", "SwitchToGangsterMode", "CamperVanModeToGangster"},
                      SwitchCase{"main", "SwitchToMainMode", "CamperVanModeToMainMenu"}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- one manager ----

TEST_F(QuestManagerTest, TheFirstManagerWinsAndHearsTheHubALaterOneRemovesItself) {
  threeQuests();
  QuestManager* first = qm;
  // Built by hand because makeQuestManager() would overwrite qm. The frame after activation gives
  // its removal time to take effect before the path is looked up.
  eng::SceneObject* second = inactive("Second");
  second->addComponent<QuestManager>();
  second->setActive(true);
  frames(1);
  EXPECT_EQ(QuestManager::instance.get(), first);
  EXPECT_EQ(e.events().subscriberCount<QuestCountdownDue>(), 1u) << "only the first listens";
  EXPECT_EQ(e.findPath("/Second"), nullptr);
  // Destroying the winner must also end its subscription, or the hub would go on calling an object
  // that is gone.
  e.destroy(&first->object());
  frames(1);
  EXPECT_EQ(e.events().subscriberCount<QuestCountdownDue>(), 0u);
}

TEST_F(QuestManagerTest, AClosedRefuellingPanelLeadsBackToADestinationPartsSpotOnly) {
  eng::SceneObject* spot = at("Spot", Vec3(5, 0, 5));
  // Part 0 is a Kill part and part 1 a Destination part, so one quest covers both answers. The
  // function runs inside makeQuest(), so spot must exist before this line.
  Quest* q = makeQuest("Q", {ofType(QuestTypes::Kill), [&](QuestPart& p) {
                               p.questType = QuestTypes::Destination;
                               p.destinaitonSpawnPosition = spot;
                             }});
  makeScene({q});
  eng::SceneObject* station = at("Station", Vec3(-5, 0, -5));
  // Sends the route to the station afresh before each event, so the target afterwards tells
  // whether the manager acted: still the station if not, the spot if so.
  auto closeAfterStation = [&] {
    route->pointRouteAt(station, RouteDraw::Off);
    e.events().raise(RefuelingPanelClosed{});
  };
  closeAfterStation();
  EXPECT_EQ(route->target.get(), station);  // no quest
  qm->InitiateSpecificQuest();
  closeAfterStation();
  EXPECT_EQ(route->target.get(), station);  // a Kill part
  q->StartNextQuestPart();
  closeAfterStation();
  EXPECT_EQ(route->target.get(), spot);
  EXPECT_FALSE(route->showPath) << "only the target goes back; drawing stays as it was";
}

TEST_F(QuestManagerTest, TheRewardPromptGoingBringsTheLevelCompletePanelOutsideParking) {
  threeQuests();
  qm->RewardedPanel = panel("Rewarded");
  qm->RewardedPanel->setActive(true);
  qm->LevelCompletePanel = panel("Level Complete");
  // The parking case goes first because it must leave the panel up; the second event then hides
  // that same panel and brings the other.
  e.events().raise(RewardPromptDismissed{/*parkingMode=*/true});
  EXPECT_TRUE(shown(qm->RewardedPanel.get())) << "the parking mode's panels are the levels'";
  e.events().raise(RewardPromptDismissed{/*parkingMode=*/false});
  EXPECT_FALSE(shown(qm->RewardedPanel.get()));
  EXPECT_TRUE(shown(qm->LevelCompletePanel.get()));
}

}  // namespace
