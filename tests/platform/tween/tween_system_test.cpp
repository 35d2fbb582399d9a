// Tweens as game code makes them: the way from where the object is to the end value, the delay,
// the loops, game and real time, the end (once), kills, and the UI properties.
#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/platform_types.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

namespace {

using eng::LoopType;
using eng::TweenProperty;
using eng::Vec3;

class Tweens : public ::testing::Test {
 protected:
  void SetUp() override { eng::registerPlatformTypes(); }
  // Frames of a quarter second: binary fractions land exactly on the tweens' ends.
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(0.25f);
  }
  eng::SceneObject* box(const Vec3& at = Vec3(0)) {
    eng::SceneObject* o = e.createObject("Box");
    o->transform().setLocalPosition(at);
    return o;
  }
  Vec3 where(const eng::SceneObject* o) const { return o->transform().localPosition(); }

  eng::Engine e;
  eng::TweenSystem& tweens = e.system<eng::TweenSystem>();
};

TEST_F(Tweens, AMoveGoesFromWhereTheObjectIsToTheEndInItsDuration) {
  eng::SceneObject* o = box(Vec3(2, 0, 0));
  const eng::TweenId id = tweens.localMove(*o, Vec3(6, 0, 4), 1);
  frames(2);
  EXPECT_EQ(where(o), Vec3(4, 0, 2));
  EXPECT_TRUE(tweens.isRunning(id));
  frames(2);
  EXPECT_EQ(where(o), Vec3(6, 0, 4));
  EXPECT_FALSE(tweens.isRunning(id));
  EXPECT_EQ(tweens.running(), 0);
  frames(1);
  EXPECT_EQ(where(o), Vec3(6, 0, 4));  // ended: left where it landed
}

TEST_F(Tweens, TheStartIsWhereTheObjectIsWhenTheDelayIsOver) {
  eng::SceneObject* o = box();
  tweens.localMove(*o, Vec3(10, 0, 0), 1).delay(0.5f);
  frames(1);
  o->transform().setLocalPosition(Vec3(6, 0, 0));  // moved meanwhile
  frames(1);
  EXPECT_EQ(where(o), Vec3(6, 0, 0));  // the delay is just over: at its start
  frames(2);
  EXPECT_EQ(where(o), Vec3(8, 0, 0));
}

TEST_F(Tweens, RelativeAddsTheEndAndFromRunsBackToTheStart) {
  eng::SceneObject* a = box(Vec3(1, 1, 1));
  eng::SceneObject* b = box(Vec3(1, 1, 1));
  tweens.localMove(*a, Vec3(0, 2, 0), 1).relative();
  tweens.localMove(*b, Vec3(5, 1, 1), 1).from();
  frames(1);
  EXPECT_EQ(where(b), Vec3(4, 1, 1));  // a quarter of the way back from the end
  frames(3);
  EXPECT_EQ(where(a), Vec3(1, 3, 1));
  EXPECT_EQ(where(b), Vec3(1, 1, 1));
}

struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  float middleOfSecondPass;  // x at 1.5 s
  float atTheEnd;            // x at 2 s and after
  bool running;              // still running after 2 s
};

