/*
 * Watches animators move along a spline and sends those that cross the node onto a branch.
 * Evaluate detects the crossing through the per-animator state map, OnTriggered carries out the
 * command to choose a branch, and Branch hands the animator over. The hand-over goes by messages
 * to the animator's object, first the new spline and then the parameter on it. Random choices
 * include the outcome of staying on the current spline.
 */
#include "splines/tr_branch_node.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "splines/tr_node_state.h"
#include "splines/tr_spline.h"
#include "splines/tr_spline_animator.h"

namespace TrelvoPro {

void TRBranchNode::describe(eng::TypeBuilder& t) {
  TRNode::describe(t);
  t.field("m_tVal", &TRBranchNode::m_tVal)
      .field("m_distance", &TRBranchNode::m_distance)
      .field("m_direction", &TRBranchNode::m_direction)
      .field("m_branches", &TRBranchNode::m_branches)
      .field("m_branchCmd", &TRBranchNode::m_branchCmd)
      .op("SetNodeTValue", &TRBranchNode::SetNodeTValue);
}

void TRBranchNode::onStart() {
  if (object().activeInHierarchy() && enabled()) EnsureRandomSequence();
}

void TRBranchNode::EnsureRandomSequence() {
  // The range is fixed when the sequence is made: later changes to m_branches do not resize it.
  // With three branches it covers 0 to 3, and 3 means no branch.
  if (!m_randSplineSeq) m_randSplineSeq.emplace(0, static_cast<int>(m_branches.size()) + 1);
}

void TRBranchNode::SetNodeTValue(float t) {
  TRPlaceNodeAtT(*this, t, m_tVal, m_distance);
}

void TRBranchNode::Evaluate(TRSplineAnimator& evaluator, float prevTVal, float newTVal) {
  TRSpline* spline = Spline();
  // Parameters are only comparable on the same spline, so animators travelling on another one are
  // ignored.
  if (!spline || evaluator.Spline() != spline) return;
  if (m_stateMap.Crossed(evaluator, spline->IsLooped(), m_tVal, m_direction, prevTVal, newTVal))
    OnTriggered(evaluator, newTVal);
}

void TRBranchNode::OnTriggered(TRSplineAnimator& evaluator, float evaluatedT) {
  // An inactive node neither branches nor marks the animator's state below.
  if (!object().activeInHierarchy()) return;
  const int count = static_cast<int>(m_branches.size());
  switch (static_cast<TRBranchCmdId>(m_branchCmd.m_id)) {
    case TRBranchCmdId::kSpecifyBranch:
      Branch(m_branchCmd.m_strValue, evaluator, evaluatedT);
      break;
    case TRBranchCmdId::kRandom: {
      // One more outcome than there are branches: the last keeps the animator where it is.
      const int r = eng::random().range(0, count + 1);
      if (r < count) Branch(r, evaluator, evaluatedT);
      break;
    }
    case TRBranchCmdId::kRandomNoRepeat: {
      EnsureRandomSequence();
      const int r = m_randSplineSeq->GetNext();
      // The check also covers a sequence made when there were more branches than now.
      if (r < count) Branch(r, evaluator, evaluatedT);
      break;
    }
    case TRBranchCmdId::kExecuteFunction: {
      // Cleared first, so that a name left by an earlier crossing is not taken for this call's
      // answer.
      m_branchCmd.m_returnString.clear();
      if (!m_branchCmd.m_strValue.empty()) {
        eng::Engine::sendMessage(evaluator.object(), eng::Name::intern(m_branchCmd.m_strValue),
                                 eng::Arg::of(m_branchCmd), eng::SendOptions::DontRequireReceiver);
      }
      // The called function answers with a branch name in the command's return string; an empty
      // one means stay.
      if (!m_branchCmd.m_returnString.empty())
        Branch(m_branchCmd.m_returnString, evaluator, evaluatedT);
      break;
    }
    case TRBranchCmdId::kDoNotBranch:
    // Ids outside the enum end here too: no branching, but the state is still recorded below.
    default:
      break;
  }
  // The state belongs to the animator on the evaluator's object, which branching leaves as is.
  if (auto* anim = evaluator.object().getComponent<TRSplineAnimator>())
    m_stateMap.Set(*anim, TriggerState::kActive);
}

void TRBranchNode::Branch(const std::string& name, TRSplineAnimator& evaluator, float evaluatedT) {
  for (size_t i = 0; i < m_branches.size(); ++i) {
    TRSpline* b = m_branches[i].get();
    // Empty references are skipped, and of several objects with the same name the first in the
    // list wins.
    if (b && b->object().name() == name) {
      Branch(static_cast<int>(i), evaluator, evaluatedT);
      return;
    }
  }
}

void TRBranchNode::Branch(int i, TRSplineAnimator& evaluator, float evaluatedT) {
  if (i < 0 || i >= static_cast<int>(m_branches.size())) return;
  TRSpline* branch = m_branches[static_cast<size_t>(i)].get();
  TRSpline* spline = Spline();
  if (!branch || !spline) return;
  const float length = spline->Length();
  const float branchLength = branch->Length();
  float d;
  if (evaluator.InReverse()) {
    // The branch is travelled forward from its start, so reverse is switched off and a flag asks
    // for it to be restored at the junction.
    evaluator.SetInReverse(false);
    evaluator.SetRestoreReverseOnJunction(true);
    // In reverse the animator is now below the node, so the subtraction is turned round to keep
    // the overshoot positive: node 0.5, animator 0.45, overshoot 0.05.
    d = m_tVal - evaluatedT;
  } else {
    d = evaluatedT - m_tVal;
  }
  // The overshoot past the node, divided by both lengths; a spline without length carries none
  // (instead of an infinite parameter).
  float t = (length > 0 && branchLength > 0) ? d / length / branchLength : 0.0f;
  eng::SceneObject& target = evaluator.object();
  // The spline goes before the parameter because t is meant for the branch, not for the spline
  // being left.
  eng::Engine::sendMessage(target, kSetSplineMsg, eng::Arg::of(branch),
                           eng::SendOptions::DontRequireReceiver);
  eng::Engine::sendMessage(target, kSetTMsg, eng::Arg::of(t),
                           eng::SendOptions::DontRequireReceiver);
}

}  // namespace TrelvoPro
