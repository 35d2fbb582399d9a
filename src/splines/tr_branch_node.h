#pragma once
// A fork on a spline: an animator crossing the node (in the configured direction) may be sent
// onto one of the branch splines, chosen by name, at random, or by an operation called by name.
//
// A branch spline's object lies under the branch node's object; that is how an animator finds its
// root spline again at an end.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "splines/tr_cmd.h"
#include "splines/tr_node.h"
#include "splines/tr_node_state.h"
#include "splines/tr_random_sequence.h"

namespace TrelvoPro {

class TRSplineAnimator;

// What a branch node's command means (stored in its ID).
enum class TRBranchCmdId : int {
  kDoNotBranch = 0,
  kSpecifyBranch = 1,
  kRandom = 2,
  kRandomNoRepeat = 3,
  kExecuteFunction = 4,
};
inline eng::EnumInfo describeEnum(TRBranchCmdId) {
  static constexpr eng::EnumValue values[] = {{"kDoNotBranch", 0},
                                              {"kSpecifyBranch", 1},
                                              {"kRandom", 2},
                                              {"kRandomNoRepeat", 3},
                                              {"kExecuteFunction", 4}};
  return {"TRBranchCmdId", values};
}

class TRBranchNode : public TRNode {
 public:
  static constexpr eng::Name kSetSplineMsg{"SetSpline"};
  static constexpr eng::Name kSetTMsg{"SetT"};

  static void describe(eng::TypeBuilder& t);

  float tVal() override { return m_tVal; }
  void SettVal(float t) override { m_tVal = t; }
  float Distance() override { return m_distance; }
  void SetDistance(float d) override { m_distance = d; }
  NodeDirection Direction() const { return m_direction; }
  void SetDirection(NodeDirection d) { m_direction = d; }
  std::vector<eng::Ref<TRSpline>>& Branches() { return m_branches; }
  TRCmd& BranchCmd() { return m_branchCmd; }
  void SetBranchCmd(const TRCmd& c) { m_branchCmd = c; }
  // Made when the node is first updated (or first needed) over [0, branches + 1).
  TRRandomSequence* RandomSequence() { return m_randSplineSeq ? &*m_randSplineSeq : nullptr; }
  TRTriggerStateMap& StateMap() { return m_stateMap; }

  // See TRNode placement: parameter, distance and world position when t can be evaluated.
  void SetNodeTValue(float t);

  // Crossing detection for a move of the animator from prevTVal to newTVal.
  void Evaluate(TRSplineAnimator& evaluator, float prevTVal, float newTVal);
  // Executes the branch command; evaluatedT is where the animator is now.
  void OnTriggered(TRSplineAnimator& evaluator, float evaluatedT);
  // Onto the first branch whose object is called name; nothing if none.
  void Branch(const std::string& name, TRSplineAnimator& evaluator, float evaluatedT);
  // Onto branch i; nothing when i is not a branch that exists.
  void Branch(int i, TRSplineAnimator& evaluator, float evaluatedT);

 protected:
  void onStart() override;

 private:
  void EnsureRandomSequence();

  float m_tVal = 0;
  float m_distance = 0;
  NodeDirection m_direction = NodeDirection::kForward;
  std::vector<eng::Ref<TRSpline>> m_branches;
  TRCmd m_branchCmd;
  TRTriggerStateMap m_stateMap;
  std::optional<TRRandomSequence> m_randSplineSeq;
};

}  // namespace TrelvoPro
