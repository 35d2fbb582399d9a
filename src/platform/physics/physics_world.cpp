#include "platform/physics/physics_world.h"

#include "platform/physics/bullet_world.h"

namespace eng {

PhysicsWorld::PhysicsWorld(Engine&) : impl_(std::make_unique<BulletWorld>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) {
  impl_->step(dt);
}

Vec3 PhysicsWorld::gravity() const {
  return impl_->gravity();
}
void PhysicsWorld::setGravity(const Vec3& g) {
  impl_->setGravity(g);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance, LayerMask layerMask,
                                                bool hitTriggers) {
  return impl_->raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, LayerMask layerMask,
                                                 bool hitTriggers) {
  std::vector<RaycastHit> out;
  impl_->raycastAll(out, origin, direction, maxDistance, layerMask, hitTriggers);
  return out;
}

void PhysicsWorld::raycastAllInto(std::vector<RaycastHit>& out, const Vec3& origin,
                                  const Vec3& direction, float maxDistance, LayerMask layerMask,
                                  bool hitTriggers) {
  impl_->raycastAll(out, origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius,
                                                   LayerMask layerMask, bool hitTriggers) {
  std::vector<Collider*> out;
  impl_->overlapSphere(out, center, radius, layerMask, hitTriggers);
  return out;
}

const PhysicsStats& PhysicsWorld::lastStepStats() const {
  return impl_->stats();
}

void PhysicsWorld::syncTransforms() {
  impl_->syncTransforms();
}

}  // namespace eng
