/*
 * Sets a parked traffic car going when the player reaches it, using the animator and tyre manager
 * found on the parent at creation, then switches its own object off so that it works once.
 */
#include "quests/ignition_trigger_ai.h"

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

void IgnitionTriggerAI::describe(eng::TypeBuilder& t) {
  t.state("carModel", &IgnitionTriggerAI::carModel)
      .state("carManager", &IgnitionTriggerAI::carManager);
}

void IgnitionTriggerAI::onCreate() {
  eng::SceneObject* car = object().parent();
  if (!car) return;
  carModel = car->getComponent<TrelvoPro::TRSplineAnimator>();
  for (eng::Component* c : car->components())
    if (dynamic_cast<TyreRotators*>(c)) {
      carManager = c;
      break;
    }
}

void IgnitionTriggerAI::onTriggerEnter(eng::Collider& other) {
  if (!other.bodyObject().compareTag("Player")) return;
  if (TrelvoPro::TRSplineAnimator* animator = carModel.get()) {
    animator->setEnabled(true);
    animator->SetVelocity(kStartVelocity);
  }
  // Without a manager carManager is null, and dynamic_cast of null gives null, so the tyres are
  // skipped and the trigger still hides.
  if (auto* tyres = dynamic_cast<TyreRotators*>(carManager.get()))
    for (eng::Component* tyre : tyres->tyreRotators()) tyre->setEnabled(true);
  object().setActive(false);
}
