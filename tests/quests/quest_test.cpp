// Quest: starting at part 0, advancing with the analytics events, the payment after the last part,
// a completion that comes after the end, skipping with NextPart, and the stop-then-advance.
#include "quests/quest.h"

#include <gtest/gtest.h>

#include "platform/core/data.h"
#include "quest_fixture.h"
#include "util/scene_text.h"

namespace {

using eng::Vec3;
using quest_testing::Mode;
using quest_testing::QuestTest;

// Tests on this fixture move a quest along by calling StartNextQuestPart themselves, so no kill,
// trigger or arrival has to be played out. What they read back is the index, which part object is
// shown, the logged events and the saved coins.
class QuestFlowTest : public QuestTest {
 protected:
  eng::SceneObject* partObject(Quest* q, int i) { return q->questParts[i].get(); }
};

TEST_F(QuestFlowTest, StartQuestShowsPartZeroTheQuestsObjectsAndTheObjective) {
  Quest* q = makeQuest("Q", {ofType(QuestTypes::Kill), ofType(QuestTypes::Kill)});
  eng::SceneObject* prop = panel("Prop");
  // The list has to be filled before the quest starts, because starting is what shows these
  // objects.
  q->enableInQuest = {prop};
  makeScene({q});
  // The flag and the button panel are set to the opposite of what a start leaves behind. Without
  // this the two checks below would pass even if the start touched neither.
  gm->questJustCompleted = true;
  qm->questButtonPanel->setActive(true);
  startFirstQuest();
  EXPECT_EQ(q->currentQuestPartIndex, 0);
  EXPECT_EQ(q->currentQuestPart.get(), q->partAt(0));
  EXPECT_TRUE(shown(partObject(q, 0)));
  EXPECT_FALSE(shown(partObject(q, 1)));
  EXPECT_TRUE(shown(prop));
  EXPECT_FALSE(shown(qm->questButtonPanel));
  EXPECT_FALSE(gm->questJustCompleted);
  EXPECT_TRUE(shown(objective->objectivePanel));
  EXPECT_EQ(objective->objectiveText->text, "Q objective");
  // The part's set-up put its hint in the quest manager's hint box.
  EXPECT_TRUE(shown(qm->objectiveHint));
  EXPECT_EQ(qm->objectiveHintText->text, "hint 0");
}

TEST_F(QuestFlowTest, AQuestOpeningWithACutsceneKeepsItsObjectiveForTheEnd) {
  Quest* q = makeQuest("Q", {ofType(QuestTypes::Cutscene), ofType(QuestTypes::Kill)});
  makeScene({q});
  startFirstQuest();
  // The same kind of quest opening with a Kill part shows the panel at its start, so the type of
  // part 0 alone makes the difference here.
  EXPECT_FALSE(shown(objective->objectivePanel));
}

struct PartEventCase {
  const char* name;
  Mode mode;
  const char* event;  // part 1 done, level 2 saved (n = 3)
};

// Each row runs the same three-part quest under another mode. The mode decides only the prefix of
// the event name, or that no part event is logged.
class PartEventTest : public QuestFlowTest, public ::testing::WithParamInterface<PartEventCase> {};

TEST_P(PartEventTest, EachAdvanceHidesThePartShowsTheNextAndLogsTheModesEvent) {
  const PartEventCase& c = GetParam();
  // Each mode has its own saved level. All three get the same value, so the level in the event
  // name is 2 + 1 = 3 in every row.
  store.setInt("GangsterLevelNum", 2);
  store.setInt("CamperLevelNum", 2);
  store.setInt("ParkingLevelNum", 2);
  Quest* q = makeQuest(
      "Q", {ofType(QuestTypes::Kill), ofType(QuestTypes::Kill), ofType(QuestTypes::Kill)});
  makeScene({q}, c.mode);
  startFirstQuest();
  // The first call moves from part 0 to 1, the second from 1 to 2. An advance logs the index it
  // leaves, so the P_1 event of the table comes from the second call.
  q->StartNextQuestPart();
  q->StartNextQuestPart();
  EXPECT_FALSE(shown(partObject(q, 1)));
  EXPECT_TRUE(shown(partObject(q, 2)));
  EXPECT_EQ(q->currentQuestPartIndex, 2);
  EXPECT_EQ(q->currentQuestPart.get(), q->partAt(2));
  // An empty name marks the row without a mode. It cannot be looked up, so that row searches the
  // whole log for a part event instead.
  if (c.event[0]) {
    EXPECT_EQ(loggedTimes(c.event), 1u);
  } else {
    for (const auto& ev : eng::AnalyticsLog::instance().events())
      EXPECT_EQ(ev.name.find("_P_"), std::string::npos) << ev.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PartEventTest,
    ::testing::Values(PartEventCase{"gangster", Mode::Gangster, "M_C_L_3_P_1_C"},
                      PartEventCase{"camper", Mode::Camper, "M_CAMPR_L_3_P_1_C"},
                      PartEventCase{"parking", Mode::Parking, "M_PARK_L_3_P_1_C"},
                      PartEventCase{"none", Mode::None, ""}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(QuestFlowTest, TheLastPartPaysOnceShowsTheToastAndALateCompletionDoesNothing) {
  store.setInt("Coins", 100);
  Quest* q = makeQuest("Q", {ofType(QuestTypes::Kill), ofType(QuestTypes::Kill)});
  makeScene({q});
  startFirstQuest();
  q->StartNextQuestPart();
  q->StartNextQuestPart();
  EXPECT_TRUE(q->done());
  EXPECT_FALSE(shown(partObject(q, 1)));
  // The start of 100 plus a payment of 500. Coins is the saved value, so the payment has been
  // written by the time the last advance returns.
  EXPECT_EQ(onDisk("Coins"), 600);
  EXPECT_TRUE(shown(gm->QuestCompleteToast));
  // The last part logs its own index like the others. No level was saved, so the level in the name
  // is 1.
  EXPECT_EQ(loggedTimes("M_CAMPR_L_1_P_1_C"), 1u);
  // Out of the van and back in before the quest is closed: nothing is hidden, logged or paid,
  // and nothing past the list is read.
  q->StartNextQuestPart();
  // Two late calls stand for two late completions. A second payment would make the coins 1100, and
  // P_2 would name an index past the two parts.
  q->StartNextQuestPart();
  EXPECT_EQ(onDisk("Coins"), 600);
  EXPECT_EQ(loggedTimes("M_CAMPR_L_1_P_2_C"), 0u);
  // The toast's real-time wait ends with the level-complete panel.
  seconds(2.1);
  EXPECT_FALSE(shown(gm->QuestCompleteToast));
  EXPECT_TRUE(shown(qm->LevelCompletePanel));
}

TEST_F(QuestFlowTest, ANextPartSkipsThePartAfterItAndStaysShown) {
  Quest* q = makeQuest("Q", {ofType(QuestTypes::Kill), ofType(QuestTypes::NextPart),
                             ofType(QuestTypes::Kill), ofType(QuestTypes::Kill)});
  makeScene({q});
  startFirstQuest();
  q->StartNextQuestPart();
  // Leaving part 0 lands on the NextPart at index 1, which advances again at once past index 2 and
  // ends at 3. One call therefore moves the index by three.
  EXPECT_EQ(q->currentQuestPartIndex, 3);
  EXPECT_EQ(q->currentQuestPart.get(), q->partAt(3));
  EXPECT_TRUE(shown(partObject(q, 1)));  // the NextPart's own object is not hidden
  EXPECT_FALSE(shown(partObject(q, 2)));
  EXPECT_TRUE(shown(partObject(q, 3)));
  // One event is logged for each of the two advances. The second is logged after the index has
  // already moved from 1 to 2, so P_2 appears and P_1 never does.
  EXPECT_EQ(loggedTimes("M_CAMPR_L_1_P_0_C"), 1u);
  EXPECT_EQ(loggedTimes("M_CAMPR_L_1_P_2_C"), 1u);  // the advance was logged at the skipped index
  EXPECT_EQ(loggedTimes("M_CAMPR_L_1_P_1_C"), 0u);
}

TEST_F(QuestFlowTest, ANextPartAsTheFirstPartStartsTheQuestAtThePartAfterTheSkippedOne) {
  Quest* q = makeQuest(
      "Q", {ofType(QuestTypes::NextPart), ofType(QuestTypes::Kill), ofType(QuestTypes::Kill)});
  makeScene({q});
  startFirstQuest();
  // The skip works at the start as well: index 0 holds the NextPart, index 1 is passed over and
  // the quest opens at 2.
  EXPECT_EQ(q->currentQuestPartIndex, 2);
  EXPECT_EQ(q->currentQuestPart.get(), q->partAt(2));
  EXPECT_TRUE(shown(partObject(q, 2)));
}

// The chain comes round: the same quest is served again in the same visit, its NextPart still
// showing from the first time. Its set-up runs again, or the quest would stall there.
TEST_F(QuestFlowTest, AQuestServedAgainRunsEveryPartsSetUpAgain) {
  Quest* q = makeQuest("Q", {ofType(QuestTypes::Kill), ofType(QuestTypes::NextPart),
                             ofType(QuestTypes::Kill), ofType(QuestTypes::Kill)});
  makeScene({q});
  for (int serving = 0; serving < 2; ++serving) {
    SCOPED_TRACE(serving);
    qm->InitiateSpecificQuest();
    ASSERT_EQ(q->currentQuestPartIndex, 0);
    q->StartNextQuestPart();
    EXPECT_EQ(q->currentQuestPartIndex, 3) << "the NextPart skipped part 2";
    EXPECT_TRUE(shown(partObject(q, 3)));
    q->StartNextQuestPart();  // the last part done
    qm->CompleteQuest();
  }
}

TEST_F(QuestFlowTest, AQuestWithoutPartsIsRefusedInData) {
  eng::SceneObject* o = inactive("Q");
  Quest* q = o->addComponent<Quest>();
  std::string fault;
  // brokenRule gives a non-null result when the data breaks a rule and puts the reason in fault.
  // The quest is never started here; the data alone is checked.
  EXPECT_NE(q->type().brokenRule(*q, fault), nullptr);
  EXPECT_EQ(fault, "a quest has at least one part");
}

// Quests that would never be offered, or whose parts would hide the quest or run twice, are
// refused at their place in scene data.
TEST_F(QuestFlowTest, QuestsThatCouldNotBePlayedAreRefusedInData) {
  struct Case {
    const char* title;
    const char* quest;  // the Quest entry's fields
    const char* path;
    const char* fault;
  };
  const Case cases[] = {
      {"a serving type past the informant", R"("ServingType": 2, "questParts": ["/Q/P0"])",
       "/objects/0/components/0/ServingType", "2 is out of range: it must be from 0 to 1"},
      {"a negative serving type", R"("ServingType": -1, "questParts": ["/Q/P0"])",
       "/objects/0/components/0/ServingType", "-1 is out of range: it must be from 0 to 1"},
      {"the largest serving type", R"("ServingType": 2147483647, "questParts": ["/Q/P0"])",
       "/objects/0/components/0/ServingType", "2147483647 is out of range: it must be from 0 to 1"},
      {"a part that is the quest itself", R"("questParts": ["/Q/P0", "/Q"])",
       "/objects/0/components/0/questParts", "part 1 is the quest's own object"},
      {"a part listed twice", R"("questParts": ["/Q/P0", "/Q/P1", "/Q/P0"])",
       "/objects/0/components/0/questParts", "part 2 (P0) is listed before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    game_testing::SceneText scenes{
        {"Bad", std::string(R"({"format": 1, "objects": [{"name": "Q", "components": [)"
                            R"({"type": "Quest", )") +
                    c.quest + R"(}], "children": [{"name": "P0"}, {"name": "P1"}]}]})"}};
    scenes.attach(e);
    try {
      e.loadSceneNow("Bad");
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& err) {
      EXPECT_EQ(err.path(), c.path);
      EXPECT_EQ(err.fault(), c.fault);
    }
  }
}

TEST_F(QuestFlowTest, StopThenAdvanceBrakesTheVehicleBelowThreeBeforeTheQuestMovesOn) {
  eng::SceneObject* van = vehicle("Van", Vec3(0, 0, 10));
  Quest* q = makeQuest("Q", {ofType(QuestTypes::Kill), ofType(QuestTypes::Kill)});
  makeScene({q});
  drive(van);
  auto* controller = van->getComponent<eng::VehicleController>();
  // A body gliding at 20 km/h; without wheels the brakes cannot stop it, the test does.
  auto* body = van->getComponent<eng::Rigidbody>();
  // The velocity is in metres per second and the controller's speed in km/h, hence the division:
  // 20 / 3.6 is about 5.6 m/s.
  body->setIsKinematic(false);
  body->setVelocity(Vec3(0, 0, 20 / 3.6f));
  frames(1);
  startFirstQuest();
  // StopThenAdvance does its waiting over later frames. The task is held to the end of the test
  // while frames() carries it on.
  auto task = q->StopThenAdvance();
  frames(5);
  EXPECT_GT(controller->speed, 3);
  EXPECT_EQ(q->currentQuestPartIndex, 0);
  EXPECT_FLOAT_EQ(controller->brakePower, 99999);
  // 2 km/h is under the limit of 3, so the wait ends and the quest advances. The earlier 20 km/h
  // kept it at part 0 with the brakes at 99999.
  body->setVelocity(Vec3(0, 0, 2 / 3.6f));
  frames(3);
  EXPECT_EQ(q->currentQuestPartIndex, 1);
  EXPECT_FLOAT_EQ(controller->brakePower, 2500);  // put back
}

}  // namespace
