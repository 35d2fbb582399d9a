// Trigger nodes: crossing detection (direction, state reset, the looped wrap) and firing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "node_test_support.h"
#include "platform/physics/box_collider.h"
#include "splines/tr_trigger_node.h"

namespace TrelvoPro::testing {
namespace {

// A command that tells the animator's own object "Hit".
TRCmd HitCmd(float delay = 0) {
  // No receivers are added, so the default SendToSelf carries the message to the triggering
  // animator, whose Recorder counts it.
  TRCmd c(static_cast<int>(TRCmdId::ExecuteFunction), 0, "Hit", nullptr, delay);
  return c;
}

// Builds trigger nodes that each hold one "Hit" command, so the hits on an animator's Recorder
// equal the number of firings that reached it.
class TriggerNodeTest : public NodeTest {
 protected:
  TRTriggerNode* AddTrigger(TRSpline* s, float t, NodeDirection dir) {
    auto* n = e.createObject("Trigger", &s->object())->addComponent<TRTriggerNode>();
    n->SettVal(t);
    n->SetDirection(dir);
    n->Commands().push_back(HitCmd());
    // The node is entered in the spline's own list besides being parented under it. Tests that
    // call Evaluate go straight to the node, while those that run the animator or clear through it
    // rely on the spline's nodes being reachable.
    s->TriggerNodes().push_back(n);
    return n;
  }
};

// One step of the animator along the curve. The hits are a running total, so a move that must not
// fire repeats the number before it.
struct Move {
  float from, to;
  bool reverse;
  int hitsAfter;  // total "Hit" messages after this move
};

// The moves of one case run in order on one node, whose state for the animator carries over from
// each move to the next.
struct CrossingCase {
  const char* name;
  NodeDirection dir;
  std::vector<Move> moves;
};

TEST_F(TriggerNodeTest, CrossingFiresOncePerPassInItsDirection) {
  // In the third case 0.49 to 0.5 fires, and the next two moves still touch the node while it is
  // active, so the total stays 1. The move from 0.52 to 0.54 misses it and makes it idle again, so
  // the way back from 0.54 to 0.49 fires and gives 2.
  const CrossingCase cases[] = {
      {"forward node: fires, resets on the next move, ignores reverse",
       NodeDirection::kForward,
       {{0.49f, 0.51f, false, 1},
        {0.51f, 0.53f, false, 1},
        {0.53f, 0.49f, true, 1},
        {0.49f, 0.51f, false, 2}}},
      {"without a move in between the node does not fire again",
       NodeDirection::kForward,
       {{0.49f, 0.51f, false, 1}, {0.49f, 0.51f, false, 1}}},
      {"stopping exactly on the node keeps it active until moving past",
       NodeDirection::kBoth,
       {{0.49f, 0.5f, false, 1},
        {0.5f, 0.5f, false, 1},
        {0.5f, 0.52f, false, 1},
        {0.52f, 0.54f, false, 1},
        {0.54f, 0.49f, true, 2}}},
      {"reverse node fires only moving toward 0",
       NodeDirection::kReverse,
       {{0.49f, 0.51f, false, 0},
        {0.51f, 0.49f, true, 1},
        {0.49f, 0.47f, true, 1},
        {0.47f, 0.51f, false, 1}}},
      {"both directions",
       NodeDirection::kBoth,
       {{0.45f, 0.55f, false, 1}, {0.55f, 0.6f, false, 1}, {0.6f, 0.4f, true, 2}}},
      {"touching the node from either side counts",
       NodeDirection::kBoth,
       {{0.5f, 0.6f, false, 1}, {0.6f, 0.7f, false, 1}, {0.7f, 0.5f, true, 2}}},
  };
  for (const CrossingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new spline, node and animator for each case keep trigger states and hit counts from
    // leaking into the next one.
    TRSpline* s = MakeSpline(e, "Road", {{0, 0, 0}, {10, 0, 0}});
    TRTriggerNode* node = AddTrigger(s, 0.5f, c.dir);
    TRSplineAnimator* anim = MakeAnimator("Car", s);
    for (size_t i = 0; i < c.moves.size(); ++i) {
      const Move& m = c.moves[i];
      // The flag is set before Evaluate and agrees with the sign of the move in each case.
      anim->SetInReverse(m.reverse);
      node->Evaluate(*anim, m.from, m.to);
      EXPECT_EQ(RecorderOf(anim).hits, m.hitsAfter) << "after move " << i;
    }
  }
}

TEST_F(TriggerNodeTest, StateGoesBackToIdleAfterAMoveThatDoesNotCross) {
  TRSpline* s = MakeSpline(e, "Road", {{0, 0, 0}, {10, 0, 0}});
  TRTriggerNode* node = AddTrigger(s, 0.5f, NodeDirection::kForward);
  TRSplineAnimator* anim = MakeAnimator("Car", s);
  node->Evaluate(*anim, 0.49f, 0.51f);
  // The state is kept per animator, and a crossing leaves it active. The next move that misses the
  // node makes it idle, which is what arms it again.
  EXPECT_EQ(node->StateMap().Get(*anim), TriggerState::kActive);
  node->Evaluate(*anim, 0.51f, 0.53f);
  EXPECT_EQ(node->StateMap().Get(*anim), TriggerState::kIdle);
}

TEST_F(TriggerNodeTest, LoopedMovePastOneFiresNodesOnBothSidesOfTheSeam) {
  struct Case {
    // The move from 0.98 to 1.03 on a looped spline covers 0.98 to 1 and then 0 to 0.03. Nodes at
    // 0.99 and 0.02 fire, while 0.04 and 0.5 lie outside. On an open spline nothing wraps, so 0.02
    // is not reached.
    bool looped;
    float nodeT;
    int hits;
  } cases[] = {{true, 0.02f, 1}, {true, 0.99f, 1},  {true, 0.5f, 0},
               {true, 0.04f, 0}, {false, 0.02f, 0}, {false, 0.99f, 1}};
  for (const Case& c : cases) {
    TRSpline* s = MakeSpline(e, "Ring", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, c.looped);
    TRTriggerNode* node = AddTrigger(s, c.nodeT, NodeDirection::kForward);
    TRSplineAnimator* anim = MakeAnimator("Car", s);
    node->Evaluate(*anim, 0.98f, 1.03f);
    EXPECT_EQ(RecorderOf(anim).hits, c.hits)
        << (c.looped ? "looped" : "open") << " spline, node at " << c.nodeT;
  }
}

TEST_F(TriggerNodeTest, NodesOfOtherSplinesAndInactiveNodesDoNotFire) {
  TRSpline* s = MakeSpline(e, "Road", {{0, 0, 0}, {10, 0, 0}});
  TRSpline* other = MakeSpline(e, "Other", {{0, 0, 5}, {10, 0, 5}});
  TRTriggerNode* node = AddTrigger(s, 0.5f, NodeDirection::kBoth);
  TRSplineAnimator* onOther = MakeAnimator("Elsewhere", other);
  // The range does cross 0.5, but the animator runs on a different spline from the node's.
  node->Evaluate(*onOther, 0.4f, 0.6f);
  EXPECT_EQ(RecorderOf(onOther).hits, 0);

  TRSplineAnimator* anim = MakeAnimator("Car", s);
  node->object().setActive(false);
  node->Evaluate(*anim, 0.4f, 0.6f);
  EXPECT_EQ(RecorderOf(anim).hits, 0);
  // A node that is switched off must not mark the animator as active either, or the state would
  // claim a firing that never took place.
  EXPECT_EQ(node->StateMap().Get(*anim), TriggerState::kIdle);  // it did not fire
}

TEST_F(TriggerNodeTest, AnimatorPassingTheNodeFiresItOnceAndSnapsOntoIt) {
  TRSpline* s = MakeSpline(e, "Road", {{0, 0, 0}, {10, 0, 0}});
  TRTriggerNode* node = AddTrigger(s, 0.5f, NodeDirection::kForward);
  TRSplineAnimator* anim = MakeAnimator("Car", s);
  anim->SetVelocity(1);
  anim->SetRun(true);
  e.advance(400, 0.02f);  // 8 s at 1 unit/s over 10 units: past the node, not at the end
  Recorder& rec = RecorderOf(anim);
  // ASSERT, because the next line indexes the list of recorded hits.
  ASSERT_EQ(rec.hits, 1);
  EXPECT_FLOAT_EQ(rec.hitTVals[0], 0.5f);  // the command carries the node's parameter
  // Snapping onto the node must not hold the animator there: it goes on towards 0.8, the place
  // reached after 8 s.
  EXPECT_GT(anim->tVal(), 0.7f);
  EXPECT_EQ(node->StateMap().Get(*anim), TriggerState::kIdle);
}

TEST_F(TriggerNodeTest, DelayedCommandRunsAboutTwoSecondsLaterAfterTheAnimatorLeft) {
  TRSpline* s = MakeSpline(e, "Road", {{0, 0, 0}, {10, 0, 0}});
  TRSpline* other = MakeSpline(e, "Other", {{0, 0, 5}, {10, 0, 5}});
  TRTriggerNode* node = AddTrigger(s, 0.5f, NodeDirection::kForward);
  node->Commands()[0].m_delay = 2;
  TRSplineAnimator* anim = MakeAnimator("Car", s);
  node->Evaluate(*anim, 0.49f, 0.51f);
  // The crossing only queues the command on the node; nothing has been sent yet.
  ASSERT_EQ(node->DelayedCommands().size(), 1u);
  // The queued command must stay tied to the animator and not to the spline it was on when it
  // fired.
  anim->SetSplineObject(&other->object());  // the animator moves on to another spline

  Recorder& rec = RecorderOf(anim);
  e.advance(95, 0.02f);  // 1.9 s
  EXPECT_EQ(rec.hits, 0);
  e.advance(10, 0.02f);  // 2.1 s
  ASSERT_EQ(rec.hits, 1);
  // The tolerance is a little more than one step of 0.02 s, since a delay can only end on a step.
  EXPECT_NEAR(rec.hitTimes[0], 2.0, 0.03);
  EXPECT_TRUE(node->DelayedCommands().empty());
  // Two more seconds show that the command left the queue for good and does not repeat.
  e.advance(100, 0.02f);
  EXPECT_EQ(rec.hits, 1);
}

TEST_F(TriggerNodeTest, DelayedCommandStillReachesNamedReceiversWhenTheAnimatorIsGone) {
  TRSpline* s = MakeSpline(e, "Road", {{0, 0, 0}, {10, 0, 0}});
  TRTriggerNode* node = AddTrigger(s, 0.5f, NodeDirection::kForward);
  TRCmd& cmd = node->Commands()[0];
  cmd.m_delay = 0.5f;
  TRCmdReceiver byName;
  byName.m_idType = TRCmdReceiverIdType::kName;
  byName.m_nameOrTag = "Watcher";
  cmd.m_receivers.push_back(byName);
  // The watcher is found by name and has no link to the animator that triggers.
  auto* watcher = e.createObject("Watcher")->addComponent<Recorder>();
  TRSplineAnimator* anim = MakeAnimator("Car", s);
  node->Evaluate(*anim, 0.49f, 0.51f);
  // Destroyed while the command is still waiting. The self receiver is lost, but the named one
  // must still be served.
  e.destroy(&anim->object());
  // 40 steps make 0.8 s, enough for the delay of 0.5 s to run out.
  e.advance(40, 0.02f);
  EXPECT_EQ(watcher->hits, 1);
}

TEST_F(TriggerNodeTest, ClearingTheSplinesDelayedCommandsDropsThem) {
  TRSpline* s = MakeSpline(e, "Road", {{0, 0, 0}, {10, 0, 0}});
  TRTriggerNode* node = AddTrigger(s, 0.5f, NodeDirection::kForward);
  node->Commands()[0].m_delay = 0.5f;
  TRSplineAnimator* anim = MakeAnimator("Car", s);
  node->Evaluate(*anim, 0.49f, 0.51f);
  // Called on the animator, yet it empties the queue held by the node on its spline.
  anim->ClearDelayedCommands();
  EXPECT_TRUE(node->DelayedCommands().empty());
  // A full second, twice the delay, so a command that was still pending would have shown up.
  e.advance(50, 0.02f);
  EXPECT_EQ(RecorderOf(anim).hits, 0);
}

TEST_F(TriggerNodeTest, BodyEnteringTheVolumeFiresWhenAllowedWhateverItsState) {
  TRSpline* s = MakeSpline(e, "Road", {{0, 0, 0}, {10, 0, 0}});
  // The node only accepts reverse crossings and the test never sets the animator's reverse flag,
  // yet entering the volume fires it: this path does not go by the direction.
  TRTriggerNode* node = AddTrigger(s, 0.5f, NodeDirection::kReverse);
  TRSplineAnimator* anim = MakeAnimator("Car", s);
  auto* body = anim->object().addComponent<eng::BoxCollider>();
  auto* rock = e.createObject("Rock")->addComponent<eng::BoxCollider>();  // no animator

  // The enter message is sent by hand, so no colliders have to overlap and no physics step is
  // needed.
  eng::Engine::sendTriggerEnter(node->object(), *body);
  EXPECT_EQ(RecorderOf(anim).hits, 0);  // not allowed yet
  node->SetAllowCollisionTrigger(true);
  eng::Engine::sendTriggerEnter(node->object(), *body);
  eng::Engine::sendTriggerEnter(node->object(), *body);  // already active: fires again
  eng::Engine::sendTriggerEnter(node->object(), *rock);
  // Two hits from the two permitted entries. The rock belongs to no animator and adds none.
  EXPECT_EQ(RecorderOf(anim).hits, 2);
}

}  // namespace
}  // namespace TrelvoPro::testing
