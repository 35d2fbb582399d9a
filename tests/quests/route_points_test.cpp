// The route's points: the source raised, the inner corners, the target; all white, one width and
// roundness; and the drawn line that bends at each inner point.
#include "quests/route_points.h"

#include <gtest/gtest.h>

namespace {

using eng::Vec3;

TEST(RoutePoints, APathWithCornersABCDDrawsThePlayerRaisedThenBThenCThenTheTarget) {
  const Vec3 player{0, 0, 0}, target{9, 0, 9};
  const std::vector<Vec3> corners = {{0.2f, 0, 0}, {3, 0, 0}, {3, 0, 6}, {8.8f, 0, 9}};
  const std::vector<RoutePoint> p = routePoints(player, 0.1f, corners, target, 2, 2);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].position, Vec3(0, 0.1f, 0));
  EXPECT_EQ(p[1].position, corners[1]);
  EXPECT_EQ(p[2].position, corners[2]);
  EXPECT_EQ(p[3].position, target);
  for (const RoutePoint& r : p) {
    EXPECT_EQ(r.color, (eng::Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(r.width, 2);
    EXPECT_EQ(r.roundness, 2);
  }
}

TEST(RoutePoints, AStraightPathIsTheTwoEndsAlone) {
  for (const std::vector<Vec3>& corners : {std::vector<Vec3>{}, std::vector<Vec3>{{1, 0, 0}},
                                           std::vector<Vec3>{{1, 0, 0}, {5, 0, 0}}}) {
    const auto p = routePoints({0, 1, 0}, 0.5f, corners, {5, 0, 0}, 1, 0);
    ASSERT_EQ(p.size(), 2u) << corners.size();
    EXPECT_EQ(p[0].position, Vec3(0, 1.5f, 0));
    EXPECT_EQ(p[1].position, Vec3(5, 0, 0));
  }
}

TEST(RoutePoints, TheDrawnLineBendsAtInnerPointsAndKeepsItsEnds) {
  const auto p = routePoints({0, 0, 0}, 0, {{0, 0, 0}, {6, 0, 0}, {6, 0, 6}}, {6, 0, 6}, 2, 2);
  const std::vector<Vec3> line = roundedLine(p);
  ASSERT_EQ(line.size(), 5u);  // start, three on the bend, end
  EXPECT_EQ(line.front(), Vec3(0, 0, 0));
  EXPECT_EQ(line.back(), Vec3(6, 0, 6));
  EXPECT_EQ(line[1], Vec3(4, 0, 0));  // a third back along the way in
  EXPECT_EQ(line[3], Vec3(6, 0, 2));  // a third along the way out
  EXPECT_LT(line[2].x, 6);            // inside the corner
  EXPECT_GT(line[2].z, 0);
  auto sharp = p;
  sharp[1].roundness = 0;
  EXPECT_EQ(roundedLine(sharp), (std::vector<Vec3>{{0, 0, 0}, {6, 0, 0}, {6, 0, 6}}));
}

// The route is rebuilt into the last one's room: whatever was there before, a longer route or a
// shorter one, the result is the route built afresh.
TEST(RoutePoints, ARouteBuiltIntoTheLastOnesRoomIsTheFreshRoute) {
  const std::vector<Vec3> longCorners = {{0, 0, 0}, {3, 0, 0}, {3, 0, 6}, {9, 0, 6}, {9, 0, 9}};
  const std::vector<Vec3> shortCorners = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
  std::vector<RoutePoint> points;
  std::vector<Vec3> line;
  for (const auto* corners : {&longCorners, &shortCorners, &longCorners}) {
    routePoints({0, 0, 0}, 0.2f, *corners, {9, 0, 9}, 3, 2, points);
    const std::vector<RoutePoint> fresh = routePoints({0, 0, 0}, 0.2f, *corners, {9, 0, 9}, 3, 2);
    ASSERT_EQ(points.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(points[i].position, fresh[i].position);
    roundedLine(points, line);
    EXPECT_EQ(line, roundedLine(fresh)) << corners->size() << " corners";
  }
}

}  // namespace
