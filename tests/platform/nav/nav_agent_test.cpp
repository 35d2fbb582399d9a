// Agents: walking to a destination round what is in the way, what they report on the way, and
// what they do with destinations and places they cannot use.
#include <cmath>
#include <limits>

#include "nav_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"

namespace nav_test {
namespace {

using eng::NavMeshPathStatus;

class AgentTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    ground(40, 40);
    building("Block", 0, 0, Vec3(10, 6, 10));
  }
  // Steps until the agent is within `near` of its destination, or `seconds` pass.
  float walkUntilThere(eng::NavMeshAgent* a, float near = 0.1f, float seconds = 30) {
    float t = 0;
    while (t < seconds && !(a->remainingDistance() <= near)) {
      step();
      t += 0.02f;
    }
    return t;
  }
  Vec3 at(eng::NavMeshAgent* a) const { return a->transform().position(); }
};

TEST_F(AgentTest, WalksAroundTheBuildingToItsDestinationAndReportsTheDistanceLeft) {
  build();
  eng::NavMeshAgent* a = agent("Walker", Vec3(-15, 0, 0));
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->remainingDistance(), std::numeric_limits<float>::infinity());

  ASSERT_TRUE(a->setDestination(Vec3(15, 0, 0)));
  step();
  EXPECT_FALSE(a->pathPending());
  EXPECT_TRUE(a->hasPath());
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete);
  const float first = a->remainingDistance();
  EXPECT_GT(first, 31);  // round the block, not through it
  EXPECT_LT(first, 40);
  eng::NavMeshPath ahead;
  a->currentPath(ahead);
  EXPECT_NEAR(ahead.length(), first, 0.01);

  // Never inside the block (grown by the agent radius, less a little for steering) on the way,
  // and the distance left only shrinks.
  float last = first;
  for (int i = 0; i < 400; ++i) {
    step();
    const Vec3 p = at(a);
    ASSERT_FALSE(std::abs(p.x) < 5.3f && std::abs(p.z) < 5.3f) << "step " << i;
    EXPECT_LE(a->remainingDistance(), last + 0.01f) << "step " << i;
    last = a->remainingDistance();
    EXPECT_NEAR(p.y, 0, 0.05);
  }
  walkUntilThere(a);
  EXPECT_LT(glm::distance(at(a), Vec3(15, 0, 0)), 0.15f);
  EXPECT_LT(a->remainingDistance(), 0.15f);
  // Facing the way it walked in on (from the upper right corner of the block, down to the goal).
  EXPECT_GT(
      glm::dot(a->transform().forward(), glm::normalize(Vec3(15, 0, 0) - Vec3(5.5f, 0, 5.5f))),
      0.7f);
}

TEST_F(AgentTest, WalksAtItsSpeedAndStaysPutWhilePaused) {
  build();
  eng::NavMeshAgent* a = agent("Walker", Vec3(-15, 0, -15));
  a->speed = 2;
  a->acceleration = 100;
  a->setDestination(Vec3(15, 0, -15));
  step(50);
  // About 2 m in the second after a near-instant start.
  EXPECT_NEAR(at(a).x, -13, 0.25);
  EXPECT_NEAR(glm::length(a->velocity()), 2, 0.05);
  e.time().setTimeScale(0);
  const Vec3 frozen = at(a);
  step(50);
  EXPECT_EQ(at(a), frozen);
}

TEST_F(AgentTest, StopKeepsThePathAndResumeWalksOn) {
  build();
  eng::NavMeshAgent* a = agent("Walker", Vec3(-15, 0, -15));
  a->setDestination(Vec3(15, 0, -15));
  step(50);
  a->stop();
  step(100);  // comes to a halt
  const Vec3 halted = at(a);
  step(50);
  EXPECT_LT(glm::distance(at(a), halted), 0.01f);
  EXPECT_TRUE(a->hasPath());
  a->resume();
  walkUntilThere(a);
  EXPECT_LT(glm::distance(at(a), Vec3(15, 0, -15)), 0.15f);
}

