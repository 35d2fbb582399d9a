// QuestPart: each type's set-up and what its tear-down takes back, the parts that advance
// themselves, the get-in and get-out handlers, the passenger part's vehicle obstacle and the
// cutscene from its set-up to its end or its skip.
#include "quests/quest_part.h"

#include <gtest/gtest.h>

#include "base/game_events.h"
#include "base/saved_keys.h"
#include "platform/vehicles/vehicle_events.h"
#include "quest_fixture.h"
#include "quests/quest_destination_point.h"
#include "quests/quest_pickup_object.h"

namespace {

using eng::Vec3;
using quest_testing::QuestTest;

// Starts a quest whose first part is the one under test, then reads what its set-up changed on the
// route, the buttons and the panels, and what an advance gives back. Most tests build the quest
// with questWith, which also puts it in a scene, and then call startFirstQuest, where the part's
// set-up runs. Vehicles, a driving player and manager fields must therefore be in place before
// that call. After it, tests click buttons, raise vehicle events or let time pass, and follow the
// result in currentQuestPartIndex. The cutscene tests begin with the video already running.
class QuestPartTest : public QuestTest {
 protected:
  // A quest of one configured part followed by a plain one, in a scene, not yet started.
  Quest* questWith(const std::function<void(QuestPart&)>& configure) {
    // The Kill part gives an advance somewhere to land: the index goes from 0 to 1 instead of the
    // quest paying out and ending.
    quest = makeQuest("Q", {configure, ofType(QuestTypes::Kill)});
    makeScene({quest});
    return quest;
  }
  // Reads quest, which is null until a test has built one. The default index is the part being
  // configured.
  QuestPart* part(int i = 0) { return quest->partAt(i); }
  // A template with a destination point on it.
  eng::SceneObject* destinationTemplate(bool requiresVehicle) {
    eng::SceneObject* t = e.createTemplate("Destination");
    t->addComponent<QuestDestinationPoint>()->requiresVehicle = requiresVehicle;
    return t;
  }

