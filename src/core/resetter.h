#pragma once
// Puts a pooled object back to its first state when the population spawner reuses it: tagged
// "NPC", the civilian's health is reset; tagged "TrafficCar", the traffic car is reset. The
// reset itself is the object's own component's (base/pooled_reset.h); other tags, or an object
// without such a component, are left as they are.
//
// Operations: ResetToOriginalState.
#include "platform/core/component.h"

class Resetter : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  void ResetToOriginalState();
};
