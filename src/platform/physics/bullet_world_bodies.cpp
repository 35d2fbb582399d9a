// Bodies: the compound of their solid colliders, mass, inertia and per-body settings.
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

// Inertia of the compound about its centre of mass, in the body frame; only the diagonal is
// kept (Bullet takes a diagonal tensor), which is exact for the usual axis-aligned parts.
btVector3 compoundInertia(const std::vector<const btCollisionShape*>& shapes,
                          const std::vector<btTransform>& locals, const std::vector<float>& volumes,
                          const Vec3& com, float mass) {
  if (shapes.empty()) return btVector3(0.1f, 0.1f, 0.1f) * mass;
  float total = 0;
  for (float v : volumes) total += v;
  glm::mat3 sum(0.0f);
  for (size_t i = 0; i < shapes.size(); ++i) {
    const float m =
        total > 1e-9f ? mass * volumes[i] / total : mass / static_cast<float>(shapes.size());
    btVector3 li(0, 0, 0);
    shapes[i]->calculateLocalInertia(m, li);
    const glm::mat3 rot = glm::mat3_cast(toQuat(locals[i].getRotation()));
    const glm::mat3 diag(li.x(), 0, 0, 0, li.y(), 0, 0, 0, li.z());
    glm::mat3 part = rot * diag * glm::transpose(rot);
    const Vec3 d = toVec(locals[i].getOrigin()) - com;
    part += m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
    sum += part;
  }
  const float floor = 1e-6f * mass;
  return btVector3(std::max(sum[0][0], floor), std::max(sum[1][1], floor),
                   std::max(sum[2][2], floor));
}

// Turned by less than about two microradians: what the same frame read back through a parent
// chain comes to.
bool unrotated(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  return q.x() * q.x() + q.y() * q.y() + q.z() * q.z() <= btScalar(1e-12);
}

}  // namespace

void BulletWorld::takeOutOfWorld(int s) {
  BodyRec& b = bodies_[s];
  if (!b.body || !b.inWorld) return;
  detachModulesOf(s);
  world_->removeRigidBody(b.body.get());
  b.inWorld = false;
}

int BulletWorld::solidCount(const BodyRec& b) const {
  return b.compound ? b.compound->getNumChildShapes() : 1;
}

const btCollisionShape* BulletWorld::solidShape(const BodyRec& b, int k) const {
  return b.compound ? b.compound->getChildShape(k) : colliders_[b.solids[0]].shape.get();
}

btTransform BulletWorld::solidPose(const BodyRec& b, int k) const {
  return b.compound ? b.compound->getChildTransform(k) : btTransform::getIdentity();
}

