#pragma once
// A checkpoint of a bay level's route: the vehicle tagged "Player" entering it adds the level's
// bonus, shared out over the route, to the route's checkpointScore, plays checkpointSound and
// moves the route on (the next checkpoint shows, this one hides).
//
// The bonus by "LevelNum": 0 100, 1 250, 2 400, 3 600, 4 900, 5 1200, 6 1500, 7 1800, 8 2400,
// 9 3600, any other nothing; each checkpoint adds it divided (whole numbers) by the number of
// checkpoints - 1, and a route of one checkpoint adds nothing.
//
// While shown it pulses its size (trans, this object unless set) between minSize and maxSize at
// `speed` a second: display only.
//
// Hooks: onTriggerEnter, onUpdate.
// Scene fields: maxSize (1.2), minSize (1), delayTime, speed (0.5), trans, man, checkpointSound.
// State: sizeTemp, state (growing).
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/audio.h"

class CheckpointManager;

class Checkpoint : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  float maxSize = 1.2f;
  float minSize = 1;
  float delayTime = 0;
  float speed = 0.5f;
  float sizeTemp = 1;
  bool state = true;
  eng::ObjectRef trans;
  eng::Ref<CheckpointManager> man;
  eng::Ref<eng::AudioSource> checkpointSound;

  // The level's bonus for a "LevelNum" (0 for a level past the table).
  static int levelBonus(int levelNum);

 protected:
  void onTriggerEnter(eng::Collider& other) override;
  void onUpdate() override;
};
