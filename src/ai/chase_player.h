#pragma once
// Sends its navigation agent after the scene's object tagged "ChasePoint" every frame (a gang's
// runner after a marker the scene moves). The point and the agent are taken at the first update;
// without either it stands.
// State: player (the chase point), agent. Hooks: onStart, onUpdate.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/nav/nav_mesh_agent.h"

class ChasePlayer : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  eng::ObjectRef player;
  eng::Ref<eng::NavMeshAgent> agent;

 protected:
  void onStart() override;
  void onUpdate() override;
};
