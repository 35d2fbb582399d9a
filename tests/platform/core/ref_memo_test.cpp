#include "platform/core/ref_memo.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace {

class MemoTarget : public eng::Component {};

class RefMemoTest : public ::testing::Test {
 protected:
  MemoTarget* make(const char* name) { return e.createObject(name)->addComponent<MemoTarget>(); }
  eng::Engine e;
  eng::RefMemo<MemoTarget> memo;
};

TEST_F(RefMemoTest, ReadsAsTheRefDoesWhenItsTargetGoes) {
  MemoTarget* p = make("A");
  eng::Ref<MemoTarget> ref(p);
  EXPECT_EQ(memo.get(ref), p);
  e.destroy(&p->object());
  e.step(0.02f);  // destroyed at the end of the frame
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(memo.get(ref), nullptr);
}

TEST_F(RefMemoTest, FollowsARefGivenAnotherTargetWhenNothingElseChanged) {
  MemoTarget* a = make("A");
  MemoTarget* b = make("B");
  eng::Ref<MemoTarget> ref(a);
  EXPECT_EQ(memo.get(ref), a);
  // Assigning a field moves no change count: the handle tells the memo.
  ref = b;
  EXPECT_EQ(memo.get(ref), b);
  ref = nullptr;
  EXPECT_EQ(memo.get(ref), nullptr);
}

TEST_F(RefMemoTest, NeverReachesANewTargetInTheSlotOfOneThatWent) {
  MemoTarget* a = make("A");
  eng::Ref<MemoTarget> ref(a);
  EXPECT_EQ(memo.get(ref), a);
  e.destroyImmediate(&a->object());
  // The freed slots are taken again at once, under new generations.
  MemoTarget* b = make("B");
  EXPECT_EQ(memo.get(ref), nullptr);
  EXPECT_EQ(memo.get(eng::Ref<MemoTarget>(b)), b);
}

}  // namespace
