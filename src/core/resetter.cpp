/*
 * Uses the object's tag to choose which kind of reset component to call on it.
 */
#include "core/resetter.h"

#include "base/pooled_reset.h"
#include "platform/core/scene_object.h"

void Resetter::describe(eng::TypeBuilder& t) {
  t.op("ResetToOriginalState", &Resetter::ResetToOriginalState);
}

void Resetter::ResetToOriginalState() {
  if (object().compareTag("NPC")) {
    // Every matching component on the object itself is reset, not just the first.
    for (CivilianReset* c : object().getComponents<CivilianReset>()) c->resetCivilianHealth();
  } else if (object().compareTag("TrafficCar")) {
    for (TrafficCarReset* c : object().getComponents<TrafficCarReset>()) c->resetTrafficCar();
  }
}
