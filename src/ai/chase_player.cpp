/*
 * Keeps a navigation agent heading for a tagged object by sending it the object's current position
 * each frame, while the agent is active and enabled.
 */
#include "ai/chase_player.h"

#include "platform/core/engine.h"

void ChasePlayer::describe(eng::TypeBuilder& t) {
  t.state("player", &ChasePlayer::player).state("agent", &ChasePlayer::agent);
}

void ChasePlayer::onStart() {
  player = engine().findWithTag("ChasePoint");
  agent = object().getComponent<eng::NavMeshAgent>();
}

void ChasePlayer::onUpdate() {
  eng::NavMeshAgent* a = agent.get();
  const eng::SceneObject* p = player.get();
  if (a && p && a->isActiveAndEnabled()) a->setDestination(p->transform().position());
}
