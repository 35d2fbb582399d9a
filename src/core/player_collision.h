#pragma once
// The collision holder on the player's vehicle: `CanCollid` is true for the first 3 s of game
// time after it starts, then false; collisions change nothing, so `collisionCount` (read by the
// older parking levels) stays 0. `instance` is the one created last.
//
// Scene fields: maxCollisionCount (kept, not read). State: CanCollid, collisionCount.
// Hooks: onCreate, onStart.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"

class PlayerCollision : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<PlayerCollision> instance;

  bool CanCollid = true;
  int collisionCount = 0;
  int maxCollisionCount = 0;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  eng::Sequence<> closeWindow();
};
