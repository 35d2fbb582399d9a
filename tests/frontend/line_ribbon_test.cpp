#include "frontend/line_ribbon.h"

#include <gtest/gtest.h>

namespace {

fe::LineStrip strip(std::vector<eng::Vec3> pts) {
  fe::LineStrip l;
  l.points = std::move(pts);
  l.startWidth = 1;
  l.endWidth = 3;
  l.startColor = {1, 0, 0, 1};
  l.endColor = {0, 0, 1, 1};
  return l;
}

TEST(LineRibbon, WidthAndColourGoFromStartToEndAlongTheLength) {
  std::vector<fe::ColorVertex> v;
  // Along +X, seen from above: the ribbon lies flat in X-Z.
  fe::appendRibbon(strip({{0, 0, 0}, {10, 0, 0}, {30, 0, 0}}), {15, 50, 0}, v);
  ASSERT_EQ(v.size(), 12u);  // two segments of two triangles
  float minZ = 1e9f, maxZ = -1e9f;
  for (int i : {0, 1}) {  // the start's two edges
    EXPECT_NEAR(std::abs(v[i].position.z), 0.5f, 1e-5);
    EXPECT_EQ(v[i].color, glm::vec4(1, 0, 0, 1));
  }
  for (const fe::ColorVertex& c : v) {
    EXPECT_NEAR(c.position.y, 0, 1e-5) << "flat towards a camera overhead";
    if (c.position.x == 30) {
      minZ = std::min(minZ, c.position.z);
      maxZ = std::max(maxZ, c.position.z);
      EXPECT_EQ(c.color, glm::vec4(0, 0, 1, 1));
    }
    if (c.position.x == 10) {
      EXPECT_NEAR(std::abs(c.position.z), 0.5f + 1.0f / 3, 1e-5);
    }
  }
  EXPECT_NEAR(maxZ - minZ, 3, 1e-5);
}

TEST(LineRibbon, RepeatedPointsAreSkippedAndALineNeedsTwo) {
  std::vector<fe::ColorVertex> v;
  fe::appendRibbon(strip({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}), {0, 5, 0}, v);
  EXPECT_TRUE(v.empty());
  fe::appendRibbon(strip({{0, 0, 0}, {0, 0, 0}, {0, 0, 4}}), {0, 5, 0}, v);
  EXPECT_EQ(v.size(), 6u);
  // Looking straight along the line still gives a ribbon of the right width.
  v.clear();
  fe::appendRibbon(strip({{0, 0, 0}, {0, 0, 4}}), {0, 0, -10}, v);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_NEAR(glm::distance(v[0].position, v[1].position), 1, 1e-5);
}

}  // namespace
