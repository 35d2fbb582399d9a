// Obstacles: switched on they cut the mesh and paths go around or stop short; switched off, moved
// or destroyed, the mesh heals.
#include "nav_fixture.h"

namespace nav_test {
namespace {

using eng::NavMeshPathStatus;

// A corridor 4 m wide and 40 m long along x, walled on both sides.
class CorridorTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    ground(44, 20);
    building("WallN", 0, 2.5f, Vec3(44, 3, 1));
    building("WallS", 0, -2.5f, Vec3(44, 3, 1));
  }
  eng::NavMeshPath walk() { return path(Vec3(-18, 0, 0), Vec3(18, 0, 0)); }
};

TEST_F(CorridorTest, AnObstacleSwitchedOnBlocksTheWayAndSwitchedOffFreesIt) {
  build();
  ASSERT_EQ(walk().status, NavMeshPathStatus::Complete);

  // A parked van across the corridor.
  eng::NavMeshObstacle* van = obstacle("Van", Vec3(0, 1, 0), Vec3(2, 2, 4));
  EXPECT_FALSE(van->isCarved());
  step();
  EXPECT_TRUE(van->isCarved());
  eng::NavMeshPath blocked = walk();
  EXPECT_EQ(blocked.status, NavMeshPathStatus::Partial);
  // It stops at the van, the agent radius short of it.
  EXPECT_LT(blocked.corners.back().x, -1.4f);
  EXPECT_GT(blocked.corners.back().x, -3.0f);

  van->setEnabled(false);
  step();
  EXPECT_EQ(walk().status, NavMeshPathStatus::Complete);

  van->setEnabled(true);
  step();
  EXPECT_EQ(walk().status, NavMeshPathStatus::Partial);
  e.destroy(&van->object());
  step(2);
  EXPECT_EQ(walk().status, NavMeshPathStatus::Complete);
}

TEST_F(CorridorTest, AnObstacleLeavingAGapIsWalkedAroundAndRecutWhenMoved) {
  build();
  eng::NavMeshObstacle* crate = obstacle("Crate", Vec3(0, 0.5f, 1), Vec3(1, 1, 2));
  step();
  eng::NavMeshPath p = walk();
  ASSERT_EQ(p.status, NavMeshPathStatus::Complete);
  bool dodged = false;  // some corner beside the crate, on the open side
  for (const Vec3& c : p.corners) dodged |= std::abs(c.x) < 1.5f && c.z < -0.3f;
  EXPECT_TRUE(dodged);

  // Moved across the gap: now it blocks. A move below the threshold is not re-cut.
  crate->transform().setPosition(Vec3(0, 0.5f, 0));
  crate->size = Vec3(1, 1, 4);
  step();
  EXPECT_EQ(walk().status, NavMeshPathStatus::Partial);
  crate->moveThreshold = 5;
  crate->transform().setPosition(Vec3(3, 0.5f, 0));
  step();
  EXPECT_EQ(walk().status, NavMeshPathStatus::Partial);
  EXPECT_LT(walk().corners.back().x, 0);
}

TEST_F(NavTest, ABoxTurnsWithItsObjectsHeading) {
  ground(30, 30);
  build();
  // A bar 8 m long along its own z, turned 45 degrees to the right: it lies along the diagonal
  // through (+x, +z), not the one through (+x, -z).
  eng::NavMeshObstacle* bar = obstacle("Bar", Vec3(0, 1, 0), Vec3(0.2f, 2, 8));
  bar->transform().setRotation(eng::eulerToQuat(Vec3(0, 45, 0)));
  step();
  auto open = [&](const Vec3& p) { return nav().samplePosition(p, 0.3f).has_value(); };
  EXPECT_FALSE(open(Vec3(2, 0, 2)));
  EXPECT_FALSE(open(Vec3(-2, 0, -2)));
  EXPECT_TRUE(open(Vec3(2, 0, -2)));
  EXPECT_TRUE(open(Vec3(-2, 0, 2)));
  // Pitch and roll are left out: tipped over sideways it still stands on its footprint.
  bar->transform().setRotation(eng::eulerToQuat(Vec3(0, 45, 90)));
  step();
  EXPECT_FALSE(open(Vec3(2, 0, 2)));
}

TEST_F(CorridorTest, ACylinderBlocksByItsRadius) {
  build();
  eng::NavMeshObstacle* post = obstacle("Post", Vec3(0, 1, 0), Vec3(1));
  post->shape = eng::NavMeshObstacleShape::Cylinder;
  post->radius = 0.4f;
  step();
  EXPECT_EQ(walk().status, NavMeshPathStatus::Complete);  // room to pass beside it
  post->radius = 1.6f;
  step();
  EXPECT_EQ(walk().status, NavMeshPathStatus::Partial);
}

TEST_F(CorridorTest, ObstaclesHighAboveTheFloorLetWalkersUnder) {
  build();
  obstacle("Sign", Vec3(0, 4.5f, 0), Vec3(2, 1, 4));
  step();
  EXPECT_EQ(walk().status, NavMeshPathStatus::Complete);
  obstacle("Barrier", Vec3(5, 1.5f, 0), Vec3(1, 0.5f, 4));  // lower than a walker's head
  step();
  EXPECT_EQ(walk().status, NavMeshPathStatus::Partial);
}

TEST_F(CorridorTest, ObstaclesEnabledBeforeTheMeshExistsAreCutWhenItIsReady) {
  eng::NavMeshObstacle* van = obstacle("Van", Vec3(0, 1, 0), Vec3(2, 2, 4));
  step(2);  // starts the build, then takes every tile and cuts in the same frame
  EXPECT_TRUE(van->isCarved());
  EXPECT_EQ(walk().status, NavMeshPathStatus::Partial);
  // A rebuild keeps the cut.
  nav().rebuild();
  build();
  EXPECT_TRUE(van->isCarved());
  EXPECT_EQ(walk().status, NavMeshPathStatus::Partial);
}

TEST_F(NavTest, ObstaclesBeyondTheLimitWaitForAFreeSlotWithOneErrorLine) {
  eng::NavMeshBuildSettings s = nav().settings();
  s.maxObstacles = 2;
  nav().setSettings(s);
  ground(30, 30);
  build();
  eng::NavMeshObstacle* a = obstacle("A", Vec3(-8, 0.5f, 0), Vec3(1));
  obstacle("B", Vec3(0, 0.5f, 0), Vec3(1));
  eng::NavMeshObstacle* c = obstacle("C", Vec3(8, 0.5f, 0), Vec3(1));
  step(3);
  EXPECT_FALSE(c->isCarved());
  a->setEnabled(false);
  step(2);
  EXPECT_TRUE(c->isCarved());
  EXPECT_EQ(eng::Log::count("navigation: more than 2 obstacles at once; /C is not cut until "
                            "another one goes (raise maxObstacles)"),
            1u);
}

}  // namespace
}  // namespace nav_test
