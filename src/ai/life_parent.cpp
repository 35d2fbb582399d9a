/*
 * Follows the link from a lost object to its spawner and hands the loss over; a gap at any step
 * ends it silently.
 */
#include "ai/life_parent.h"

#include "ai/life_spawner.h"
#include "platform/core/scene_object.h"

void LifeParent::describe(eng::TypeBuilder& t) {
  t.state("MyParent", &LifeParent::MyParent);
}

void LifeParent::reportLoss(eng::SceneObject& lost) {
  const LifeParent* link = lost.getComponent<LifeParent>();
  eng::SceneObject* parent = link ? link->MyParent.get() : nullptr;
  if (LifeSpawner* spawner = parent ? parent->getComponent<LifeSpawner>() : nullptr)
    spawner->RegisterTrafficLoss(lost);
}
