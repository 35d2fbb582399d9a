/*
 * Turns bodies staying in or leaving a corner's volume into one of four flags on the bay's
 * manager, with both hooks going through set().
 */
#include "parking/parking_trigger.h"

#include "parking/bay_body.h"
#include "parking/parking_manager.h"

void ParkingTrigger::describe(eng::TypeBuilder& t) {
  t.field("tNum", &ParkingTrigger::tNum).field("tManager", &ParkingTrigger::tManager);
}

namespace {

bool counts(const eng::Collider& c) {
  return bay_body::tagged(c, "Player") || bay_body::tagged(c, "Trailer");
}

}  // namespace

void ParkingTrigger::set(bool on) {
  ParkingManager* m = tManager.get();
  if (!m) return;
  // tNum counts from 1 and the flags from 0, so corner 3 writes t2.
  switch (tNum) {
    case 1:
      m->t0 = on;
      break;
    case 2:
      m->t1 = on;
      break;
    case 3:
      m->t2 = on;
      break;
    case 4:
      m->t3 = on;
      break;
    default:
      break;
  }
}

// Setting on every stay, not just on entry, lets a body still inside restore the flag after
// another one's exit cleared it.
void ParkingTrigger::onTriggerStay(eng::Collider& other) {
  if (counts(other)) set(true);
}

void ParkingTrigger::onTriggerExit(eng::Collider& other) {
  if (counts(other)) set(false);
}
