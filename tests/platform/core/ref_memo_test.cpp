#include "platform/core/ref_memo.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace {

class Part : public eng::Component {};

class RefMemoTest : public ::testing::Test {
 protected:
  Part* make(const char* name) { return e.createObject(name)->addComponent<Part>(); }
  eng::Engine e;
  eng::RefMemo<Part> memo;
};

TEST_F(RefMemoTest, ReadsAsTheRefDoesWhenItsTargetGoes) {
  Part* p = make("A");
  eng::Ref<Part> ref(p);
  EXPECT_EQ(memo.get(ref), p);
  e.destroy(&p->object());
  e.step(0.02f);  // destroyed at the end of the frame
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(memo.get(ref), nullptr);
}

TEST_F(RefMemoTest, FollowsARefGivenAnotherTargetWhenNothingElseChanged) {
  Part* a = make("A");
  Part* b = make("B");
  eng::Ref<Part> ref(a);
  EXPECT_EQ(memo.get(ref), a);
  // Assigning a field moves no change count: the handle tells the memo.
  ref = b;
  EXPECT_EQ(memo.get(ref), b);
  ref = nullptr;
  EXPECT_EQ(memo.get(ref), nullptr);
}

TEST_F(RefMemoTest, NeverReachesANewTargetInTheSlotOfOneThatWent) {
  Part* a = make("A");
  eng::Ref<Part> ref(a);
  EXPECT_EQ(memo.get(ref), a);
  e.destroyImmediate(&a->object());
  // The freed slots are taken again at once, under new generations.
  Part* b = make("B");
  EXPECT_EQ(memo.get(ref), nullptr);
  EXPECT_EQ(memo.get(eng::Ref<Part>(b)), b);
}

}  // namespace