class Loops : public Tweens, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, PassesOverTheWay) {
  const LoopCase& c = GetParam();
  eng::SceneObject* o = box();
  tweens.localMove(*o, Vec3(4, 0, 0), 1).loops(c.loops, c.type);
  frames(6);
  EXPECT_FLOAT_EQ(where(o).x, c.middleOfSecondPass);
  frames(2);
  EXPECT_FLOAT_EQ(where(o).x, c.atTheEnd);
  EXPECT_EQ(tweens.running(), c.running ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tweens, Loops,
    ::testing::Values(LoopCase{"RestartTwice", LoopType::Restart, 2, 2, 4, false},
                      LoopCase{"YoyoThereAndBack", LoopType::Yoyo, 2, 2, 0, false},
                      LoopCase{"IncrementalGoesOn", LoopType::Incremental, 2, 6, 8, false},
                      // For ever: at 2 s the third pass begins, back at the start.
                      LoopCase{"RestartForEver", LoopType::Restart, -1, 2, 0, true},
                      LoopCase{"YoyoForEver", LoopType::Yoyo, -1, 2, 0, true},
                      // No loops count as one pass.
                      LoopCase{"ZeroIsOnce", LoopType::Restart, 0, 4, 4, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Tweens, GameTimeHoldsWhilePausedRealTimeRunsOn) {
  eng::SceneObject* game = box();
  eng::SceneObject* real = box();
  tweens.localMove(*game, Vec3(4, 0, 0), 1);
  tweens.localMove(*real, Vec3(4, 0, 0), 1).realTime();
  e.time().setTimeScale(0);
  frames(2);
  EXPECT_EQ(where(game).x, 0);
  EXPECT_EQ(where(real).x, 2);
}

TEST_F(Tweens, TheEndRunsOnceAndAKillEndsWithoutIt) {
  eng::SceneObject* o = box();
  int done = 0, killedDone = 0;
  tweens.localMove(*o, Vec3(1, 0, 0), 0.5f).onComplete([&] { ++done; });
  const eng::TweenId killed = tweens.scale(*o, Vec3(3), 1).onComplete([&] { ++killedDone; });
  frames(1);
  tweens.kill(killed);
  frames(4);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(killedDone, 0);
  EXPECT_EQ(o->transform().localScale(), Vec3(1.5f));  // left where the kill found it
}

TEST_F(Tweens, AKillThatCompletesLandsOnTheEndAndRunsTheEnd) {
  eng::SceneObject* o = box();
  int done = 0;
  const eng::TweenId id =
      tweens.localMove(*o, Vec3(4, 0, 0), 1).loops(3, LoopType::Yoyo).onComplete([&] { ++done; });
  const eng::TweenId forever = tweens.scale(*o, Vec3(2), 1).loops(-1, LoopType::Yoyo);
  frames(1);
  tweens.kill(id, true);
  tweens.kill(forever, true);
  EXPECT_EQ(where(o).x, 4);                         // three passes of a yoyo end at the far end
  EXPECT_EQ(o->transform().localScale(), Vec3(2));  // for ever: the end of one pass
  EXPECT_EQ(done, 1);
  tweens.kill(id, true);  // gone: ignored
  EXPECT_EQ(done, 1);
}

TEST_F(Tweens, ATweenOfADestroyedObjectEndsWithoutItsEnd) {
  eng::SceneObject* o = box();
  int done = 0;
  tweens.localMove(*o, Vec3(1, 0, 0), 1).onComplete([&] { ++done; });
  e.destroy(o);
  frames(8);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens.running(), 0);
}

TEST_F(Tweens, ATweenMadeAtTheEndOfAnotherWaitsForTheNextFrame) {
  eng::SceneObject* o = box();
  tweens.localMove(*o, Vec3(1, 0, 0), 0.25f).onComplete([&] {
    tweens.localMove(*o, Vec3(1, 0, 1), 0.5f);
  });
  frames(1);
  EXPECT_EQ(where(o), Vec3(1, 0, 0));
  frames(1);
  EXPECT_EQ(where(o), Vec3(1, 0, 0.5f));
}

TEST_F(Tweens, KillAllEndsEveryTweenOfOneObject) {
  eng::SceneObject* a = box();
  eng::SceneObject* b = box();
  tweens.localMove(*a, Vec3(1, 0, 0), 1);
  tweens.scale(*a, Vec3(2), 1);
  tweens.localMove(*b, Vec3(1, 0, 0), 1);
  EXPECT_EQ(tweens.killAll(*a), 2);
  EXPECT_EQ(tweens.running(), 1);
}

TEST_F(Tweens, TheUiPropertiesMoveTheirComponents) {
  eng::SceneObject* o = box();
  auto* image = o->addComponent<eng::Image>();
  auto* text = o->addComponent<eng::Text>();
  auto* rect = o->addComponent<eng::RectLayout>();
  image->setFillAmount(0);
  tweens.fade(*o, 0, 1);
  tweens.anchorMove(*o, eng::Vec2(100, -40), 1);
  tweens.to(*o, TweenProperty::SizeDelta, eng::Vec4(300, 100, 0, 0), 1);
  tweens.to(*o, TweenProperty::ImageFill, eng::Vec4(1, 0, 0, 0), 1);
  frames(2);
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  EXPECT_FLOAT_EQ(text->color.a, 0.5f);
  EXPECT_EQ(rect->anchoredPosition, eng::Vec2(50, -20));
  EXPECT_EQ(rect->sizeDelta, eng::Vec2(200, 100));
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  // A UI property of an object without that component moves nothing and still ends.
  eng::SceneObject* bare = box();
  tweens.fade(*bare, 0, 0.25f);
  frames(3);
  EXPECT_EQ(tweens.running(), 0);
}

TEST_F(Tweens, RotationAndWorldPosition) {
  eng::SceneObject* parent = box(Vec3(10, 0, 0));
  eng::SceneObject* child = e.createObject("Child", parent);
  // Stepped in the order made: the parent turns, then the child is put at its world place.
  tweens.rotate(*parent, Vec3(0, 90, 0), 1);
  tweens.move(*child, Vec3(14, 0, 0), 1);
  frames(4);
  EXPECT_NEAR(parent->transform().localEulerAngles().y, 90, 1e-3f);
  const Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 14, 1e-4f);
  EXPECT_NEAR(p.z, 0, 1e-4f);
}

TEST_F(Tweens, ANoDurationTweenLandsAtTheFirstStep) {
  eng::SceneObject* o = box();
  int done = 0;
  tweens.localMove(*o, Vec3(3, 0, 0), 0).onComplete([&] { ++done; });
  frames(1);
  EXPECT_EQ(where(o).x, 3);
  EXPECT_EQ(done, 1);
}

}  // namespace
