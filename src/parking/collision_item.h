#pragma once
// A prop of a bay level whose hit fails the level: the vehicle tagged "Player" running into it
// counts one collision on the level's manager (the ParkingManager on the object tagged "Manager",
// found when the item is created), plays the manager's alarm, shows the count in
// CollistionCountText, and the first counted collision fails the level
// (ParkingManager::CollisionFailed). For 3 s of game time after a counted hit the item takes no
// other (CanCollid, despite its name, is set while hits are ignored).
//
// Without a manager (no object tagged "Manager"), or once the level has ended, hits change
// nothing.
//
// Hooks: onCreate, onCollisionEnter.
// State: triggerManager, CanCollid.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"

class ParkingManager;

class CollisionItem : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<ParkingManager> triggerManager;
  bool CanCollid = false;

 protected:
  void onCreate() override;
  void onCollisionEnter(const eng::Collision& c) override;
  // What a parked car adds to a counted hit (its alarm).
  virtual void hit() {}

 private:
  eng::Sequence<> coolDown();
};
