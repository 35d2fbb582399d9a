#pragma once
// The route of a bay level: its checkpoints shown one at a time, in order, and the checkpoint
// bonus they build up (paid when the level fails on a collision, ParkingManager).
//
// First update: every checkpoint hides but the first.
//
// Hooks: onStart.
// Scene fields: checkpoints. State: currentCheckpoint, checkpointScore.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class CheckpointManager : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  int currentCheckpoint = 0;
  std::vector<eng::ObjectRef> checkpoints;
  int checkpointScore = 0;

  // Shows only the checkpoint at currentCheckpoint (none past the last).
  void showCurrent();

 protected:
  void onStart() override;
};
