/*
 * Ends a level at a bus stop: entry freezes the bus and starts one timed sequence, stay callbacks
 * fill an image meanwhile, and the sequence sends the passengers off and completes the level.
 * Passengers and way points both come from DestinationTexts::instance, and MoveToYourpoint moves
 * the figures once it has its points and its flag. Leaving the stop does not cancel the sequence.
 */
#include "quests/dropping_manager.h"

#include "base/show_object.h"
#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "quests/destination_texts.h"
#include "quests/move_to_yourpoint.h"

void DroppingManager::describe(eng::TypeBuilder& t) {
  t.field("ParkingImage", &DroppingManager::ParkingImage)
      .field("DropingPoint", &DroppingManager::DropingPoint)
      .field("Passangers", &DroppingManager::Passangers)
      .field("AllowWalk", &DroppingManager::AllowWalk);
}

void DroppingManager::onTriggerEnter(eng::Collider& other) {
  if (!other.bodyObject().compareTag("Player")) return;
  // enter() has to be tested first: a collider that arrives during a walk-away is still recorded,
  // so its later leave() has a match.
  if (!inside_.enter(other) || isRunning(walk_)) return;
  if (eng::SceneObject* bus = engine().findWithTag("Player"))
    if (eng::Rigidbody* body = bus->getComponent<eng::Rigidbody>()) body->setIsKinematic(true);
  showObject(ParkingImage, true);
  if (DestinationTexts* texts = DestinationTexts::instance.get())
    for (const eng::ObjectRef& p : texts->DropPoints) showObject(p, true);
  walk_ = startSequence(walkAway());
}

void DroppingManager::onTriggerExit(eng::Collider& other) {
  inside_.leave(other);
}

void DroppingManager::onTriggerStay(eng::Collider& other) {
  if (!other.bodyObject().compareTag("Player") || !inside_.standsFor(other)) return;
  // At 0.2 per second the fill goes from 0 to 1 in 5 s, the length of the first wait in walkAway.
  eng::Image* image = ParkingImage.get();
  if (image && image->fillAmount() < 1)
    image->setFillAmount(image->fillAmount() + engine().time().delta() * kFillPerSecond);
}

eng::Sequence<> DroppingManager::walkAway() {
  if (GameManager* gm = GameManager::Instance.get())
    if (eng::AudioSource* drop = gm->DropSound.get()) drop->play();
  co_await eng::wait::seconds(5);
  showObject(DropingPoint, false);
  if (eng::Image* image = ParkingImage.get()) {
    image->object().setActive(false);
    image->setFillAmount(0);
  }
  if (DestinationTexts* texts = DestinationTexts::instance.get()) {
    for (const eng::ObjectRef& p : texts->DropPassanges) {
      eng::SceneObject* figure = p.get();
      if (!figure) continue;
      figure->setActive(true);
      if (eng::Animator* a = figure->getComponentInChildren<eng::Animator>()) a->play("Walk");
      if (MoveToYourpoint* walk = figure->getComponent<MoveToYourpoint>()) {
        // Each figure gets its own copy of the list and goes through it with its own index.
        walk->MoToThisPoints = texts->DropPoints;
        walk->walkPlz = true;
      }
    }
  }
  // The figures have 7 s to walk, so the level completes 12 s after the bus arrived.
  co_await eng::wait::seconds(7);
  if (GameManager* gm = GameManager::Instance.get()) gm->LevelComplete();
}