TEST_F(AgentTest, StoppingDistanceBrakesItToAHaltThatFarShort) {
  build();
  eng::NavMeshAgent* a = agent("Walker", Vec3(-15, 0, -15));
  a->stoppingDistance = 3;
  a->setDestination(Vec3(15, 0, -15));
  step(1000);
  EXPECT_NEAR(at(a).x, 12, 0.3);
  EXPECT_LT(glm::length(a->velocity()), 0.01f);
  EXPECT_LE(a->remainingDistance(), 3.0f);
}

TEST_F(AgentTest, ADestinationThatCannotBeReachedIsWalkedTowardAsFarAsTheMeshGoes) {
  building("WallN", 10, 14, Vec3(9, 3, 1));
  building("WallS", 10, 6, Vec3(9, 3, 1));
  building("WallE", 14, 10, Vec3(1, 3, 9));
  building("WallW", 6, 10, Vec3(1, 3, 9));
  build();
  eng::NavMeshAgent* a = agent("Walker", Vec3(-15, 0, -15));
  EXPECT_TRUE(a->setDestination(Vec3(10, 0, 10)));  // inside the closed yard
  step();
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Partial);
  EXPECT_TRUE(
      eng::Log::contains("NavMeshAgent on /Walker: destination (10.00, 0.00, 10.00) "
                         "cannot be reached; walking to the nearest point",
                         eng::LogLevel::Warning));
  walkUntilThere(a);
  EXPECT_LT(glm::distance(at(a), Vec3(10, 0, 10)), 6);
  EXPECT_FALSE(at(a).x > 6.5f && at(a).x < 13.5f && at(a).z > 6.5f && at(a).z < 13.5f);

  // Chasing a target that moves about inside the yard: one line for the whole chase.
  for (int i = 0; i < 50; ++i) {
    a->setDestination(Vec3(9 + 0.05f * static_cast<float>(i), 0, 10));
    step();
  }
  EXPECT_EQ(eng::Log::count("NavMeshAgent on /Walker: destination (10.00, 0.00, 10.00) cannot be "
                            "reached; walking to the nearest point"),
            1u);
  size_t lines = 0;
  for (const eng::LogEntry& l : eng::Log::entries())
    lines += l.text.find("cannot be reached") != std::string::npos;
  EXPECT_EQ(lines, 1u);
}

TEST_F(AgentTest, PlacesAndDestinationsOffTheMeshAreRefusedWithALogLine) {
  build();
  eng::NavMeshAgent* lost = agent("Lost", Vec3(100, 0, 0));
  EXPECT_FALSE(lost->isOnNavMesh());
  step(3);
  EXPECT_TRUE(
      eng::Log::contains("NavMeshAgent on /Lost: not on the navigation mesh at "
                         "(100.00, 0.00, 0.00)",
                         eng::LogLevel::Warning));
  EXPECT_EQ(eng::Log::count("NavMeshAgent on /Lost: not on the navigation mesh at (100.00, 0.00, "
                            "0.00); it stays there until moved near the mesh"),
            1u);
  EXPECT_FALSE(lost->setDestination(Vec3(-15, 0, 0)));
  EXPECT_FALSE(lost->pathPending());
  step(10);
  EXPECT_EQ(at(lost), Vec3(100, 0, 0));  // left where it was

  // Moved near the mesh by code, it is placed there.
  lost->transform().setPosition(Vec3(-15, 1, 0));
  step();
  EXPECT_TRUE(lost->isOnNavMesh());
  EXPECT_NEAR(at(lost).y, 0, 0.05);

  eng::NavMeshAgent* a = agent("Walker", Vec3(-15, 0, -15));
  const struct {
    const char* what;
    Vec3 target;
  } cases[] = {{"beside the ground", Vec3(60, 0, 0)},
               {"above the roof", Vec3(0, 20, 0)},
               {"inside the block", Vec3(0, 3, 0)}};
  for (const auto& c : cases) {
    eng::Log::clear();
    EXPECT_FALSE(a->setDestination(c.target)) << c.what;
    EXPECT_TRUE(eng::Log::contains("is not on the navigation mesh", eng::LogLevel::Warning))
        << c.what;
    EXPECT_FALSE(a->hasPath()) << c.what;
    EXPECT_FALSE(a->pathPending()) << c.what;
    // Asked again every frame, as a chaser does: still the one line, until one succeeds.
    for (int i = 0; i < 10; ++i) {
      a->setDestination(c.target);
      step();
    }
    size_t lines = 0;
    for (const eng::LogEntry& l : eng::Log::entries())
      lines += l.text.find("is not on the navigation mesh") != std::string::npos;
    EXPECT_EQ(lines, 1u) << c.what;
    EXPECT_TRUE(a->setDestination(Vec3(-15, 0, 15)));
  }
}