void BulletWorld::rebuildBody(int s) {
  BodyRec& b = bodies_[s];
  Rigidbody& rb = *b.comp;
  b.rebuild = false;
  Transform& t = rb.object().transform();
  const Vec3 pos = t.position();
  const Quat rot = t.rotation();
  const Quat inv = glm::conjugate(rot);
  const bool had = b.body != nullptr;
  const bool wasKinematic = b.kinematic;
  const bool kinematic = rb.isKinematic_;
  takeOutOfWorld(s);

  // Each solid collider's pose in the body frame, then the centre of mass they make.
  std::vector<const btCollisionShape*> shapes;
  std::vector<btTransform> locals;
  std::vector<float> volumes;
  Vec3 weighted(0), plain(0);
  float total = 0;
  for (int c : b.solids) {
    ColliderRec& r = colliders_[c];
    Transform& ct = r.comp->object().transform();
    r.pos = ct.position();
    r.rot = ct.rotation();
    const btTransform world = colliderWorldPose(r, r.pos, r.rot, r.scale);
    r.local = toBt(inv * (toVec(world.getOrigin()) - pos), inv * r.rot);
    shapes.push_back(r.shape.get());
    locals.push_back(r.local);
    volumes.push_back(r.volume);
    weighted += r.volume * toVec(r.local.getOrigin());
    plain += toVec(r.local.getOrigin());
    total += r.volume;
  }
  Vec3 com(0);
  if (rb.hasCenterOfMass_)
    com = rb.centerOfMass_;
  else if (total > 1e-9f)
    com = weighted / total;
  else if (!b.solids.empty())
    com = plain / static_cast<float>(b.solids.size());

  // A single unrotated solid at the centre of mass is the body's shape as it stands; anything
  // else needs a compound to place its parts.
  const bool direct = b.solids.size() == 1 && !rb.hasCenterOfMass_ && unrotated(locals[0]);
  std::unique_ptr<btCompoundShape> compound;
  if (direct) {
    colliders_[b.solids[0]].child = 0;
    com = toVec(locals[0].getOrigin());
  } else {
    compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
    for (size_t i = 0; i < b.solids.size(); ++i) {
      ColliderRec& r = colliders_[b.solids[i]];
      btTransform shifted = r.local;
      shifted.setOrigin(r.local.getOrigin() - toBt(com));
      compound->addChildShape(shifted, r.shape.get());
      r.child = static_cast<int>(i);
    }
  }
  btCollisionShape* shape =
      direct ? colliders_[b.solids[0]].shape.get() : static_cast<btCollisionShape*>(compound.get());
  const float mass = kinematic ? 0.0f : rb.mass_;
  const btVector3 inertia =
      kinematic ? btVector3(0, 0, 0) : compoundInertia(shapes, locals, volumes, com, mass);
  if (!had) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    b.body = std::make_unique<btRigidBody>(info);
  } else {
    b.body->setCollisionShape(shape);
    b.body->setMassProps(mass, inertia);
  }
  b.compound = std::move(compound);  // the old compound goes now that nothing refers to it
  b.com = com;
  btRigidBody& body = *b.body;
  // setMassProps marks a massless body static; a kinematic body must stay non-static to be
  // moved and to give its motion to what it touches.
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  body.setCenterOfMassTransform(toBt(pos + rot * com, rot));
  body.updateInertiaTensor();
  body.setDamping(0, 0);  // drag is applied by the step, in the engine's own terms
  body.setSleepingThresholds(0.1f, 0.1f);
  body.setUserIndex(s);
  body.setUserIndex2(kBody);
  if (!had) {
    if (!kinematic) {
      body.setLinearVelocity(toBt(rb.velocity_));
      body.setAngularVelocity(toBt(rb.angularVelocity_));
    }
  } else if (kinematic != wasKinematic) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }
  if (kinematic) {
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else if (!had || wasKinematic) {
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  world_->addRigidBody(&body, kinematic ? kGroupKinematic : kGroupDynamic,
                       kinematic ? kMaskKinematic : kMaskDynamic);
  b.inWorld = true;
  b.kinematic = kinematic;
  applyBodySettings(b);
  if (!had && !kinematic && rb.sleeping_) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
  }
  b.pos = pos;
  b.rot = rot;
  int depth = 0;
  for (const SceneObject* x = rb.object().parent(); x; x = x->parent()) ++depth;
  b.depth = depth;
  orderDirty_ = true;
}

void BulletWorld::applyBodySettings(BodyRec& b) {
  btRigidBody& body = *b.body;
  const Rigidbody& rb = *b.comp;
  if (rb.useGravity_) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(toBt(gravity_));
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  using C = RigidbodyConstraints;
  const C c = rb.constraints_;
  auto free = [&](C flag) { return hasFlag(c, flag) ? btScalar(0) : btScalar(1); };
  const btVector3 linear(free(C::FreezePositionX), free(C::FreezePositionY),
                         free(C::FreezePositionZ));
  const btVector3 angular(free(C::FreezeRotationX), free(C::FreezeRotationY),
                          free(C::FreezeRotationZ));
  body.setLinearFactor(linear);
  body.setAngularFactor(angular);
  // A frozen axis stops at once rather than keeping the speed it had.
  body.setLinearVelocity(body.getLinearVelocity() * linear);
  body.setAngularVelocity(body.getAngularVelocity() * angular);
}

void BulletWorld::releaseBody(BodyRec& b) {
  takeOutOfWorld(static_cast<int>(&b - bodies_.data()));
  b.body.reset();
  b.compound.reset();
}

void BulletWorld::sortBodies() {
  orderDirty_ = false;
  bodyOrder_.clear();
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i].comp) bodyOrder_.push_back(static_cast<int>(i));
  // Parents first, so writing a child's world pose back happens after its parent moved.
  std::stable_sort(bodyOrder_.begin(), bodyOrder_.end(),
                   [this](int a, int b) { return bodies_[a].depth < bodies_[b].depth; });
}

void BulletWorld::setGravity(const Vec3& g) {
  gravity_ = g;
  world_->setGravity(toBt(g));
  for (BodyRec& b : bodies_)
    if (b.comp && b.body) applyBodySettings(b);
}

}  // namespace eng
