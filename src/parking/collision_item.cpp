/*
 * Turns a contact with the player's vehicle into a counted hit on the level's ParkingManager. The
 * manager is looked up once at creation; each contact is then filtered, counted and passed on, and
 * the coolDown sequence makes the item ready again.
 */
#include "parking/collision_item.h"

#include <string>

#include "parking/parking_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"

void CollisionItem::describe(eng::TypeBuilder& t) {
  t.state("triggerManager", &CollisionItem::triggerManager)
      .state("CanCollid", &CollisionItem::CanCollid);
}

void CollisionItem::onCreate() {
  eng::SceneObject* holder = engine().findWithTag("Manager");
  triggerManager = holder ? holder->getComponent<ParkingManager>() : nullptr;
}

void CollisionItem::onCollisionEnter(const eng::Collision& c) {
  if (CanCollid) return;
  const eng::SceneObject* who = c.rigidbody ? &c.rigidbody->object() : c.object;
  if (!who || !who->compareTag("Player")) return;
  ParkingManager* m = triggerManager.get();
  if (!m || m->ended()) return;
  ++m->CollisionCount;
  if (eng::AudioSource* alarm = m->AlarmSound.get()) alarm->play();
  hit();
  CanCollid = true;
  startSequence(coolDown());
  if (eng::Text* count = m->CollistionCountText.get())
    count->setText(std::to_string(m->CollisionCount));
  // CollisionFailed destroys the manager, so the count text is written before this call and m must
  // not be used after it.
  if (m->CollisionCount >= 1) m->CollisionFailed();
}

eng::Sequence<> CollisionItem::coolDown() {
  co_await eng::wait::seconds(3);
  CanCollid = false;
}
