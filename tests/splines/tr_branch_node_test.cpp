// Branch nodes: choosing a branch (by name, at random, without repeats, by an operation) and
// handing the animator over to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "node_test_support.h"
#include "splines/tr_branch_node.h"

namespace TrelvoPro::testing {
namespace {

class BranchNodeTest : public NodeTest {
 protected:
  void SetUp() override {
    NodeTest::SetUp();
    // Straight splines: main road 10 long, branches 20 long, their objects under the node's.
    road = MakeSpline(e, "Road", {{0, 0, 0}, {10, 0, 0}});
    node = e.createObject("Fork", &road->object())->addComponent<TRBranchNode>();
    node->SettVal(0.5f);
    branchA = MakeSpline(e, "A", {{5, 0, 0}, {5, 0, 20}}, false, &node->object());
    branchB = MakeSpline(e, "B", {{5, 0, 0}, {5, 0, -20}}, false, &node->object());
    node->Branches() = {branchA, branchB};
    road->BranchNodes().push_back(node);
    anim = MakeAnimator("Car", road);
  }
  void SetCmd(TRBranchCmdId id, std::string str = "") {
    node->BranchCmd().m_id = static_cast<int>(id);
    node->BranchCmd().m_strValue = std::move(str);
  }
  // Fires the node once with the animator back on the main road; returns where it ended up:
  // 0 or 1 for a branch, 2 for staying on the road.
  int FireOnce() {
    anim->SetSplineObject(&road->object());
    anim->SettVal(0.51f);
    node->StateMap().Set(*anim, TriggerState::kIdle);
    node->OnTriggered(*anim, 0.51f);
    if (anim->Spline() == branchA) return 0;
    if (anim->Spline() == branchB) return 1;
    return 2;
  }

  TRSpline* road = nullptr;
  TRBranchNode* node = nullptr;
  TRSpline* branchA = nullptr;
  TRSpline* branchB = nullptr;
  TRSplineAnimator* anim = nullptr;
};

TEST_F(BranchNodeTest, SplineLengthsAreTheStraightDistances) {
  // The carried parameter below divides by these; make sure the set-up is what it claims.
  EXPECT_NEAR(road->Length(), 10, 1e-3f);
  EXPECT_NEAR(branchA->Length(), 20, 1e-3f);
}

TEST_F(BranchNodeTest, SpecifiedBranchCarriesTheOvershootDividedByBothLengths) {
  SetCmd(TRBranchCmdId::kSpecifyBranch, "B");
  node->Evaluate(*anim, 0.49f, 0.52f);
  EXPECT_EQ(anim->Spline(), branchB);
  // (0.52 - 0.5) / 10 / 20
  EXPECT_NEAR(anim->tVal(), 1e-4f, 2e-7f);
  EXPECT_FALSE(anim->InReverse());
  EXPECT_EQ(node->StateMap().Get(*anim), TriggerState::kActive);
}

TEST_F(BranchNodeTest, BranchTakenInReverseTurnsForwardAndRemembersToTurnBack) {
  node->SetDirection(NodeDirection::kReverse);
  SetCmd(TRBranchCmdId::kSpecifyBranch, "A");
  anim->SetInReverse(true);
  node->Evaluate(*anim, 0.51f, 0.48f);
  EXPECT_EQ(anim->Spline(), branchA);
  EXPECT_NEAR(anim->tVal(), 1e-4f, 2e-7f);  // (0.5 - 0.48) / 10 / 20
  EXPECT_FALSE(anim->InReverse());
  EXPECT_TRUE(anim->RestoreReverseOnJunction());
}

TEST_F(BranchNodeTest, UnknownNameOrDoNotBranchKeepsTheAnimator) {
  SetCmd(TRBranchCmdId::kSpecifyBranch, "Nowhere");
  EXPECT_EQ(FireOnce(), 2);
  SetCmd(TRBranchCmdId::kDoNotBranch, "A");
  EXPECT_EQ(FireOnce(), 2);
  EXPECT_FLOAT_EQ(anim->tVal(), 0.51f);
}

TEST_F(BranchNodeTest, ExecuteFunctionBranchesOntoTheNameTheReceiverAnswers) {
  SetCmd(TRBranchCmdId::kExecuteFunction, "ChooseBranch");
  Recorder& rec = RecorderOf(anim);
  rec.answer = "B";
  EXPECT_EQ(FireOnce(), 1);
  rec.answer = "";
  node->BranchCmd().m_returnString = "A";  // a stale answer must not be reused
  EXPECT_EQ(FireOnce(), 2);
}

TEST_F(BranchNodeTest, InactiveNodeDoesNothing) {
  SetCmd(TRBranchCmdId::kSpecifyBranch, "A");
  node->object().setActive(false);
  EXPECT_EQ(FireOnce(), 2);
  EXPECT_EQ(node->StateMap().Get(*anim), TriggerState::kIdle);
}

TEST_F(BranchNodeTest, RandomBranchStaysOnTheRoadAboutOneTimeInThree) {
  SetCmd(TRBranchCmdId::kRandom);
  const int n = 3000;
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i) ++counts[FireOnce()];
  // Each outcome has p = 1/3; sd of the share = sqrt(p(1-p)/n) = 0.0086; bounds are 4 sd.
  for (int k = 0; k < 3; ++k) {
    const double share = static_cast<double>(counts[k]) / n;
    EXPECT_GT(share, 1.0 / 3 - 0.035) << "outcome " << k;
    EXPECT_LT(share, 1.0 / 3 + 0.035) << "outcome " << k;
  }
}

TEST_F(BranchNodeTest, RandomNoRepeatYieldsEachOutcomeOncePerCycleNeverTwiceInARow) {
  SetCmd(TRBranchCmdId::kRandomNoRepeat);
  e.step(0.02f);  // first update: the node makes its sequence over 0 .. branches
  ASSERT_NE(node->RandomSequence(), nullptr);
  EXPECT_EQ(node->RandomSequence()->Count(), 3);
  int previous = -1;
  for (int cycle = 0; cycle < 100; ++cycle) {
    std::vector<int> seen(3, 0);
    for (int k = 0; k < 3; ++k) {
      const int outcome = FireOnce();
      EXPECT_NE(outcome, previous) << "cycle " << cycle;
      previous = outcome;
      ++seen[static_cast<size_t>(outcome)];
    }
    EXPECT_EQ(seen, std::vector<int>({1, 1, 1})) << "cycle " << cycle;
  }
}

TEST_F(BranchNodeTest, NodeWithoutBranchesNeverMovesTheAnimator) {
  node->Branches().clear();
  SetCmd(TRBranchCmdId::kRandomNoRepeat);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(FireOnce(), 2);
  SetCmd(TRBranchCmdId::kRandom);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(FireOnce(), 2);
}

}  // namespace
}  // namespace TrelvoPro::testing
