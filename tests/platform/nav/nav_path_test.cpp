// Path queries: corners around what is solid, complete and partial answers, area masks, and
// queries that cannot be answered.
#include <cmath>

#include "nav_fixture.h"

namespace nav_test {
namespace {

using eng::NavMeshPathStatus;

// Whether the segment a-b passes through the open box [lo, hi] in x and z.
bool crossesBox(const Vec3& a, const Vec3& b, const Vec3& lo, const Vec3& hi) {
  for (int i = 0; i <= 100; ++i) {
    const Vec3 p = glm::mix(a, b, static_cast<float>(i) / 100.0f);
    if (p.x > lo.x && p.x < hi.x && p.z > lo.z && p.z < hi.z) return true;
  }
  return false;
}

TEST_F(NavTest, CornersGoAroundABuildingAndKeepTheAgentRadiusFromIt) {
  ground(40, 40);
  building("Block", 0, 0, Vec3(10, 6, 10));
  build();
  ASSERT_TRUE(nav().isReady());

  const eng::NavMeshPath p = path(Vec3(-15, 0, 0), Vec3(15, 0, 0));
  ASSERT_EQ(p.status, NavMeshPathStatus::Complete);
  ASSERT_GE(p.corners.size(), 3u);
  EXPECT_NEAR(glm::distance(p.corners.front(), Vec3(-15, 0, 0)), 0, 0.05);
  EXPECT_NEAR(glm::distance(p.corners.back(), Vec3(15, 0, 0)), 0, 0.05);
  // No leg cuts through the building grown by the 0.5 m agent radius (less a cell of slack).
  for (size_t i = 1; i < p.corners.size(); ++i)
    EXPECT_FALSE(
        crossesBox(p.corners[i - 1], p.corners[i], Vec3(-5.25f, 0, -5.25f), Vec3(5.25f, 0, 5.25f)))
        << "leg " << i;
  // Round one side of the block: longer than straight through, shorter than a detour far off.
  EXPECT_GT(p.length(), 31);
  EXPECT_LT(p.length(), 40);
  // The corners lie on the ground, not a cell above it.
  for (const Vec3& c : p.corners) EXPECT_NEAR(c.y, 0, 0.05);
}

TEST_F(NavTest, AWalledOffPointGivesAPartialPathToTheNearestReachablePoint) {
  ground(40, 40);
  // A closed yard: four walls around (10, 10).
  building("WallN", 10, 14, Vec3(9, 3, 1));
  building("WallS", 10, 6, Vec3(9, 3, 1));
  building("WallE", 14, 10, Vec3(1, 3, 9));
  building("WallW", 6, 10, Vec3(1, 3, 9));
  build();

  eng::NavMeshPath p;
  EXPECT_TRUE(nav().calculatePath(Vec3(-15, 0, -15), Vec3(10, 0, 10), p));
  EXPECT_EQ(p.status, NavMeshPathStatus::Partial);
  ASSERT_FALSE(p.corners.empty());
  // It ends outside the yard, at its wall.
  const Vec3 end = p.corners.back();
  EXPECT_FALSE(end.x > 6.5f && end.x < 13.5f && end.z > 6.5f && end.z < 13.5f);
  EXPECT_LT(glm::distance(end, Vec3(10, 0, 10)), 6);

  // Inside the yard, a point inside it is reached.
  EXPECT_EQ(path(Vec3(9, 0, 9), Vec3(11, 0, 11)).status, NavMeshPathStatus::Complete);
}

TEST_F(NavTest, PointsOffTheMeshGiveNoPathAndOneLogLinePerRunOfFailures) {
  ground(20, 20);
  building("Block", 0, 0, Vec3(6, 10, 6));
  build();

  struct Case {
    const char* what;
    Vec3 from, to;
    const char* log;
  };
  const Case cases[] = {
      {"start far beside the ground", Vec3(50, 0, 0), Vec3(-8, 0, 0), "the start is not on"},
      {"end far above the ground", Vec3(-8, 0, 0), Vec3(-8, 30, 0), "the end is not on"},
      {"end inside the building", Vec3(-8, 0, 0), Vec3(0, 5, 0), "the end is not on"},
  };
  for (const Case& c : cases) {
    eng::Log::clear();
    eng::NavMeshPath p;
    p.corners.push_back(Vec3(1));  // stale corners must not survive a failed query
    EXPECT_FALSE(nav().calculatePath(c.from, c.to, p)) << c.what;
    EXPECT_EQ(p.status, NavMeshPathStatus::Invalid) << c.what;
    EXPECT_TRUE(p.corners.empty()) << c.what;
    EXPECT_TRUE(eng::Log::contains(c.log, eng::LogLevel::Warning)) << c.what;
    // The route line retries every frame: that stays one line until a query succeeds.
    nav().calculatePath(c.from, c.to, p);
    nav().calculatePath(c.from, c.to, p);
    size_t lines = 0;
    for (const eng::LogEntry& l : eng::Log::entries())
      lines += l.text.find(c.log) != std::string::npos;
    EXPECT_EQ(lines, 1u) << c.what;
    EXPECT_TRUE(path(Vec3(-8, 0, -8), Vec3(8, 0, 8)).found());
  }
}

TEST_F(NavTest, AreaMaskLeavesOutAreasAndTheDefaultWalksThemAll) {
  ground(40, 10);
  // A strip of area 3 across the ground, raised a little so it is the floor there.
  solid("Grass", Vec3(0, 0.1f, 0), Vec3(4, 0.2f, 10), 3);
  build();

  const Vec3 a(-15, 0, 0), b(15, 0, 0);
  EXPECT_EQ(path(a, b).status, NavMeshPathStatus::Complete);
  eng::NavMeshPath p;
  EXPECT_TRUE(nav().calculatePath(a, b, p, ~(1 << 3)));
  EXPECT_EQ(p.status, NavMeshPathStatus::Partial);
  EXPECT_LT(p.corners.back().x, -1.5f);
  EXPECT_TRUE(nav().calculatePath(a, b, p, (1 << 0) | (1 << 3)));
  EXPECT_EQ(p.status, NavMeshPathStatus::Complete);
}

TEST_F(NavTest, SamplePositionFindsTheNearestMeshPointWithinReach) {
  ground(20, 20);
  build();
  const auto onTop = nav().samplePosition(Vec3(3, 1.5f, 4), 2);
  ASSERT_TRUE(onTop.has_value());
  EXPECT_NEAR(glm::distance(*onTop, Vec3(3, 0, 4)), 0, 0.05);
  EXPECT_FALSE(nav().samplePosition(Vec3(3, 5, 4), 2).has_value());
  EXPECT_FALSE(nav().samplePosition(Vec3(40, 0, 0), 5).has_value());
  EXPECT_FALSE(nav().samplePosition(Vec3(0, 0, 0), 0).has_value());
}

TEST_F(NavTest, StartAndEndTogetherGiveOneCorner) {
  ground(20, 20);
  build();
  const eng::NavMeshPath p = path(Vec3(2, 0, 2), Vec3(2, 0, 2));
  EXPECT_EQ(p.status, NavMeshPathStatus::Complete);
  EXPECT_LE(p.corners.size(), 2u);
  EXPECT_NEAR(p.length(), 0, 1e-3);
}

}  // namespace
}  // namespace nav_test
