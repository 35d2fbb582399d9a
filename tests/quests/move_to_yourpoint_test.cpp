// MoveToYourpoint: a fixed 0.06 m a frame toward the next way point, on to the next at each
// "passangerWaypoint" trigger, hidden at the fifth; nothing while walkPlz is off.
#include "quests/move_to_yourpoint.h"

#include <gtest/gtest.h>

#include "quest_fixture.h"

namespace {

using eng::Vec3;
using quest_testing::QuestTest;

TEST_F(QuestTest, APassengerStepsToEachWayPointAndHidesAtTheFifth) {
  eng::SceneObject* p = inactive("Passenger");
  auto* body = p->addComponent<eng::Rigidbody>();
  body->setIsKinematic(true);
  body->setUseGravity(false);
  p->addComponent<eng::CapsuleCollider>();
  auto* walk = p->addComponent<MoveToYourpoint>();
  for (int i = 0; i < 5; ++i) {
    eng::SceneObject* w =
        at("Way" + std::to_string(i), Vec3(0, 0, 3.0f * static_cast<float>(i + 1)));
    w->setTag("passangerWaypoint");
    auto* box = w->addComponent<eng::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize(Vec3(1, 2, 0.5f));
    walk->MoToThisPoints.push_back(w);
  }
  p->setActive(true);
  EXPECT_EQ(MoveToYourpoint::instance.get(), walk);
  frames(10);
  EXPECT_EQ(p->transform().position(), Vec3(0));  // not asked to walk
  walk->walkPlz = true;
  frames(10);
  EXPECT_NEAR(p->transform().position().z, 0.6f, 1e-4f);
  for (int f = 0; f < 1000 && shown(p); ++f) frames(1);
  EXPECT_FALSE(shown(p));
  EXPECT_EQ(walk->i, 5);
  // Hidden on touching the fifth point's trigger, a capsule radius and a half-depth short of it.
  EXPECT_NEAR(p->transform().position().z, 15 - 0.25f - 0.5f, 0.1f);
}

}  // namespace
