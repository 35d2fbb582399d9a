// ArrowTarget: keeps facing its target, and stays as it is without one.
#include "quests/arrow_target.h"

#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "quest_fixture.h"

namespace {

using eng::Vec3;
using quest_testing::QuestTest;

TEST_F(QuestTest, TheArrowTurnsToItsTargetEveryFrame) {
  eng::SceneObject* o = e.createObject("Arrow");
  auto* arrow = o->addComponent<ArrowTarget>();
  frames(1);
  // With no target assigned yet, the frame that has just run must leave the rotation at identity.
  EXPECT_LT(eng::angleBetween(o->transform().rotation(), eng::identityQuat()), 0.01f);
  eng::SceneObject* goal = at("Goal", Vec3(10, 0, 0));
  arrow->target = goal;
  frames(1);
  EXPECT_NEAR(o->transform().forward().x, 1, 1e-4f);
  // Only the goal moves and target is not assigned again, so the arrow must read the goal's
  // position afresh each frame.
  goal->transform().setPosition(Vec3(0, 0, -10));
  frames(1);
  EXPECT_NEAR(o->transform().forward().z, -1, 1e-4f);
}

}  // namespace