TEST_F(AgentTest, ADestinationSetDuringTheBuildIsPendingThenWalked) {
  eng::NavMeshBuildSettings s = nav().settings();
  s.tilesPerFrame = 1;
  nav().setSettings(s);
  eng::NavMeshAgent* a = agent("Walker", Vec3(-15, 0.5f, -15));
  step();
  ASSERT_EQ(nav().state(), eng::NavMeshState::Building);
  EXPECT_TRUE(a->setDestination(Vec3(15, 0, 15)));
  EXPECT_TRUE(a->pathPending());
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_EQ(at(a), Vec3(-15, 0.5f, -15));
  step(4);  // the four tiles, one a frame
  EXPECT_EQ(nav().state(), eng::NavMeshState::Ready);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_NEAR(at(a).y, 0, 0.05);  // placed on the mesh
  step();
  EXPECT_FALSE(a->pathPending());
  EXPECT_TRUE(a->hasPath());
  walkUntilThere(a);
  EXPECT_LT(glm::distance(at(a), Vec3(15, 0, 15)), 0.15f);
}

TEST_F(AgentTest, WarpAndMovesByCodePlaceItAnewAndKeepItsDestination) {
  build();
  eng::NavMeshAgent* a = agent("Walker", Vec3(-15, 0, -15));
  a->setDestination(Vec3(15, 0, -15));
  step(25);
  EXPECT_TRUE(a->warp(Vec3(-15, 0.3f, 15)));
  EXPECT_NEAR(glm::distance(at(a), Vec3(-15, 0, 15)), 0, 0.05);
  EXPECT_FALSE(a->warp(Vec3(0, 3, 0)));  // inside the block: off the mesh
  EXPECT_FALSE(a->isOnNavMesh());

  a->transform().setPosition(Vec3(15, 0, 15));  // moved by game code, as a spawner would
  step();
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_TRUE(a->setDestination(Vec3(15, 0, -15)));
  walkUntilThere(a);
  EXPECT_LT(glm::distance(at(a), Vec3(15, 0, -15)), 0.15f);
}

TEST_F(AgentTest, AnAgentOnAFreeBodyWalksOnWhileThePhysicsSettlesItOnTheFloor) {
  build();
  // A walker with a body of its own, under gravity, its capsule standing on the ground: each
  // physics step drops it a little and the contact pushes it back, a few millimetres up and down.
  eng::NavMeshAgent* a = agent("Gunman", Vec3(-15, 0, -15));
  a->setEnabled(false);
  a->object().addComponent<eng::Rigidbody>()->setConstraints(
      eng::RigidbodyConstraints::FreezeRotation);
  a->object().addComponent<eng::CapsuleCollider>()->setCenter(Vec3(0, 1, 0));
  a->speed = 2;
  a->acceleration = 100;
  a->setEnabled(true);
  a->setDestination(Vec3(15, 0, -15));
  step(50);
  // Its walk is not taken for moves by code: it keeps its speed, as a walker without a body.
  EXPECT_NEAR(at(a).x, -13, 0.25);
  EXPECT_NEAR(glm::length(a->velocity()), 2, 0.05);
  // Pushed across the ground by something, it is placed anew where it was pushed.
  a->transform().setPosition(at(a) + Vec3(0, 0, 3));
  step();
  EXPECT_NEAR(at(a).z, -12, 0.1);
}

