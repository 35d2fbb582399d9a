// The character's way into and out of a vehicle through the kit's manager: what it sets, the
// events it raises and their order, the three-second cooldown, the cameras, and what happens
// when the vehicle goes away under it.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/media/renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/third_person_controller.h"
#include "platform/vehicles/vehicle_events.h"
#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

using Phase = eng::VehicleEnterExit::Phase;

// What the game would see: each event with the state the kit is in when it is raised.
struct Heard {
  std::string what;
  eng::SceneObject* vehicle;
  eng::SceneObject* character;
  bool driving;
  // The VehicleStatus as a plain number: the round trip expects 3 on entering and 0 once the exit
  // has started.
  int status;
  bool vehicleCamera;
  eng::SceneObject* cameraTarget;
};

class EnterExitTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    vanRef = van;
    auto& hub = e.events();
    subs.push_back(
        hub.subscribe<eng::VehicleEnterStarted>([this](const eng::VehicleEnterStarted& ev) {
          hear("EnterStarted", ev.vehicle, ev.character);
        }));
    subs.push_back(hub.subscribe<eng::VehicleEntered>([this](const eng::VehicleEntered& ev) {
      hear("Entered", ev.vehicle, ev.character);
      enteredFittings = ev.fittings;
    }));
    subs.push_back(hub.subscribe<eng::VehicleDrivingFrame>(
        [this](const eng::VehicleDrivingFrame&) { ++drivingFrames; }));
    subs.push_back(
        hub.subscribe<eng::VehicleExitStarted>([this](const eng::VehicleExitStarted& ev) {
          hear("ExitStarted", ev.vehicle, ev.character);
        }));
    subs.push_back(hub.subscribe<eng::VehicleExited>([this](const eng::VehicleExited& ev) {
      hear("Exited", ev.vehicle, ev.character);
      exitedPosition = ev.character->transform().position();
    }));
    subs.push_back(
        hub.subscribe<eng::VehicleReachChanged>([this](const eng::VehicleReachChanged& ev) {
          heard.push_back({ev.inReach ? "InReach" : "OutOfReach", ev.vehicle, ev.character, false,
                           0, false, nullptr});
        }));
  }
  void hear(const char* what, eng::SceneObject* v, eng::SceneObject* c) {
    // The van may be gone by then (destroyed under the character): its status reads -1.
    const int st = vanRef ? static_cast<int>(status().vehicleStatus) : -1;
    heard.push_back({what, v, c, driving().driving, st, cameras->vehicleCameraEnabled(),
                     cameras->vehicleCameraTarget()});
  }
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (const Heard& h : heard) n.push_back(h.what);
    return n;
  }
  const Heard* find(const std::string& what) const {
    for (const Heard& h : heard)
      if (h.what == what) return &h;
    return nullptr;
  }

  std::vector<eng::Subscription> subs;
  eng::ObjectRef vanRef;
  std::vector<Heard> heard;
  int drivingFrames = 0;
  eng::CarComponents* enteredFittings = nullptr;
  // Copied at the event, because the character may move in the steps that follow.
  Vec3 exitedPosition{0};
};

