#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace eng {

void Collider::describe(TypeBuilder& t) {
  t.field("isTrigger", &Collider::isTrigger_, &Collider::setIsTrigger)
      .field("center", &Collider::center_, &Collider::setCenter)
      .range(-kMaxColliderSize, kMaxColliderSize);
}

Collider::~Collider() {
  // removeCollider clears world_, so a collider already disabled is not removed twice.
  if (world_) world_->removeCollider(*this);
}

void Collider::setIsTrigger(bool on) {
  // Skipping an unchanged value avoids a needless detach and shape rebuild at the next flush.
  if (on == isTrigger_) return;
  isTrigger_ = on;
  if (world_) world_->colliderChanged(*this);
}

void Collider::setCenter(const Vec3& c) {
  center_ = c;
  if (world_) world_->colliderChanged(*this);
}

void Collider::shapeChanged() {
  if (world_) world_->colliderChanged(*this);
}

SceneObject& Collider::bodyObject() const {
  if (Rigidbody* body = attachedRigidbody()) return body->object();
  return object();
}

Rigidbody* Collider::attachedRigidbody() const {
  if (world_) return world_->attachedBody(*this);
  // Not in the world (disabled): the body it would join.
  if (shape().kind == ColliderShape::Kind::Plane) return nullptr;
  // Walking upwards from the collider's own object finds the nearest body first; disabled ones are
  // passed over.
  for (const SceneObject* o = &object(); o; o = o->parent())
    for (Component* c : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::onEnable() {
  engine().system<PhysicsWorld>().backend().addCollider(*this);
}

void Collider::onDisable() {
  if (world_) world_->removeCollider(*this);
}

}  // namespace eng
