// A prepared animation: its steps one after the other, its end bindings, and the operations a
// scene binds (Play, Restart, Rewind, Stop, Complete), from data as a scene writes it.
#include "platform/tween/tween_animation.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/platform_types.h"
#include "platform/ui/button.h"

namespace {

using eng::TweenProperty;
using eng::Vec3;

class Prepared : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerPlatformTypes();
    door = e.createObject("Door");
    door->setActive(false);
    anim = door->addComponent<eng::TweenAnimation>();
    anim->autoPlay = false;
    // Swing open, then slide a metre along, then pulse twice.
    anim->steps = {step(TweenProperty::LocalEulerAngles, Vec3(0, 80, 0), 0.5f),
                   step(TweenProperty::LocalPosition, Vec3(1, 0, 0), 0.5f, true),
                   step(TweenProperty::LocalScale, Vec3(1.5f), 0.25f)};
    anim->steps[2].loops = 2;
    anim->steps[2].loopType = eng::LoopType::Yoyo;
    // What the end calls, as a scene binds it: a button's counter stands for any operation.
    ended = e.createObject("Ended")->addComponent<eng::Button>();
    eng::OpBinding b;
    b.target = &ended->object();
    b.op = eng::Name("Click");
    anim->onComplete.push_back(b);
    door->setActive(true);
  }
  static eng::TweenStep step(TweenProperty p, const Vec3& to, float seconds,
                             bool relative = false) {
    eng::TweenStep s;
    s.property = p;
    s.endValue = to;
    s.duration = seconds;
    s.ease = eng::Ease::Linear;
    s.relative = relative;
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(0.25f);
  }
  Vec3 angles() const { return door->transform().localEulerAngles(); }
  Vec3 place() const { return door->transform().localPosition(); }
  Vec3 size() const { return door->transform().localScale(); }

  eng::Engine e;
  eng::SceneObject* door = nullptr;
  eng::TweenAnimation* anim = nullptr;
  eng::Button* ended = nullptr;
};

TEST_F(Prepared, StepsRunOneAfterTheOtherThenTheEndIsCalledOnce) {
  anim->Play();
  frames(1);
  EXPECT_NEAR(angles().y, 40, 1e-3f);
  EXPECT_EQ(anim->step(), 0);
  frames(2);
  EXPECT_NEAR(angles().y, 80, 1e-3f);
  EXPECT_EQ(anim->step(), 1);
  EXPECT_FLOAT_EQ(place().x, 0.5f);  // the slide began where the swing left it
  frames(2);  // the slide lands, and a frame later the pulse is at its height
  EXPECT_EQ(anim->step(), 2);
  EXPECT_FLOAT_EQ(place().x, 1);
  EXPECT_FLOAT_EQ(size().x, 1.5f);
  frames(1);
  EXPECT_FLOAT_EQ(size().x, 1);  // back again: the pulse is over
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(anim->completions(), 1);
  EXPECT_EQ(ended->clickCount(), 1);
  frames(4);
  EXPECT_EQ(ended->clickCount(), 1);
}

TEST_F(Prepared, PlayWhilePlayingChangesNothing) {
  anim->Play();
  frames(1);
  anim->Play();
  frames(1);
  EXPECT_NEAR(angles().y, 80, 1e-3f);
}

TEST_F(Prepared, RewindPutsTheTargetBackAndRestartPlaysFromThere) {
  anim->Play();
  frames(4);
  anim->Rewind();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NEAR(angles().y, 0, 1e-3f);
  EXPECT_EQ(place(), Vec3(0));
  anim->Restart();
  frames(1);
  EXPECT_NEAR(angles().y, 40, 1e-3f);
}

TEST_F(Prepared, StopLeavesTheTargetWhereItIsAndCallsNothing) {
  anim->Play();
  frames(1);
  anim->Stop();
  frames(8);
  EXPECT_NEAR(angles().y, 40, 1e-3f);
  EXPECT_EQ(ended->clickCount(), 0);
}

TEST_F(Prepared, CompleteLandsEveryStepAndCallsTheEnd) {
  anim->Play();
  frames(1);
  anim->Complete();
  EXPECT_NEAR(angles().y, 80, 1e-3f);
  EXPECT_FLOAT_EQ(place().x, 1);
  EXPECT_FLOAT_EQ(size().x, 1);
  EXPECT_EQ(ended->clickCount(), 1);
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(Prepared, AutoPlayRestartsWhenShownAndHidingStopsIt) {
  anim->autoPlay = true;
  door->setActive(false);
  door->setActive(true);
  frames(1);
  EXPECT_NEAR(angles().y, 40, 1e-3f);
  door->setActive(false);
  frames(4);
  EXPECT_NEAR(angles().y, 40, 1e-3f);
  door->setActive(true);  // from the start again
  EXPECT_NEAR(angles().y, 0, 1e-3f);
  frames(1);
  EXPECT_NEAR(angles().y, 40, 1e-3f);
}

TEST_F(Prepared, AnotherTargetAndGameTimeOrRealTime) {
  eng::SceneObject* other = e.createObject("Other");
  anim->target = other;
  anim->Play();
  e.time().setTimeScale(0);
  frames(2);
  EXPECT_NEAR(other->transform().localEulerAngles().y, 0, 1e-3f);
  anim->Stop();
  anim->ignoreTimeScale = true;
  anim->Play();
  frames(1);
  EXPECT_NEAR(other->transform().localEulerAngles().y, 40, 1e-3f);
  EXPECT_NEAR(angles().y, 0, 1e-3f);
}

}  // namespace
