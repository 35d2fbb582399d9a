#pragma once
// Put on every object a population spawner makes: which spawner it belongs to, so that a death or
// a wreck can be reported to it (LifeSpawner::RegisterTrafficLoss).
// State: MyParent (the spawner's object).
#include "platform/core/component.h"
#include "platform/core/handle.h"

class LifeSpawner;

class LifeParent : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  eng::ObjectRef MyParent;

  // Tells the spawner of `lost` (an object with a LifeParent) that it is lost; nothing for an
  // object no spawner made, or whose spawner is gone.
  static void reportLoss(eng::SceneObject& lost);
};
