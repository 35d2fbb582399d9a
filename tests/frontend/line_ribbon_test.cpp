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

namespace {

// A flat line lies on the ground whatever the eye: seen low from behind, near the camera, a
// ribbon turned to the eye stands up and twists; a route must not.
TEST(LineRibbon, AFlatLineLiesLevelWhereverTheEyeIs) {
  const struct {
    const char* what;
    eng::Vec3 eye;
  } eyes[] = {{"low behind", {0, 1.5f, -3}}, {"overhead", {5, 40, 5}}, {"beside", {10, 0.2f, 4}}};
  for (const auto& c : eyes) {
    fe::LineStrip l = strip({{0, 0.1f, 0}, {0, 0.1f, 6}, {4, 0.1f, 10}});
    l.flat = true;
    std::vector<fe::ColorVertex> v;
    fe::appendRibbon(l, c.eye, v);
    ASSERT_EQ(v.size(), 12u) << c.what;
    for (const fe::ColorVertex& p : v) EXPECT_NEAR(p.position.y, 0.1f, 1e-5) << c.what;
    EXPECT_NEAR(std::abs(v[0].position.x - v[1].position.x), 1, 1e-5)
        << c.what << ": the start's width across the way it goes";
  }
}

}  // namespace