TEST_F(AgentTest, DisabledAgentsLeaveTheCrowdAndForgetTheirPath) {
  build();
  eng::NavMeshAgent* a = agent("Walker", Vec3(-15, 0, -15));
  a->setDestination(Vec3(15, 0, -15));
  step(25);
  a->setEnabled(false);
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->hasPath());
  EXPECT_FALSE(a->setDestination(Vec3(0, 0, -15)));
  EXPECT_TRUE(eng::Log::contains("SetDestination on a disabled agent is ignored"));
  // A disabled agent's object is game code's to move: a passenger sits down in the bus.
  a->transform().setPosition(Vec3(100, 5, 100));
  step(10);
  EXPECT_EQ(at(a), Vec3(100, 5, 100));
  // Enabled again near the mesh it is placed there, without a destination.
  a->transform().setPosition(Vec3(-15, 0, 15));
  a->setEnabled(true);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_FALSE(a->hasPath());
  const Vec3 still = at(a);
  step(25);
  EXPECT_LT(glm::distance(at(a), still), 0.01f);
  // Destroyed mid-walk: gone from the crowd, nothing left behind.
  a->setDestination(Vec3(15, 0, 15));
  step(5);
  e.destroy(&a->object());
  step(5);
}

TEST_F(AgentTest, ResetPathHaltsItAndClearsThePath) {
  build();
  eng::NavMeshAgent* a = agent("Walker", Vec3(-15, 0, -15));
  a->setDestination(Vec3(15, 0, -15));
  step(50);
  a->resetPath();
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Invalid);
  step(100);
  const Vec3 halted = at(a);
  step(25);
  EXPECT_LT(glm::distance(at(a), halted), 0.01f);
}

TEST_F(AgentTest, AgentsSteerRoundEachOtherAndRoundObstacles) {
  build();
  // Two walkers head-on along the same line, and a crate on it.
  eng::NavMeshAgent* a = agent("A", Vec3(-15, 0, -12));
  eng::NavMeshAgent* b = agent("B", Vec3(15, 0, -12));
  obstacle("Crate", Vec3(8, 0.5f, -12), Vec3(1));
  step();
  a->setDestination(Vec3(15, 0, -12));
  b->setDestination(Vec3(-15, 0, -12));
  float closest = 100;
  for (int i = 0; i < 800; ++i) {
    step();
    closest = std::min(closest, glm::distance(at(a), at(b)));
    for (eng::NavMeshAgent* x : {a, b})
      ASSERT_FALSE(std::abs(at(x).x - 8) < 0.9f && std::abs(at(x).z + 12) < 0.9f) << i;
  }
  EXPECT_GT(closest, 0.8f);  // two radii of 0.5, less a little for steering
  EXPECT_LT(glm::distance(at(a), Vec3(15, 0, -12)), 0.5f);
  EXPECT_LT(glm::distance(at(b), Vec3(-15, 0, -12)), 0.5f);
}

TEST_F(AgentTest, AFullCrowdLeavesTheRestOffTheMeshWithAnError) {
  eng::NavMeshBuildSettings s = nav().settings();
  s.maxAgents = 2;
  nav().setSettings(s);
  build();
  agent("A", Vec3(-15, 0, -15));
  agent("B", Vec3(-15, 0, -13));
  eng::NavMeshAgent* c = agent("C", Vec3(-15, 0, -11));
  EXPECT_FALSE(c->isOnNavMesh());
  step();
  EXPECT_TRUE(
      eng::Log::contains("NavMeshAgent on /C: the crowd is full (2 agents", eng::LogLevel::Error));
}

TEST_F(AgentTest, ARebuildPlacesTheAgentsAgainAndResumesTheirWalk) {
  build();
  eng::NavMeshAgent* a = agent("Walker", Vec3(-15, 0, -15));
  a->setDestination(Vec3(15, 0, 15));
  step(50);
  building("Shed", -10, 10, Vec3(4, 3, 4));
  step(2);  // one frame starts the build, the next takes the tiles
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_TRUE(a->hasPath() || a->pathPending());
  walkUntilThere(a);
  EXPECT_LT(glm::distance(at(a), Vec3(15, 0, 15)), 0.15f);
}

}  // namespace
}  // namespace nav_test
