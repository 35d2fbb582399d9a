/*
 * Polls the targets each frame, marks those found down and raises the goal event when the count
 * reaches the list's size.
 */
#include "ai/kill_goal.h"

#include "base/game_events.h"
#include "platform/core/engine.h"

void KillGoal::describe(eng::TypeBuilder& t) {
  t.field("targets", &KillGoal::targets)
      .state("down", &KillGoal::down)
      .state("met", &KillGoal::met);
}

void KillGoal::onEnable() {
  // onUpdate indexes downed_ by position in targets, so the sizes must match.
  downed_.assign(targets.size(), false);
  down = 0;
  met = false;
}

void KillGoal::onUpdate() {
  // An empty target list never meets the goal.
  if (met || targets.empty()) return;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (downed_[i]) continue;
    const EnemyHealth* h = targets[i].get();
    if (h && !h->Dead && h->object().activeInHierarchy()) continue;
    downed_[i] = true;
    ++down;
  }
  if (down < static_cast<int>(targets.size())) return;
  met = true;
  engine().events().raise(PartGoalMet{});
}
