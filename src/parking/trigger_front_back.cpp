/*
 * Passes the entry and exit of a vehicle's marker bodies on to the bay's manager as two flags,
 * both hooks sharing set().
 */
#include "parking/trigger_front_back.h"

#include "parking/parking_manager.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

void TriggerFrontBack::describe(eng::TypeBuilder& t) {
  t.field("manager", &TriggerFrontBack::manager)
      .field("triggerType", &TriggerFrontBack::triggerType);
}

// The marker is the collider's own object: the vehicle's body is tagged "Player".
void TriggerFrontBack::set(const eng::Collider& other, bool on) {
  ParkingManager* m = manager.get();
  if (!m) return;
  // Type and tag must agree: a "Front" body in a Back marker changes neither flag, on entry or on
  // exit.
  if (triggerType == TriggerType::Back && other.object().compareTag("Back")) m->tBack = on;
  if (triggerType == TriggerType::Front && other.object().compareTag("Front")) m->tFront = on;
}

void TriggerFrontBack::onTriggerEnter(eng::Collider& other) {
  set(other, true);
}

void TriggerFrontBack::onTriggerExit(eng::Collider& other) {
  set(other, false);
}
