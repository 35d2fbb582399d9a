/*
 * Shows a route's checkpoints one at a time by hiding the whole list and then showing a single
 * entry: the first at the start, later the one at currentCheckpoint.
 */
#include "parking/checkpoint_manager.h"

#include "base/show_object.h"

void CheckpointManager::describe(eng::TypeBuilder& t) {
  t.field("checkpoints", &CheckpointManager::checkpoints)
      .state("currentCheckpoint", &CheckpointManager::currentCheckpoint)
      .state("checkpointScore", &CheckpointManager::checkpointScore);
}

void CheckpointManager::onStart() {
  for (const eng::ObjectRef& c : checkpoints) showObject(c, false);
  if (!checkpoints.empty()) showObject(checkpoints[0], true);
}

void CheckpointManager::showCurrent() {
  for (const eng::ObjectRef& c : checkpoints) showObject(c, false);
  // With three checkpoints, an index of 3 leaves the whole route hidden.
  if (currentCheckpoint >= 0 && currentCheckpoint < static_cast<int>(checkpoints.size()))
    showObject(checkpoints[currentCheckpoint], true);
}
