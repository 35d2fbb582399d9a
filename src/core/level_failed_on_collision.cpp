/*
 * Filters physics events down to one report per touching body, then decides whether that body is
 * the player. Trigger and collision contacts are tracked separately, and each exit must reach its
 * own tracker for a later touch to count as new.
 */
#include "core/level_failed_on_collision.h"

#include "core/game_manager.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

void levelFailedOnCollision::describe(eng::TypeBuilder&) {}

void levelFailedOnCollision::onTriggerEnter(eng::Collider& other) {
  if (inTrigger_.enter(other)) touched(other.bodyObject());
}

void levelFailedOnCollision::onTriggerExit(eng::Collider& other) {
  inTrigger_.leave(other);
}

void levelFailedOnCollision::onCollisionEnter(const eng::Collision& c) {
  if (c.collider && colliding_.enter(*c.collider)) touched(c.collider->bodyObject());
}

void levelFailedOnCollision::onCollisionExit(const eng::Collision& c) {
  if (c.collider) colliding_.leave(*c.collider);
}

void levelFailedOnCollision::touched(const eng::SceneObject& body) {
  GameManager* manager = GameManager::Instance.get();
  if (!manager) return;
  const eng::VehicleController* driven = manager->currentCarController.get();
  // The driven vehicle is matched by object identity, so it counts even without the tag.
  const bool player = body.compareTag("Player") || (driven && &driven->object() == &body);
  if (player) manager->LevelFailed();
}
