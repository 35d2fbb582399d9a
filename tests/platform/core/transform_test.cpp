#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace {

// Scene data may nest objects far deeper than the levels a world pose keeps at hand: every
// level still counts, and setting the pose of the deepest object puts it where it was asked.
TEST(Transforms, WorldPoseCountsEveryLevelOfADeepTree) {
  eng::Engine e;
  eng::SceneObject* o = nullptr;
  for (int level = 1; level <= 200; ++level) {
    o = e.createObject("L" + std::to_string(level), o);
    o->transform().setLocalPosition({0, 1, 0});
    o->transform().setLocalRotation(eng::eulerToQuat({0, 1, 0}));
  }
  EXPECT_NEAR(o->transform().position().y, 200, 1e-3);
  EXPECT_NEAR(o->transform().eulerAngles().y, 200, 1e-2);
  o->transform().setPosition({5, 7, 9});
  const eng::Vec3 p = o->transform().position();
  EXPECT_NEAR(p.x, 5, 1e-3);
  EXPECT_NEAR(p.y, 7, 1e-3);
  EXPECT_NEAR(p.z, 9, 1e-3);
}

}  // namespace