TEST_F(EnterExitTest, GetInAndOutRaiseTheirEventsInOrderWithTheKitInStep) {
  besideTheDoor();
  ASSERT_EQ(entry().inReach(), &fittings());
  ASSERT_TRUE(manager->GetInVehicle());
  // until() gives up after 10 s without failing, so the bound on the next line is also what proves
  // the character got seated.
  const float took = until(Phase::Seated);
  EXPECT_LT(took, 2);
  // Ten steps in the seat are what the count of at least ten driving frames below relies on.
  step(10);

  const Heard* entered = find("Entered");
  ASSERT_NE(entered, nullptr);
  EXPECT_EQ(entered->vehicle, van);
  EXPECT_EQ(entered->character, player);
  EXPECT_TRUE(entered->driving);
  EXPECT_EQ(entered->status, 3);
  EXPECT_TRUE(entered->vehicleCamera);
  EXPECT_EQ(entered->cameraTarget, van);
  EXPECT_EQ(enteredFittings, &fittings());
  EXPECT_GE(drivingFrames, 10);
  EXPECT_FALSE(footCamera->activeSelf());
  // Seated: at the driver's seat, out of sight and out of the physics world.
  EXPECT_LT(
      glm::length(player->transform().position() - fittings().driverSeat->transform().position()),
      1e-3f);
  EXPECT_FALSE(player->getComponentInChildren<eng::Renderer>()->enabled());
  EXPECT_FALSE(player->getComponent<eng::Collider>()->enabled());
  EXPECT_FALSE(player->getComponent<eng::Rigidbody>()->enabled());

  seconds(3);  // past the cooldown
  ASSERT_TRUE(manager->GetOutVehicle());
  EXPECT_FALSE(driving().driving);  // at once: the vehicle stops taking the pedals
  // Taken before any step, so a single driving frame during the exit or the three steps after it
  // would show up as a difference.
  const int framesBefore = drivingFrames;
  until(Phase::OnFoot);
  step(3);
  EXPECT_EQ(drivingFrames, framesBefore);

  const Heard* exitStarted = find("ExitStarted");
  const Heard* exited = find("Exited");
  ASSERT_TRUE(exitStarted && exited);
  // The snapshot shows that driving and status were already cleared when the event was raised, not
  // some frames later.
  EXPECT_FALSE(exitStarted->driving);
  EXPECT_EQ(exitStarted->status, 0);
  EXPECT_TRUE(exitStarted->vehicleCamera);  // still in the van until the exit is over
  EXPECT_FALSE(exited->vehicleCamera);
  EXPECT_EQ(exited->vehicle, van);
  EXPECT_TRUE(footCamera->activeSelf());
  EXPECT_EQ(footCamera->getComponent<eng::FollowCamera>()->target.get(), player);
  EXPECT_TRUE(player->getComponentInChildren<eng::Renderer>()->enabled());
  EXPECT_LT(glm::length(exitedPosition - fittings().exitPoint->transform().position()), 0.1f);
  // The door is shut again when the exit is reported.
  EXPECT_LT(glm::length(fittings().door->transform().localEulerAngles() - eng::Vec3(0)), 0.5f);

  // Reach changes depend on where the character stands relative to the trigger, so they are
  // dropped before the order of the trip is compared.
  std::vector<std::string> trip;
  for (const std::string& n : names())
    if (n != "InReach" && n != "OutOfReach") trip.push_back(n);
  EXPECT_EQ(trip, (std::vector<std::string>{"EnterStarted", "Entered", "ExitStarted", "Exited"}));
  EXPECT_TRUE(player->getComponent<eng::Collider>()->enabled());
  // Out at the exit point, inside the handle's trigger: it may get back in.
  step(2);
  EXPECT_EQ(entry().inReach(), &fittings());
}

TEST_F(EnterExitTest, WalksToTheHandleFromNearbyBeforeGettingIn) {
  const Vec3 h = fittings().handleTrigger->transform().position();
  // About 0.78 m from the handle in plan (0.5 across, 0.6 back), against 0.3 m in besideTheDoor(),
  // so there is a distance left to walk.
  player->transform().setPosition(Vec3(h.x - 0.5f, 0.03f, h.z - 0.6f));  // just in the trigger
  step(2);
  ASSERT_TRUE(manager->GetInVehicle());
  // No step lies between the call and this check: the event is raised inside GetInVehicle itself.
  EXPECT_EQ(names().back(), "EnterStarted");
  bool walked = false;
  for (int i = 0; i < 50 && entry().phase() == Phase::Entering; ++i) {
    step();
    // Latched, because the walk may be over before the entering phase is. The loop looks for at
    // most 50 steps, one second.
    walked = walked || player->getComponent<eng::ThirdPersonController>()->walkingToPoint();
  }
  EXPECT_TRUE(walked);
  until(Phase::Seated);
  EXPECT_TRUE(entry().seated());
}

struct RefusalCase {
  const char* name;
  bool inReach;
  // Counted from the accepted request, not from being seated.
  float waitAfterEntering;  // seconds between getting in and asking to get out
  bool exitAccepted;
};

class Cooldown : public EnterExitTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Cooldown, SwitchesAreThreeSecondsApartAtLeast) {
  const RefusalCase& c = GetParam();
  if (!c.inReach) {
    EXPECT_FALSE(manager->GetInVehicle());  // at the origin, nowhere near a handle
    EXPECT_TRUE(heard.empty());
    return;
  }
  besideTheDoor();
  ASSERT_TRUE(manager->GetInVehicle());
  EXPECT_FALSE(manager->GetInVehicle());  // already on the way in
  until(Phase::Seated);
  // Getting seated has used up part of the wait. If it took 1.2 s, cooldownLeft() is 1.8, and the
  // 2.5 s case waits only the remaining 1.3 s. The 3.1 s case leaves five steps of margin over the
  // limit.
  const float sinceAccepted = 3 - manager->cooldownLeft();
  seconds(c.waitAfterEntering - sinceAccepted);
  EXPECT_EQ(manager->GetOutVehicle(), c.exitAccepted);
  if (c.exitAccepted) {
    // The switch just accepted starts the cooldown again.
    EXPECT_NEAR(manager->cooldownLeft(), 3, 0.01f);
    until(Phase::OnFoot);
    // On foot again, yet refused: the cooldown restarted by the exit is expected to outlast the
    // exit itself.
    EXPECT_FALSE(manager->GetInVehicle());
  } else {
    // A refused request must leave the character where it was, not half way out.
    EXPECT_TRUE(entry().seated());
  }
}

