// QuestCompleteToast: opaque white each time it is shown, a second held, two seconds of fade by
// game time, then hidden; paused, it holds.
#include "quests/quest_complete_toast.h"

#include <gtest/gtest.h>

#include "quest_fixture.h"

namespace {

using quest_testing::QuestTest;

TEST_F(QuestTest, TheToastHoldsFadesOverTwoSecondsAndHides) {
  eng::SceneObject* o = inactive("Toast");
  auto* toast = o->addComponent<QuestCompleteToast>();
  toast->toastImage = o->addComponent<eng::Image>();
  toast->toastImage->color = eng::Color{1, 0, 0, 0.2f};
  o->setActive(true);
  EXPECT_EQ(toast->toastImage->color, (eng::Color{1, 1, 1, 1}));
  seconds(1);
  EXPECT_FLOAT_EQ(toast->toastImage->color.a, 1);
  seconds(1);
  EXPECT_NEAR(toast->toastImage->color.a, 0.5f, 0.02f);
  e.time().setTimeScale(0);
  seconds(3);
  EXPECT_TRUE(shown(o));
  e.time().setTimeScale(1);
  seconds(1.04);
  EXPECT_FALSE(shown(o));
  EXPECT_FLOAT_EQ(toast->toastImage->color.a, 0);
  o->setActive(true);  // shown again: from the start
  EXPECT_FLOAT_EQ(toast->toastImage->color.a, 1);
}

}  // namespace