  // Filled by questWith, or by the test itself when it needs more than one configured part.
  Quest* quest = nullptr;
};

// The name becomes the suffix of the generated test's name, so it has to be unique and made of
// letters and digits.
struct PlainCase {
  const char* name;
  QuestTypes type;
};

class PlainPartTest : public QuestPartTest, public ::testing::WithParamInterface<PlainCase> {};

// Whatever the type, the hint box and the part's objects come with the part and go with it.
TEST_P(PlainPartTest, SetUpShowsTheHintAndTheObjectsTearDownHidesThem) {
  eng::SceneObject* sign = panel("Sign");
  questWith([&](QuestPart& p) {
    p.questType = GetParam().type;
    p.objectsToEnableDisable = {sign};
  });
  startFirstQuest();
  EXPECT_TRUE(shown(qm->objectiveHint));
  EXPECT_EQ(qm->objectiveHintText->text, "hint 0");
  EXPECT_TRUE(shown(sign));
  // Switching the object off is enough to run the tear-down. An advance would not do here: the
  // Kill part behind it shows its own hint, so the hint box would still be up.
  part(0)->object().setActive(false);
  EXPECT_FALSE(shown(sign));
  EXPECT_FALSE(shown(qm->objectiveHint));
}

// None of these cases gets a template or a vehicle, so each set-up, Destination's included, has to
// manage with those fields left as they are.
INSTANTIATE_TEST_SUITE_P(Types, PlainPartTest,
                         ::testing::Values(PlainCase{"Kill", QuestTypes::Kill},
                                           PlainCase{"Animation", QuestTypes::Animation},
                                           PlainCase{"Destination", QuestTypes::Destination},
                                           PlainCase{"GetOutVehicle", QuestTypes::GetOutVehicle},
                                           PlainCase{"LoaderCutscene", QuestTypes::LoaderCutscene}),
                         [](const auto& i) { return std::string(i.param.name); });

// Pins each name to its position. A type inserted in the middle would shift the ones after it, for
// instance moving Kill from 1 to 2.
TEST_F(QuestPartTest, TheQuestTypesKeepTheirNumbers) {
  const eng::EnumInfo info = describeEnum(QuestTypes{});
  const char* names[] = {"Destination",  "Kill",        "Interaction",    "Transformation",
                         "Cutscene",     "PickDropObj", "PickDropPerson", "GetOutVehicle",
                         "GetInVehicle", "NextPart",    "LoaderCutscene", "Animation"};
  // The loop looks at twelve values, so a thirteenth added at the end would go unnoticed without
  // this count. It is an ASSERT because the loop relies on it.
  ASSERT_EQ(info.values.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_STREQ(info.nameOf(i), names[i]) << i;
}

// ---- Destination ----

TEST_F(QuestPartTest, AVehicleDestinationOnFootLeadsToTheNearestVehicleAndFlipsWithTheButtons) {
  // Far is made before Near, so a search that took the first vehicle instead of the closest would
  // fail here.
  eng::SceneObject* far = vehicle("Far", Vec3(30, 0, 0));
  eng::SceneObject* near = vehicle("Near", Vec3(6, 0, 0));
  eng::SceneObject* spot = at("Spot", Vec3(0, 0, 40));
  eng::SceneObject* original = destinationTemplate(true);
  questWith([&](QuestPart& p) {
    p.questType = QuestTypes::Destination;
    p.destinationPoint = original;
    p.destinaitonSpawnPosition = spot;
  });
  (void)far;
  startFirstQuest();
  // Held as a reference, not a plain pointer, because it reads null once the object is destroyed,
  // which the last check depends on.
  eng::ObjectRef point = part()->spawned;
  ASSERT_NE(point.get(), nullptr);
  EXPECT_EQ(point->transform().position(), spot->transform().position());
  EXPECT_EQ(route->target.get(), near);
  EXPECT_TRUE(route->showPath);
  // One handler sits on each button: getting in turns the route to the point, getting out turns it
  // back to the nearest vehicle.
  EXPECT_EQ(part()->handlersOnButtons(), 2);
  ui->vehicleGetInBtn->click();
  EXPECT_EQ(route->target.get(), point.get());
  ui->vehicleGetOutBtn->click();
  EXPECT_EQ(route->target.get(), near);
  quest->StartNextQuestPart();
  // A handler left behind would go on redirecting the route while later parts are using it.
  EXPECT_EQ(part()->handlersOnButtons(), 0);
  EXPECT_EQ(ui->vehicleGetInBtn->listenerCount(), 0u);
  EXPECT_EQ(ui->vehicleGetOutBtn->listenerCount(), 0u);
  // Lets a frame pass so that a destruction still pending would have shown.
  frames(1);
  EXPECT_NE(point.get(), nullptr);  // the spawned point is not destroyed
}

TEST_F(QuestPartTest, GettingInAndOutWithTheKitsKeyFlipsTheRouteAsTheButtonsDo) {
  eng::SceneObject* van = vehicle("Van", Vec3(6, 0, 0));
  eng::SceneObject* original = destinationTemplate(true);
  questWith([&](QuestPart& p) {
    p.questType = QuestTypes::Destination;
    p.destinationPoint = original;
  });
  startFirstQuest();
  eng::SceneObject* point = part()->spawned.get();
  auto* fittings = van->getComponent<eng::CarComponents>();
  // No button is clicked in this test; the event alone has to turn the route.
  e.events().raise(eng::VehicleEntered{van, character(), fittings});
  EXPECT_EQ(route->target.get(), point);
  e.events().raise(eng::VehicleExited{van, character(), fittings});
  EXPECT_EQ(route->target.get(), van);
  quest->StartNextQuestPart();  // torn down: the events no longer reach it
  // Cleared by hand so that a handler still listening would give itself away by setting the target
  // again.
  route->target = nullptr;
  e.events().raise(eng::VehicleEntered{van, character(), fittings});
  EXPECT_EQ(route->target.get(), nullptr);
}

struct DestinationCase {
  const char* name;
  bool requiresVehicle;
  bool driving;
};

class DestinationTargetTest : public QuestPartTest,
                              public ::testing::WithParamInterface<DestinationCase> {};

// These are three of the four combinations of needing a vehicle and driving. The fourth, needing
// one while on foot, is the case that leads to a vehicle first and needs the handlers.
TEST_P(DestinationTargetTest, TheRouteLeadsStraightToThePointWithoutHandlers) {
  const DestinationCase& c = GetParam();
  eng::SceneObject* van = vehicle("Van", Vec3(6, 0, 0));
  eng::SceneObject* original = destinationTemplate(c.requiresVehicle);
  questWith([&](QuestPart& p) {
    p.questType = QuestTypes::Destination;
    p.destinationPoint = original;
  });
  // Comes before the start because the set-up looks at whether the player is driving when it picks
  // the target.
  if (c.driving) drive(van);
  startFirstQuest();
  EXPECT_EQ(route->target.get(), part()->spawned.get());
  EXPECT_TRUE(route->showPath);
  EXPECT_EQ(part()->handlersOnButtons(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DestinationTargetTest,
                         ::testing::Values(DestinationCase{"walking", false, false},
                                           DestinationCase{"walkingWhileDriving", false, true},
                                           DestinationCase{"vehicleWhileDriving", true, true}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- the parts that arrange something ----

TEST_F(QuestPartTest, AnInteractionSpawnsItsObjectWhichComesAndGoesWithThePart) {
  eng::SceneObject* original = e.createTemplate("Lever");
  eng::SceneObject* spot = at("LeverSpot", Vec3(3, 0, 3));
  questWith([&](QuestPart& p) {
    p.questType = QuestTypes::Interaction;
    p.interactionObject = original;
    p.interactionSpawnPosition = spot;
  });
  startFirstQuest();
  eng::SceneObject* lever = part()->spawned.get();
  ASSERT_NE(lever, nullptr);
  EXPECT_TRUE(shown(lever));
  EXPECT_EQ(route->target.get(), lever);
  quest->StartNextQuestPart();
  EXPECT_FALSE(shown(lever));
}

TEST_F(QuestPartTest, ATransformationAdvancesATenthOfAGameSecondLaterAndNeverWhilePaused) {
  questWith(ofType(QuestTypes::Transformation));
  startFirstQuest();
  e.time().setTimeScale(0);
  // Fifty frames of 0.02 s would be a full second, ten times the delay, but at time scale 0 no
  // game time passes.
  frames(50);
  EXPECT_EQ(quest->currentQuestPartIndex, 0);
  e.time().setTimeScale(1);
  frames(4);  // 0.08 s
  EXPECT_EQ(quest->currentQuestPartIndex, 0);
  // Brings the total to 0.12 s. The test steps over exactly 0.10 s, where rounding could decide
  // the result.
  frames(2);
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
}

TEST_F(QuestPartTest, AGetOutPartAdvancesOnTheGetOutButtonAndLetsGoOfItAfterwards) {
  questWith(ofType(QuestTypes::GetOutVehicle));
  startFirstQuest();
  EXPECT_EQ(ui->vehicleGetOutBtn->listenerCount(), 1u);
  ui->vehicleGetOutBtn->click();
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
  EXPECT_EQ(ui->vehicleGetOutBtn->listenerCount(), 0u);
  // A listener that outlived its part would advance the quest a second time, past its last part.
  ui->vehicleGetOutBtn->click();
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
}

TEST_F(QuestPartTest, AGetOutPartAdvancesOnceWhenTheKitsKeyStartsTheExit) {
  eng::SceneObject* van = vehicle("Van", Vec3(6, 0, 0));
  // Two such parts in a row, the second of which must not be skipped.
  quest = makeQuest("Q", {ofType(QuestTypes::GetOutVehicle), ofType(QuestTypes::GetOutVehicle),
                          ofType(QuestTypes::Kill)});
  // questWith configures a single part, so this test builds its own quest and must put it in the
  // scene itself.
  makeScene({quest});
  startFirstQuest();
  // The second get-out part is set up while this event is still being raised. It must not answer
  // the same event, or the index would be 2 instead of 1.
  e.events().raise(eng::VehicleExitStarted{van, character()});
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
  // The button's press and the exit it starts are one way out.
  ui->vehicleGetOutBtn->click();
  EXPECT_EQ(quest->currentQuestPartIndex, 2);
  // The click has already moved the quest from 1 to 2, so the exit event that follows finds a Kill
  // part and must change nothing.
  e.events().raise(eng::VehicleExitStarted{van, character()});
  EXPECT_EQ(quest->currentQuestPartIndex, 2);
}

TEST_F(QuestPartTest, AGetInPartLeadsToItsHandleAndAdvancesOnlyForThatVehicle) {
  eng::SceneObject* van = vehicle("Van", Vec3(6, 0, 0));
  eng::SceneObject* car = vehicle("Car", Vec3(-6, 0, 0));
  eng::SceneObject* handle = van->getComponent<eng::CarComponents>()->handleTrigger.get();
  questWith([&](QuestPart& p) {
    p.questType = QuestTypes::GetInVehicle;
    p.handleTriggerTarget = handle;
  });
  startFirstQuest();
  EXPECT_EQ(route->target.get(), handle);
  EXPECT_TRUE(route->showPath);
  // Sitting down in another vehicle must not count: the part compares the vehicle with the one its
  // handle belongs to.
  e.events().raise(PlayerSeated{car, car->getComponent<eng::CarComponents>()});
  EXPECT_EQ(quest->currentQuestPartIndex, 0);
  e.events().raise(PlayerSeated{van, van->getComponent<eng::CarComponents>()});
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
}

TEST_F(QuestPartTest, AGetInPartWithoutAHandleTakesTheFirstOfTheNearestVehicles) {
  // Left and Right are both 5 m from the origin, so distance cannot separate them and the one made
  // first wins.
  eng::SceneObject* left = vehicle("Left", Vec3(-5, 0, 0));
  eng::SceneObject* right = vehicle("Right", Vec3(5, 0, 0));
  eng::SceneObject* far = vehicle("Far", Vec3(0, 0, 30));
  (void)right;
  (void)far;
  questWith(ofType(QuestTypes::GetInVehicle));
  startFirstQuest();
  eng::SceneObject* handle = left->getComponent<eng::CarComponents>()->handleTrigger.get();
  // The part writes the handle it found into its own field, so from here it stands as if the
  // handle had been configured.
  EXPECT_EQ(part()->handleTriggerTarget.get(), handle);
  EXPECT_EQ(route->target.get(), handle);
}

TEST_F(QuestPartTest, AGiveOrTakeSpotIsSpawnedAndLeadsTheRoute) {
  eng::SceneObject* original = e.createTemplate("Spot");
  original->addComponent<QuestPickupObject>()->requiresHuman = true;
  eng::SceneObject* where = at("Where", Vec3(10, 0, 0));
  questWith([&](QuestPart& p) {
    p.questType = QuestTypes::PickDropObj;
    p.pickupObject = original;
    p.pickupObjSpawnPoint = where;
  });
  startFirstQuest();  // on foot: nobody is asked to get out
  ASSERT_NE(part()->spawned.get(), nullptr);
  // The spawn point is away from the origin, so a copy left at a default position would be caught.
  EXPECT_EQ(part()->spawned->transform().position(), Vec3(10, 0, 0));
  EXPECT_EQ(route->target.get(), part()->spawned.get());
}

TEST_F(QuestPartTest, APassengerPartSwitchesTheVehiclesObstacleOnForTheWalkAndOffAfter) {
  eng::SceneObject* van = vehicle("Van", Vec3(6, 0, 0));
  eng::SceneObject* original = e.createTemplate("Passenger");
  questWith([&](QuestPart& p) {
    p.questType = QuestTypes::PickDropPerson;
    p.pickupObject = original;
  });
  // The set-up takes the obstacle from the vehicle being driven at that moment, so driving has to
  // begin before the quest starts.
  drive(van);
  startFirstQuest();
  auto* obstacle = van->getComponent<eng::NavMeshObstacle>();
  EXPECT_TRUE(obstacle->enabled());
  // The part keeps hold of the obstacle it switched on, which ties the tear-down to that vehicle.
  EXPECT_EQ(part()->navMeshObstacle.get(), obstacle);
  EXPECT_EQ(route->target.get(), part()->spawned.get());
  quest->StartNextQuestPart();
  EXPECT_FALSE(obstacle->enabled());
}

TEST_F(QuestPartTest, APassengerPartWorksWithAVehicleThatHasNoObstacle) {
  eng::SceneObject* car = vehicle("Car", Vec3(6, 0, 0), /*withObstacle=*/false);
  eng::SceneObject* original = e.createTemplate("Passenger");
  questWith([&](QuestPart& p) {
    p.questType = QuestTypes::PickDropPerson;
    p.pickupObject = original;
  });
  drive(car);
  startFirstQuest();
  EXPECT_EQ(part()->navMeshObstacle.get(), nullptr);
  EXPECT_NE(part()->spawned.get(), nullptr);
  // The tear-down also has to cope with the null obstacle, and the advance must still go through.
  quest->StartNextQuestPart();
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
}

TEST_F(QuestPartTest, ALoaderPartShowsTheQuestManagersLoaderPanel) {
  eng::SceneObject* loader = panel("Loader");
  questWith(ofType(QuestTypes::LoaderCutscene));
  // Must be set before the start, since the part's set-up shows whatever panel the manager holds
  // then.
  qm->LoaderAfterCutscene = loader;
  startFirstQuest();
  EXPECT_TRUE(shown(loader));
}

// ---- the cutscene ----

class CutsceneTest : public QuestPartTest {
 protected:
  // Starts the quest as its last step, so every test in this group opens in the middle of a
  // running cutscene.
  void SetUp() override {
    video = inactive("Video")->addComponent<eng::VideoPlayer>();
    video->clip = "Stand-in card";
    video->clipLength = 3;
    hidden = e.createObject("Hidden in cutscene");
    store.setInt("GangsterLevelNum", 0);
    questWith([&](QuestPart& p) {
      p.questType = QuestTypes::Cutscene;
      p.videoPlayer = video;
      // The video's object begins inactive. Listing it here makes it come on with the part and go
      // off again at the tear-down.
      p.objectsToEnableDisable = {&video->object()};
    });
    qm->DisableInCutscene = {hidden};
    startFirstQuest();
  }
  eng::VideoPlayer* video = nullptr;
  eng::SceneObject* hidden = nullptr;
};

TEST_F(CutsceneTest, SetUpHandsTheScreenToTheVideo) {
  EXPECT_TRUE(video->isPlaying());
  EXPECT_FALSE(shown(ui->panels.gameUI));
  EXPECT_FALSE(shown(ui->panels.miniMap));
  EXPECT_FALSE(shown(gm->TrafficeSpawner));
  EXPECT_FALSE(shown(gm->controllerCamera));
  EXPECT_FALSE(shown(hidden));
  EXPECT_TRUE(shown(qm->cutscenePanel));
  EXPECT_TRUE(shown(qm->skipButtonOld));  // SkipButtonType 0
  EXPECT_FALSE(shown(qm->skipButtonNew));
  EXPECT_TRUE(gm->inCutscene);
  EXPECT_FALSE(route->showPath);
  // Written when the cutscene starts, not when it ends, so one that is cut short is still
  // recorded. The 0 in the key is the part's index.
  EXPECT_EQ(onDisk("Lvl-1_P_0CS-SHN"), 1);
}

TEST_F(CutsceneTest, TheEndOfTheVideoAdvancesOnceAndGivesTheScreenBack) {
  // The clip lasts 3 s; the extra 0.1 s carries the test past its end.
  seconds(3.1);
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
  EXPECT_TRUE(shown(ui->panels.gameUI));
  EXPECT_TRUE(shown(ui->panels.miniMap));
  EXPECT_TRUE(shown(gm->TrafficeSpawner));
  EXPECT_TRUE(shown(gm->controllerCamera));
  EXPECT_TRUE(shown(hidden));
  EXPECT_FALSE(shown(qm->cutscenePanel));
  EXPECT_FALSE(shown(qm->skipButtonOld));
  EXPECT_FALSE(gm->inCutscene);
  // A quest that opens with a cutscene holds its objective back at the start, so the end of the
  // video has to show it.
  EXPECT_EQ(objective->objectiveText->text, "Q objective");
  EXPECT_FALSE(shown(&video->object()));
  EXPECT_EQ(loggedTimes("M_CAMPR_L_1_P_0_C"), 1u);
  // A second end (the video again) is not this part's any more.
  part(0)->directorStopped(video);
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
}

TEST_F(CutsceneTest, TheSkipStopsTheVideoAdvancesOnceAndOnlyInACutscene) {
  // The skip goes through the quest manager, which has to find the running cutscene itself.
  qm->StopCurrentCutscene();
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
  EXPECT_FALSE(video->isPlaying());
  // Time is back at the beginning, so the video was stopped and not merely paused.
  EXPECT_EQ(video->time(), 0);
  EXPECT_TRUE(shown(ui->panels.gameUI));
  EXPECT_TRUE(shown(hidden));
  EXPECT_FALSE(shown(qm->cutscenePanel));
  EXPECT_FALSE(shown(qm->skipButtonOld));
  EXPECT_FALSE(gm->inCutscene);
  EXPECT_EQ(objective->objectiveText->text, "Q objective");
  // The video was stopped: no end comes to advance again, nor a second skip.
  seconds(4);
  // The current part is now a Kill part, so the manager has no cutscene to stop and the index
  // stays at 1.
  qm->StopCurrentCutscene();
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
  EXPECT_EQ(loggedTimes("M_CAMPR_L_1_P_0_C"), 1u);
}

TEST_F(CutsceneTest, ASkipIsFollowedByAnAdAndAnEndedVideoIsNot) {
  // Ads must be running before the skip, because the ad is expected on screen at once, with no
  // frame in between.
  startAds();
  qm->StopCurrentCutscene();
  EXPECT_TRUE(adOnScreen());
}

TEST_F(CutsceneTest, AVideoPlayedToItsEndIsNotFollowedByAnAd) {
  startAds();
  seconds(3.1);
  // Shows that the video did reach its end; without this, the missing ad would prove nothing.
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
  EXPECT_FALSE(adOnScreen());
}

}  // namespace
