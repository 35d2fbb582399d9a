// Collider shapes and the Bullet objects of static and trigger colliders.
#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace eng {

using namespace physics_groups;

namespace {

float maxAbs(const Vec3& v) {
  return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
}

}  // namespace

// Called from placeCollider after detachCollider, so no Bullet object still points at the shape
// replaced here. It also clears shapeDirty, so a later placement reuses the shape until something
// marks it dirty again.
void BulletWorld::buildShape(ColliderRec& r) {
  const ColliderShape desc = r.comp->shape();
  const Vec3 lossy = r.comp->object().transform().lossyScale();
  const Vec3 s = glm::abs(lossy);
  // The signed scale is stored because syncColliderPose and pushBodies compare it with the
  // transform's to notice a change, and a negative axis must mirror the center. The dimensions
  // below use its absolute value.
  r.scale = lossy;
  r.shapeDirty = false;
  constexpr float kPi = 3.14159265f;
  switch (desc.kind) {
    case ColliderShape::Kind::Box: {
      const Vec3 half = 0.5f * glm::abs(desc.size) * s;
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // Bullet keeps its margin inside the box; a thin box needs a thinner one.
      const float smallest = std::min(half.x, std::min(half.y, half.z));
      // A smallest half extent of 0.05 gives a margin of 0.01; from 0.2 upwards the 0.04 cap
      // applies.
      box->setMargin(std::min(0.04f, 0.2f * smallest));
      r.volume = 8 * half.x * half.y * half.z;
      r.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere cannot stretch, so the largest axis wins: radius 0.5 under scale (1, 2, 3)
      // becomes 1.5.
      const float radius = std::fabs(desc.radius) * maxAbs(s);
      r.shape = std::make_unique<btSphereShape>(radius);
      r.volume = 4.0f / 3.0f * kPi * radius * radius * radius;
      break;
    }
    case ColliderShape::Kind::Capsule: {
      const int axis = desc.direction;
      // The modulo picks the two axes across the capsule: for direction 1 these are z and x.
      const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float radius = std::fabs(desc.radius) * radial;
      const float length = std::fabs(desc.height) * s[axis];
      // Bullet wants the length between the cap centers. Height 2 with radius 0.5 leaves 1; height
      // 0.5 would go negative, so it is clamped to 0.
      const float cylinder = std::max(0.0f, length - 2 * radius);
      if (axis == 0)
        r.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      else if (axis == 2)
        r.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      else
        r.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      r.volume = kPi * radius * radius * cylinder + 4.0f / 3.0f * kPi * radius * radius * radius;
      break;
    }
    case ColliderShape::Kind::Plane:
      r.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), btScalar(0));
      r.volume = 0;
      break;
  }
}

btTransform BulletWorld::colliderWorldPose(const ColliderRec& r, const Vec3& objPos,
                                           const Quat& objRot, const Vec3& scale) const {
  // The center is scaled before it is rotated. Center (0, 1, 0) at scale 2, turned 90 degrees
  // about Z on an object at (5, 0, 0), lands at (3, 0, 0).
  return toBt(objPos + objRot * (r.comp->center() * scale), objRot);
}

// Needs the shape, scale, trigger flag and body index already set in the record, which
// placeCollider does. The pose stored here is what syncColliderPose later compares against.
void BulletWorld::makeOwnObject(int s) {
  ColliderRec& r = colliders_[s];
  Transform& t = r.comp->object().transform();
  r.pos = t.position();
  r.rot = t.rotation();
  r.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *r.object;
  o.setCollisionShape(r.shape.get());
  o.setWorldTransform(colliderWorldPose(r, r.pos, r.rot, r.scale));
  // nearCallback and wakeAroundMovedStatics get only Bullet objects, so the slot and kind stored
  // here lead them back to the record.
  o.setUserIndex(s);
  o.setUserIndex2(r.trigger ? kTrigger : kStatic);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  // A trigger must count as active so the exact test runs even against sleeping bodies; a static
  // collider counts as asleep so pairs with sleeping bodies cost nothing in the step.
  o.forceActivationState(r.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  int group = kGroupStatic, mask = kMaskStatic;
  if (r.trigger && r.body >= 0) {
    group = kGroupBodyTrigger;
    mask = kMaskBodyTrigger;
  } else if (r.trigger) {
    group = kGroupStaticTrigger;
    mask = kMaskStaticTrigger;
  }
  world_->addCollisionObject(&o, group, mask);
}

}  // namespace eng
