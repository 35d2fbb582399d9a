#pragma once
// A corner of a bay: while a body tagged "Player" or "Trailer" stays in its volume, corner tNum
// (1 to 4) of tManager is set (t0 to t3); when one leaves, it is cleared, even if another is
// still inside. Any other tNum does nothing. A trailer can hold a corner for its truck.
//
// Hooks: onTriggerStay, onTriggerExit.
// Scene fields: tNum, tManager.
#include "platform/core/component.h"
#include "platform/core/handle.h"

class ParkingManager;

class ParkingTrigger : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  int tNum = 0;
  eng::Ref<ParkingManager> tManager;

 protected:
  void onTriggerStay(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

 private:
  void set(bool on);
};
