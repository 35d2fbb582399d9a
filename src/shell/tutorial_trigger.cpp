/*
 * Turns the entry of a tagged object into one step of the tutorial, taken through the live
 * TutorialManager.
 */
#include "shell/tutorial_trigger.h"

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "shell/tutorial_manager.h"

void TutorialTrigger::describe(eng::TypeBuilder& t) {
  t.field("isPlayerTrigger", &TutorialTrigger::isPlayerTrigger);
}

void TutorialTrigger::onTriggerEnter(eng::Collider& other) {
  const char* tag = isPlayerTrigger ? "Player" : "Vehicle";
  // The body that came in: its rigid body's object, else the collider's own.
  const eng::Rigidbody* body = other.object().getComponentInParent<eng::Rigidbody>();
  // The collider's own tag is enough; the body's is tried as well, so an untagged child collider
  // still counts for a tagged vehicle.
  const bool tagged = other.object().compareTag(tag) || (body && body->object().compareTag(tag));
  TutorialManager* tutorial = TutorialManager::instance.get();
  // Returning here leaves the object on, so an entry before the tutorial starts does not use the
  // trigger up.
  if (!tagged || !tutorial || !tutorial->showTutorial) return;
  tutorial->advanceTutorial();
  object().setActive(false);
}
