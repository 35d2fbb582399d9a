/*
 * Funnels trigger entries and solid collisions into one tag check, which ends the level through
 * the game manager.
 */
#include "core/level_failed_on_collision.h"

#include "core/game_manager.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

void levelFailedOnCollision::describe(eng::TypeBuilder&) {}

void levelFailedOnCollision::onTriggerEnter(eng::Collider& other) {
  touched(other.object());
}

void levelFailedOnCollision::onCollisionEnter(const eng::Collision& c) {
  // A collision may carry no object, so the pointer is tested before it is dereferenced; the
  // trigger path passes its object straight on.
  if (c.object) touched(*c.object);
}

void levelFailedOnCollision::touched(const eng::SceneObject& by) {
  if (!by.compareTag("Player")) return;
  if (GameManager* manager = GameManager::Instance.get()) manager->LevelFailed();
}
