// Missions of the older levels: each checkpoint type with the vehicle inside it, the correct park
// the hook, unhook and switch need, the last checkpoint, the cutscene checkpoint's start, and the
// choice of a mission by difficulty.
#include "levels/mission.h"

#include <gtest/gtest.h>

#include "levels/mission_checkpoint.h"
#include "levels/mission_manager.h"
#include "levels_fixture.h"
#include "platform/vehicles/follow_camera.h"
#include "platform/vehicles/mobile_car_controller.h"

namespace {

using eng::Vec3;
using levels_testing::LevelsTest;

// Puts a driven truck into a chain of trigger checkpoints and checks what each checkpoint type
// does to the mission, the trailer, the second vehicle, the camera and the controls. makeManager()
// has to run before makeMission(), because every checkpoint is handed the bus that it creates, and
// because the mission becomes the manager's current one when it is shown. The tests then move the
// truck with truckTo(), set the front and back flags by hand where a type needs a correct park,
// and read currentPoint and the shown objects.
class MissionTest : public LevelsTest {
 protected:
  void SetUp() override { makeGameManager(); }

  // The mission manager with the truck driven (tagged "Player", a body on a box) and the trailer
  // (hidden), a second vehicle, the follow camera.
  void makeManager() {
    truck = e.createObject("Truck");
    truck->setTag("Player");
    // At z = -50 the 6 m box covers -53 to -47, well clear of the first checkpoint's -5 to 5, so
    // nothing counts as inside until truckTo() moves the truck.
    truck->transform().setPosition(Vec3(0, 0, -50));
    auto* body = truck->addComponent<eng::Rigidbody>();
    body->setUseGravity(false);
    truck->addComponent<eng::BoxCollider>()->setSize(Vec3(2, 2, 6));
    truck->addComponent<eng::MobileCarController>();
    trailer = inactive("Trailer", truck);
    bus = inactive("Bus");
    bus->setTag("Player");
    eng::SceneObject* o = inactive("MissionManager");
    manager = o->addComponent<MissionManager>();
    manager->currentPlayer = truck;
    manager->currentTrailer = trailer;
    manager->followCamera = e.createObject("Camera")->addComponent<eng::FollowCamera>();
    manager->followCamera->target = truck;
    o->setActive(true);
  }
  // A mission (shown) of checkpoints of these types, 40 m apart along z from the origin; only the
  // first is shown.
  Mission* makeMission(const std::vector<int>& types) {
    eng::SceneObject* o = inactive("Mission");
    Mission* m = o->addComponent<Mission>();
    for (size_t i = 0; i < types.size(); ++i) {
      eng::SceneObject* c = inactive("Checkpoint " + std::to_string(i), o);
      // The centres are at 0, 40, 80 and each box is 10 m long, so the second covers 35 to 45 and
      // the truck can never be in two checkpoints at once.
      c->transform().setPosition(Vec3(0, 0, 40.0f * static_cast<float>(i)));
      auto* box = c->addComponent<eng::BoxCollider>();
      box->setIsTrigger(true);
      box->setSize(Vec3(8, 4, 10));
      auto* point = c->addComponent<MissionCheckpoint>();
      point->waypointType = types[i];
      point->vehicleToSwitch = bus;
      // The parent is still inactive here, so this only marks which checkpoint will appear; the
      // mission wakes at the end with its list already full.
      c->setActive(i == 0);
      m->checkpoints.push_back(c);
    }
    o->setActive(true);
    return m;
  }
  MissionCheckpoint* checkpoint(Mission* m, int i) {
    return m->checkpoints[i]->getComponent<MissionCheckpoint>();
  }
  // A jump rather than a drive: the truck skips the space between, and three frames pass for the
  // overlap to be noticed and acted on.
  void truckTo(float z) {
    truck->transform().setPosition(Vec3(0, 0, z));
    frames(3);
  }

