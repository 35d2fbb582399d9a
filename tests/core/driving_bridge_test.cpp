// The small components between the player and the vehicles: the hazard that fails the level,
// the collision holder, the over-speed panel, the pooled-object reset, the character's looks,
// the scene settings and the nearest vehicle of the fleet.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/pooled_reset.h"
#include "core/current_player.h"
#include "core/level_failed_on_collision.h"
#include "core/player_collision.h"
#include "core/player_vehicles_controller.h"
#include "core/resetter.h"
#include "core/settings_loader.h"
#include "core/speed_over_detection.h"
#include "game_manager_fixture.h"
#include "platform/media/animator.h"
#include "platform/media/audio.h"
#include "platform/media/audio_clip.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_types.h"

namespace {

using core_testing::CoreTest;
using core_testing::GameManagerTest;

TEST_F(GameManagerTest, AHazardFailsTheLevelOncePerTouchByThePlayer) {
  eng::SceneObject* failed = panel("Failed");
  GameManager* m = makeManager([&](GameManager& g) {
    g.isCamperMode = true;  // each failure logs its event: the events count the failures
    g.LevelFailedPanal = failed;
  });
  auto failures = [] { return eng::AnalyticsLog::instance().count("CVS_LvlNo_1_LF"); };
  eng::SceneObject* hazard = e.createObject("Hazard");
  hazard->addComponent<levelFailedOnCollision>();
  eng::SceneObject* player = e.createObject("Player Car");
  player->setTag("Player");
  auto* body = player->addComponent<eng::BoxCollider>();
  eng::SceneObject* other = e.createObject("Traffic");
  auto* otherBody = other->addComponent<eng::BoxCollider>();

  // Traffic has a collider but not the player's tag, so the hazard must ignore it.
  eng::Engine::sendTriggerEnter(*hazard, *otherBody);
  EXPECT_FALSE(m->isLevelFail);
  EXPECT_EQ(failures(), 0u);
  eng::Engine::sendTriggerEnter(*hazard, *body);
  EXPECT_TRUE(m->isLevelFail);
  EXPECT_TRUE(failed->activeSelf());
  EXPECT_EQ(failures(), 1u);
  eng::Engine::sendTriggerStay(*hazard, *body);  // staying is not a second touch
  EXPECT_EQ(failures(), 1u);
  // Filled in by hand because no physics step runs here; the hazard is given both the object hit
  // and its collider.
  eng::Collision hit;
  hit.object = player;
  hit.collider = body;
  eng::Engine::sendCollisionEnter(*hazard, hit);  // a second touch, by colliding
  // The player never left the trigger, yet the collision counts: the two kinds of contact are
  // tracked apart.
  EXPECT_EQ(failures(), 2u);
}

TEST_F(GameManagerTest, TheVehicleThePlayerDrivesIsThePlayerForAHazardAParkedOneIsNot) {
  GameManager* m = makeManager([](GameManager& g) { g.isCamperMode = true; });
  auto failures = [] { return eng::AnalyticsLog::instance().count("CVS_LvlNo_1_LF"); };
  eng::SceneObject* hazard = e.createObject("Hazard");
  hazard->addComponent<levelFailedOnCollision>();
  // Vans tagged as the player's vehicles, each of a body and two colliders.
  auto van = [&](const char* name) {
    // The tag sits on the van while the colliders sit on its children, so the hazard has to get
    // from the collider it is given to the vehicle above it.
    eng::SceneObject* v = vehicle(name);
    v->setTag("Vehicle");
    std::vector<eng::Collider*> parts;
    for (const char* part : {"Cab", "Box"})
      parts.push_back(e.createObject(part, v)->addComponent<eng::BoxCollider>());
    return std::pair{v, parts};
  };
  auto [driven, drivenParts] = van("Driven");
  auto [parked, parkedParts] = van("Parked");
  // Both vans carry the same tag, so being the active vehicle is all that sets them apart.
  m->SetActiveVehicle(driven);

  for (eng::Collider* c : parkedParts) eng::Engine::sendTriggerEnter(*hazard, *c);
  EXPECT_EQ(failures(), 0u) << "a parked vehicle is nobody's";
  // The cab's entry opens the touch and fails the level. The box enters while that touch is still
  // open, so it adds nothing.
  for (eng::Collider* c : drivenParts) eng::Engine::sendTriggerEnter(*hazard, *c);
  EXPECT_EQ(failures(), 1u) << "one touch, whatever its colliders";
  // Both colliders leave, which ends the touch; only then can an entry count again.
  for (eng::Collider* c : drivenParts) eng::Engine::sendTriggerExit(*hazard, *c);
  eng::Engine::sendTriggerEnter(*hazard, *drivenParts[1]);
  EXPECT_EQ(failures(), 2u) << "out and in again is another touch";
  eng::Collision hit;
  // The object reported is the collider's own child object, not the van.
  hit.object = &drivenParts[0]->object();
  hit.collider = drivenParts[0];
  // The box is still inside the trigger from the step above, but a collision is a touch of its
  // own, so the count goes from 2 to 3.
  eng::Engine::sendCollisionEnter(*hazard, hit);
  hit.collider = drivenParts[1];
  eng::Engine::sendCollisionEnter(*hazard, hit);
  EXPECT_EQ(failures(), 3u) << "a collision of both colliders is one touch";
  m->SetActiveVehicle(nullptr);  // out of it: it is parked now
  // The box was the one collider left inside. Taking it out first closes the touch, so the count
  // stays at 3 because the van is parked and not because a touch is still open.
  eng::Engine::sendTriggerExit(*hazard, *drivenParts[1]);
  eng::Engine::sendTriggerEnter(*hazard, *drivenParts[0]);
  EXPECT_EQ(failures(), 3u);
}

TEST_F(CoreTest, PlayerCollisionCanCollideForTheFirstThreeSecondsAndCountsNothing) {
  auto* c = e.createObject("Car")->addComponent<PlayerCollision>();
  // The component makes itself available through the static instance as soon as it is created.
  EXPECT_EQ(PlayerCollision::instance.get(), c);
  EXPECT_TRUE(c->CanCollid);
  // The checks fall at 2.9 s and 3.1 s, five frames of 0.02 s either side of the limit, so
  // rounding in the summed time cannot decide the result.
  seconds(2.9);
  EXPECT_TRUE(c->CanCollid);
  seconds(0.2);
  EXPECT_FALSE(c->CanCollid);
  EXPECT_EQ(c->collisionCount, 0);
}

TEST_F(CoreTest, SpeedOverDetectionOnlyHidesItsPanel) {
  // Created active, so the call has something to hide.
  eng::SceneObject* panelObject = e.createObject("Over Speed");
  auto* d = e.createObject("Zone")->addComponent<SpeedOverDetection>();
  d->CoinDetectionPanal_OverSpeeding = panelObject;
  d->CoinDetectionPanal_OverSpeeding_Off();
  EXPECT_FALSE(panelObject->activeSelf());
}

// Counts the resets it receives through the interface that Resetter works with, in place of a real
// pedestrian.
class Civilian : public eng::Component, public CivilianReset {
 public:
  int resets = 0;
  void resetCivilianHealth() override { ++resets; }
};
// The same for a traffic car; the interface differs, so each counter shows which kind of reset was
// made.
class TrafficCar : public eng::Component, public TrafficCarReset {
 public:
  int resets = 0;
  void resetTrafficCar() override { ++resets; }
};

TEST_F(CoreTest, ResetterResetsWhatTheObjectsTagSays) {
  struct Case {
    const char* tag;
    int civilian, car;
  };
  // Every object carries both components, so only its tag can decide which one is reset. With a
  // tag that is neither of the two, both counts stay at 0.
  for (const Case& c : {Case{"NPC", 1, 0}, Case{"TrafficCar", 0, 1}, Case{"Untagged", 0, 0}}) {
    eng::SceneObject* o = e.createObject("Pooled");
    o->setTag(c.tag);
    auto* civilian = o->addComponent<Civilian>();
    auto* car = o->addComponent<TrafficCar>();
    o->addComponent<Resetter>()->ResetToOriginalState();
    EXPECT_EQ(civilian->resets, c.civilian) << c.tag;
    EXPECT_EQ(car->resets, c.car) << c.tag;
  }
  eng::SceneObject* bare = e.createObject("Bare");
  bare->setTag("NPC");
  bare->addComponent<Resetter>()->ResetToOriginalState();  // nothing to reset: nothing happens
}

TEST_F(CoreTest, CurrentPlayerShowsTheSavedCharacterWithItsChosenLooks) {
  // The saved number is an index from 0, so 1 picks the second character. No face is saved, and
  // the first face is expected.
  store.setInt("Player", 1);
  store.setInt("SelectedHair", 2);
  store.setInt("SelectedOutfit", 9);  // no such outfit: none is shown
  // The rig stays inactive until the lists are filled, because the component reads them when it
  // starts.
  eng::SceneObject* rig = inactive("Rig");
  auto* animator = rig->addComponent<eng::Animator>();
  eng::SceneObject* holder = e.createObject("Holder", rig);
  auto* cp = holder->addComponent<CurrentPlayer>();
  // The parts begin hidden, so one that shows at the end was switched on by the component.
  auto hidden = [&](const char* name) {
    eng::SceneObject* o = e.createObject(name, rig);
    o->setActive(false);
    return eng::ObjectRef(o);
  };
  PlayerInfo first{hidden("First"), {hidden("F0")}, {hidden("H0")}, {hidden("O0")}};
  // The first character begins visible, so the component has to hide it as well as show the
  // second.
  first.Player->setActive(true);
  PlayerInfo second{hidden("Second"),
                    {hidden("Face 0"), hidden("Face 1")},
                    {hidden("Hair 0"), hidden("Hair 1"), hidden("Hair 2")},
                    {hidden("Outfit 0")}};
  // The lists take copies, but the copies refer to the same scene objects, so the local first and
  // second can be checked afterwards.
  cp->PlayerInfoData = {first, second};
  cp->avatar = {"RigA", "RigB"};
  rig->setActive(true);
  frames(1);
  EXPECT_EQ(cp->CurrentPlayer1, 1);
  EXPECT_FALSE(first.Player->activeSelf());
  EXPECT_TRUE(second.Player->activeSelf());
  // The avatar is picked by the character's index and set on the animator of the parent rig, not
  // on the holder itself.
  EXPECT_EQ(animator->avatar, "RigB");
  EXPECT_TRUE(second.PlayerFace[0]->activeSelf());
  EXPECT_FALSE(second.PlayerFace[1]->activeSelf());
  EXPECT_TRUE(second.playerHairs[2]->activeSelf());
  // Index 9 is past the end of a list of one, so the lookup must be skipped, not wrapped or held
  // to the last outfit.
  EXPECT_FALSE(second.playerOutfits[0]->activeSelf());
}

TEST_F(CoreTest, CurrentPlayerWithASavedCharacterItDoesNotHaveShowsNone) {
  // Index 5 with a single character listed: nothing may be read past the end, and the one figure,
  // created visible, must still be hidden.
  store.setInt("Player", 5);
  eng::SceneObject* o = inactive("Holder");
  auto* cp = o->addComponent<CurrentPlayer>();
  eng::SceneObject* figure = e.createObject("Figure");
  cp->PlayerInfoData = {PlayerInfo{figure, {}, {}, {}}};
  o->setActive(true);
  frames(1);
  EXPECT_FALSE(figure->activeSelf());
}

TEST_F(CoreTest, SettingsLoaderPlaysTheAmbienceAndKeepsTheSeaOnlyWhenSetToThree) {
  eng::AudioClips::add("Sounds/Waves", 30);
  struct Case {
    int ambient, sea;
    bool playing;
    const char* shader;
  };
  // The third case uses 1 and 2 to show that a setting that is on but below 3 counts as off, for
  // the sound and the sea alike.
  const Case cases[] = {
      {0, 0, false, "Mobile/Diffuse"}, {3, 3, true, "Standard"}, {1, 2, false, "Mobile/Diffuse"}};
  for (const Case& c : cases) {
    store.setInt("AmbientSound", c.ambient);
    store.setInt("Sea", c.sea);
    eng::SceneObject* o = inactive("Settings");
    auto* ambience = o->addComponent<eng::AudioSource>();
    ambience->clip = eng::AudioClips::find("Sounds/Waves");
    ambience->play();
    auto* sea = o->addComponent<eng::MeshRenderer>();
    // The sea begins with the full shader, so at 3 it is left alone and at a lower setting it is
    // changed to the cheaper one.
    sea->setMaterial(eng::Material::create("Standard"));
    auto* loader = o->addComponent<SettingsLoader>();
    loader->AmbiantSound = ambience;
    loader->Sea = sea;
    o->setActive(true);
    frames(1);
    EXPECT_EQ(ambience->isPlaying(), c.playing) << c.ambient;
    EXPECT_EQ(sea->material()->shader(), c.shader) << c.sea;
    // Removed before the next case, so that only one loader and one ambience exist at a time.
    e.destroy(o);
    frames(1);
  }
}

TEST_F(GameManagerTest, GetNearestVehicleIsTheNearestToTheActivePlayerFirstOnTies) {
  GameManager* m = makeManager();
  // The character stands at the origin, which makes the distances 40, 8 and 8.
  character()->transform().setPosition(eng::Vec3(0, 0, 0));
  auto at = [&](const char* name, float x) {
    eng::SceneObject* v = vehicle(name);
    v->transform().setPosition(eng::Vec3(x, 0, 0));
    return v;
  };
  eng::SceneObject* far = at("Far", 40);
  eng::SceneObject* east = at("East", 8);
  eng::SceneObject* west = at("West", -8);
  eng::SceneObject* o = inactive("Fleet");
  auto* fleet = o->addComponent<PlayerVehiclesController>();
  // East and west are equally far away, so the order of this list decides: east comes first and
  // wins. The farthest vehicle leads the list, so simply returning the first entry would fail.
  fleet->playerVehicles = {far, east, west};
  o->setActive(true);
  EXPECT_EQ(fleet->GetNearestVehicle(), east);
  // The vehicle being driven is in the list too and is at distance 0 from itself, so it is its own
  // nearest.
  m->SetActiveVehicle(far);  // driving: measured from the vehicle
  EXPECT_EQ(fleet->GetNearestVehicle(), far);
  fleet->playerVehicles = {};
  // An empty fleet gives null, which callers have to expect.
  EXPECT_EQ(fleet->GetNearestVehicle(), nullptr);
  // The first controller serves the scene; a later one is ignored.
  auto* later = e.createObject("Fleet 2")->addComponent<PlayerVehiclesController>();
  EXPECT_EQ(PlayerVehiclesController::Instance.get(), fleet);
  (void)later;
}

}  // namespace