INSTANTIATE_TEST_SUITE_P(Manager, Cooldown,
                         ::testing::Values(RefusalCase{"OutOfReach", false, 0, false},
                                           RefusalCase{"TooSoon", true, 2.5f, false},
                                           RefusalCase{"AfterThreeSeconds", true, 3.1f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnterExitTest, SeatedCharacterRidesAlongAndGetsOutWhereTheVanStopped) {
  besideTheDoor();
  manager->GetInVehicle();
  until(Phase::Seated);
  // The pedals go through the shared driving input rather than the controller, so this also covers
  // the kit's path from input to van. The 4 s of throttle and 3 s of braking also outlast the
  // cooldown, which the exit below needs.
  driving().accelFwd = 1;
  seconds(4);
  driving().accelFwd = 0;
  driving().brake = true;
  seconds(3);
  // The van starts at z = 8, so this asks for more than 12 m of travel.
  EXPECT_GT(van->transform().position().z, 20);
  EXPECT_NEAR(
      glm::length(player->transform().position() - fittings().driverSeat->transform().position()),
      0, 1e-3f);
  manager->GetOutVehicle();
  until(Phase::OnFoot);
  EXPECT_GT(player->transform().position().z, 20);
  seconds(1);
  EXPECT_NEAR(player->transform().position().y, 0, 0.05f);  // set down on the ground
  EXPECT_EQ(status().vehicleStatus, eng::VehicleStatus::EmptyOff);
}

TEST_F(EnterExitTest, GetOutVehicleOnTheManagerInstanceIsWhatTheGameCalls) {
  EXPECT_EQ(eng::VehicleManager::instance(e), manager);
  besideTheDoor();
  manager->GetInVehicle();
  until(Phase::Seated);
  // The cooldown began when getting in was accepted, so three seconds from being seated are more
  // than enough.
  seconds(3);
  eng::VehicleManager::instance(e)->GetOutVehicle();
  EXPECT_EQ(entry().phase(), Phase::Exiting);
}

// Seated, or on the way out with the door opening: either way the game hears one exit, with no
// vehicle, since the one it followed is gone.
class DestroyedUnder : public EnterExitTest, public ::testing::WithParamInterface<Phase> {};

TEST_P(DestroyedUnder, TheCharacterIsLeftOnFootAndTheGameHearsItOut) {
  besideTheDoor();
  manager->GetInVehicle();
  until(Phase::Seated);
  if (GetParam() == Phase::Exiting) {
    seconds(3);  // past the cooldown
    ASSERT_TRUE(manager->GetOutVehicle());
    ASSERT_EQ(entry().phase(), Phase::Exiting);
  }
  e.destroy(van);
  step(3);
  EXPECT_EQ(entry().phase(), Phase::OnFoot);
  EXPECT_FALSE(driving().driving);
  EXPECT_TRUE(footCamera->activeSelf());
  EXPECT_TRUE(player->getComponent<eng::Collider>()->enabled());
  EXPECT_TRUE(player->getComponentInChildren<eng::Renderer>()->enabled());
  EXPECT_FALSE(player->isPendingDestroy());
  const std::vector<std::string> n = names();
  ASSERT_FALSE(n.empty());
  EXPECT_EQ(n.back(), "Exited");
  EXPECT_EQ(std::count(n.begin(), n.end(), "Exited"), 1);
  EXPECT_EQ(heard.back().vehicle, nullptr);
  EXPECT_EQ(heard.back().character, player);
}

INSTANTIATE_TEST_SUITE_P(Phases, DestroyedUnder, ::testing::Values(Phase::Seated, Phase::Exiting),
                         [](const auto& i) {
                           return i.param == Phase::Seated ? std::string("Seated")
                                                           : std::string("Exiting");
                         });

TEST_F(EnterExitTest, HiddenVehicleDoesNotTakeTheCharacterWithIt) {
  besideTheDoor();
  manager->GetInVehicle();
  until(Phase::Seated);
  van->setActive(false);
  step(5);
  // Hiding the van must neither deactivate the character nor end the ride.
  EXPECT_TRUE(player->activeInHierarchy());
  EXPECT_TRUE(entry().seated());
  van->setActive(true);
  // Waits out the cooldown left from getting in, so that a refusal here could not be blamed on it.
  seconds(3);
  EXPECT_TRUE(manager->GetOutVehicle());
  until(Phase::OnFoot);
  EXPECT_TRUE(player->getComponent<eng::Collider>()->enabled());
}

TEST_F(EnterExitTest, ReachFollowsTheHandleTrigger) {
  besideTheDoor();
  // One entry after two steps in the trigger: the event marks a change and is not repeated while
  // the character stays.
  EXPECT_EQ(names(), (std::vector<std::string>{"InReach"}));
  // The van stands at x = 2, so this is some eight metres to its side, well clear of the handle.
  player->transform().setPosition(Vec3(-6, 0.03f, 0));
  step(2);
  EXPECT_EQ(names(), (std::vector<std::string>{"InReach", "OutOfReach"}));
  EXPECT_EQ(entry().inReach(), nullptr);
}

}  // namespace
}  // namespace vehicles_test