  MissionManager* manager = nullptr;
  eng::SceneObject *truck = nullptr, *trailer = nullptr, *bus = nullptr;
};

TEST_F(MissionTest, AShownMissionIsTheCurrentOneUntilItHides) {
  makeManager();
  Mission* m = makeMission({7, 7});
  EXPECT_EQ(manager->currentMission.get(), m);
  m->object().setActive(false);
  EXPECT_EQ(manager->currentMission.get(), nullptr);
}

// On the last plain checkpoint the index stays at 1 and the checkpoint stays shown, unlike the
// finish line type 6, which hides itself.
TEST_F(MissionTest, APlainCheckpointLeadsToTheNextAndTheLastLeadsNowhere) {
  makeManager();
  Mission* m = makeMission({7, 7});
  truckTo(0);
  EXPECT_EQ(m->currentPoint, 1);
  EXPECT_FALSE(shown(m->checkpoints[0]));
  EXPECT_TRUE(shown(m->checkpoints[1]));
  truckTo(40);
  EXPECT_EQ(m->currentPoint, 1);
  EXPECT_TRUE(shown(m->checkpoints[1]));
}

// Type 3 hooks and type 5 unhooks. Being inside with one flag set is not enough for the hook.
TEST_F(MissionTest, TheTrailerIsHookedOnlyOnceTheFrontAndTheBackAreInTheBay) {
  makeManager();
  Mission* m = makeMission({3, 5, 6});
  MissionCheckpoint* hook = checkpoint(m, 0);
  truckTo(0);
  hook->SetFrontCheck(true);
  frames(3);
  EXPECT_FALSE(shown(trailer));
  EXPECT_EQ(m->currentPoint, 0);
  hook->SetBackCheck(true);
  frames(3);
  EXPECT_TRUE(shown(trailer));
  EXPECT_EQ(m->currentPoint, 1);
  MissionCheckpoint* unhook = checkpoint(m, 1);
  // The flags belong to each checkpoint: those set on the hook do not count here, so the trailer
  // stays on until this one gets its own pair.
  truckTo(40);
  EXPECT_TRUE(shown(trailer));
  unhook->SetFrontCheck(true);
  unhook->SetBackCheck(true);
  frames(3);
  EXPECT_FALSE(shown(trailer));
  EXPECT_EQ(m->currentPoint, 2);
}

TEST_F(MissionTest, TheFinishLineCompletesTheLevelOnceAndHides) {
  makeManager();
  gm->LevelCompletePanel = panel("Complete");
  Mission* m = makeMission({6});
  truckTo(0);
  EXPECT_TRUE(shown(gm->LevelCompletePanel));
  EXPECT_FALSE(shown(m->checkpoints[0]));
}

TEST_F(MissionTest, ASwitchTakesTheOtherVehicleWhereTheDrivenOneStands) {
  makeManager();
  Mission* m = makeMission({1, 7});
  // Off the checkpoint's centre on purpose: a bus placed at the checkpoint would end at 0, one
  // placed at the truck ends at 1.5.
  truckTo(1.5f);
  checkpoint(m, 0)->SetFrontCheck(true);
  checkpoint(m, 0)->SetBackCheck(true);
  frames(3);
  EXPECT_FALSE(shown(truck));
  EXPECT_TRUE(shown(bus));
  EXPECT_EQ(bus->transform().position(), Vec3(0, 0, 1.5f));
  EXPECT_EQ(manager->currentPlayer.get(), bus);
  EXPECT_EQ(manager->followCamera->target.get(), bus);
  EXPECT_EQ(m->currentPoint, 1);
}

TEST_F(MissionTest, OtherTypesDoNothingAndACutsceneCheckpointTakesTheControlsAway) {
  makeManager();
  eng::SceneObject* film = panel("Film");
  Mission* m = makeMission({2, 0});
  checkpoint(m, 1)->cutscene = film;
  truckTo(0);
  EXPECT_EQ(m->currentPoint, 0);
  // Type 2 never advances the mission, so the second checkpoint has to be shown by hand. It acts
  // on being shown: the truck is still at 0, outside its 35 to 45.
  m->checkpoints[0]->setActive(false);
  m->checkpoints[1]->setActive(true);
  frames(1);
  EXPECT_TRUE(shown(film));
  EXPECT_FALSE(truck->getComponent<eng::MobileCarController>()->controlEnabled);
  EXPECT_FALSE(shown(&manager->followCamera->object()));
}

TEST_F(MissionTest, AMissionIsChosenFromTheListOfTheDifficulty) {
  makeManager();
  struct Case {
    int difficulty;
    int list;  // 0 easy, 1 medium, 2 hard
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    std::vector<eng::ObjectRef> lists[3];
    // Fresh hidden missions for each case, so one shown by the case before cannot be mistaken for
    // this one's choice.
    for (auto& list : lists)
      for (int i = 0; i < 2; ++i) list.push_back(inactive("M"));
    manager->missionsEasy = lists[0];
    manager->missionsMedium = lists[1];
    manager->missionsHard = lists[2];
    manager->currentDifficulty = c.difficulty;
    manager->FindMissionByDifficulty();
    for (int l = 0; l < 3; ++l) {
      // Either of the two missions may be picked, so the test asks only which list the shown one
      // came from.
      const bool any = shown(lists[l][0]) || shown(lists[l][1]);
      EXPECT_EQ(any, l == c.list);
    }
  }
  // The last case left the difficulty at 7, which falls to the hard list, so emptying that list is
  // what the next call meets.
  manager->missionsHard.clear();
  manager->FindMissionByDifficulty();  // an empty list shows nothing
}

}  // namespace
