#pragma once
// Runs commands when an animator passes the node (in the configured direction) or, optionally,
// when a body carrying an animator enters the node's trigger volume.
//
// Commands with a delay wait in the node and run after that many seconds of game time, on the
// receivers found at that moment, even if the animator has left the spline meanwhile.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "splines/tr_cmd.h"
#include "splines/tr_node.h"
#include "splines/tr_node_state.h"

namespace TrelvoPro {

class TRSplineAnimator;

class TRTriggerNode : public TRNode {
 public:
  static constexpr eng::Name kSetTMsg{"SetT"};
  static constexpr eng::Name kProcessSplineCommandMsg{"ProcessSplineCommand"};

  static void describe(eng::TypeBuilder& t);

  float tVal() override { return m_tVal; }
  void SettVal(float t) override { m_tVal = t; }
  float Distance() override { return m_distance; }
  void SetDistance(float d) override { m_distance = d; }
  NodeDirection Direction() const { return m_direction; }
  void SetDirection(NodeDirection d) { m_direction = d; }
  bool AllowCollisionTrigger() const { return m_allowCollisionTrigger; }
  void SetAllowCollisionTrigger(bool b) { m_allowCollisionTrigger = b; }
  std::vector<TRCmd>& Commands() { return m_commands; }
  std::vector<TRDelayedCmd>& DelayedCommands() { return m_delayedCmds; }
  TRTriggerStateMap& StateMap() { return m_stateMap; }

  void SetNodeTValue(float t);

  // Crossing detection for a move of the animator from prevTVal to newTVal.
  void Evaluate(TRSplineAnimator& evaluator, float prevTVal, float newTVal);
  // Runs (or queues) every command for this animator.
  void OnTriggered(TRSplineAnimator& evaluator);

  // The receivers of a command fired by evaluator (which may be none by now), in order, without
  // duplicates.
  std::vector<eng::SceneObject*> LookUpReceiverObjects(TRSplineAnimator* evaluator,
                                                       const TRCmd& cmd);
  // False when the animator is among the command's omitted receivers.
  bool IsEvaluatorAllowedToTrigger(TRSplineAnimator& evaluator, const TRCmd& cmd);
  // Executes one command on one receiver; with setToTriggerTVal the receiver is first sent
  // "SetT" with the command's tVal.
  void ProcessCommand(eng::SceneObject& receiver, TRCmd& cmd, bool setToTriggerTVal);

  // Drops the commands still waiting (TRSpline::ClearDelayedCommands).
  void ClearDelayedCommands() { m_delayedCmds.clear(); }

  // Shared by every trigger node for the whole process: objects found by name for SetActive
  // commands, so one switched off by name can be found to be switched on again.
  static std::unordered_map<std::string, eng::ObjectRef>& StoredRefFromName() {
    return s_storedRefFromName;
  }

 protected:
  void onUpdate() override;
  // With AllowCollisionTrigger, a body carrying an animator fires the node whatever its state and
  // direction.
  void onTriggerEnter(eng::Collider& other) override;

 private:
  eng::SceneObject* FindReceiverByName(const std::string& name, bool cacheIt);

  float m_tVal = 0;
  float m_distance = 0;
  NodeDirection m_direction = NodeDirection::kBoth;
  bool m_allowCollisionTrigger = false;
  std::vector<TRCmd> m_commands;
  TRTriggerStateMap m_stateMap;
  std::vector<TRDelayedCmd> m_delayedCmds;
  static inline std::unordered_map<std::string, eng::ObjectRef> s_storedRefFromName;
};

}  // namespace TrelvoPro
