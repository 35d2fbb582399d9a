// Registration and the structural side of the simulation: which Bullet objects exist, what
// shape they have and which body each collider belongs to.
#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace eng {

namespace {

// Broad-phase groups. The masks are symmetric and encode which pairs matter: solid contacts need
// a dynamic body; trigger pairs need a body on at least one side; triggers never pair with
// triggers. Kinematic bodies neither touch static colliders nor each other.
constexpr int kGroupStatic = 1;
constexpr int kGroupDynamic = 2;
constexpr int kGroupKinematic = 4;
constexpr int kGroupStaticTrigger = 8;
constexpr int kGroupBodyTrigger = 16;
constexpr int kMaskStatic = kGroupDynamic | kGroupBodyTrigger;
constexpr int kMaskDynamic =
    kGroupStatic | kGroupDynamic | kGroupKinematic | kGroupStaticTrigger | kGroupBodyTrigger;
constexpr int kMaskKinematic = kGroupDynamic | kGroupStaticTrigger | kGroupBodyTrigger;
constexpr int kMaskStaticTrigger = kGroupDynamic | kGroupKinematic;
constexpr int kMaskBodyTrigger = kGroupStatic | kGroupDynamic | kGroupKinematic;

// Triggers take no part in the step's narrow phase: the trigger pass tests them afterwards at
// the poses the step produced, so here they would cost time and give stale answers.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (a->getUserIndex2() == BulletWorld::kTrigger || b->getUserIndex2() == BulletWorld::kTrigger)
    return;
  btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

float maxAbs(const Vec3& v) {
  return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
}

}  // namespace

BulletWorld::BulletWorld() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  dispatcher_->setNearCallback(nearCallback);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), config_.get());
  world_->setGravity(toBt(gravity_));
  querySphere_ = std::make_unique<btSphereShape>(btScalar(1));
  queryObject_ = std::make_unique<btCollisionObject>();
  queryObject_->setCollisionShape(querySphere_.get());
  queryObject_->forceActivationState(DISABLE_DEACTIVATION);
  // Steady-state steps must not allocate: size the per-step buffers once, generously.
  colliders_.reserve(256);
  bodies_.reserve(64);
  triggerPairs_.reserve(2048);
  prevTriggerPairs_.reserve(2048);
  contactPairs_.reserve(1024);
  prevContactPairs_.reserve(1024);
  contactData_.reserve(1024);
  prevContactData_.reserve(1024);
  contactEntries_.reserve(4096);
  events_.reserve(4096);
  candidates_.reserve(256);
  rayHits_.reserve(64);
}

BulletWorld::~BulletWorld() {
  // Components may outlive this world (the engine tears systems down last, but a component can
  // be destroyed on its own later in some paths): make them forget it.
  for (ColliderRec& r : colliders_) {
    if (r.comp) {
      r.comp->world_ = nullptr;
      r.comp->slot_ = -1;
    }
    if (r.object) world_->removeCollisionObject(r.object.get());
    r.object.reset();
  }
  for (BodyRec& b : bodies_) {
    if (b.comp) {
      b.comp->world_ = nullptr;
      b.comp->slot_ = -1;
    }
    releaseBody(b);
  }
}

// ---- registration -------------------------------------------------------------------------

int BulletWorld::newColliderSlot() {
  if (!freeColliders_.empty()) {
    int s = freeColliders_.back();
    freeColliders_.pop_back();
    return s;
  }
  colliders_.emplace_back();
  return static_cast<int>(colliders_.size()) - 1;
}

int BulletWorld::newBodySlot() {
  if (!freeBodies_.empty()) {
    int s = freeBodies_.back();
    freeBodies_.pop_back();
    return s;
  }
  bodies_.emplace_back();
  return static_cast<int>(bodies_.size()) - 1;
}

uint32_t BulletWorld::takeSerial() {
  if (nextSerial_ == 0) nextSerial_ = 1;  // 0 marks a removed record
  return nextSerial_++;
}

void BulletWorld::addCollider(Collider& c) {
  if (c.world_) return;
  int s = newColliderSlot();
  ColliderRec& r = colliders_[s];
  r = ColliderRec{};
  r.comp = &c;
  r.serial = takeSerial();
  c.world_ = this;
  c.slot_ = s;
  queueCollider(s);
}

void BulletWorld::removeCollider(Collider& c) {
  if (c.world_ != this || c.slot_ < 0) return;
  ColliderRec& r = colliders_[c.slot_];
  r.comp = nullptr;
  r.serial = 0;
  deadColliders_.push_back(c.slot_);
  dirty_ = true;
  c.world_ = nullptr;
  c.slot_ = -1;
}

void BulletWorld::colliderChanged(Collider& c) {
  if (c.world_ != this || c.slot_ < 0) return;
  colliders_[c.slot_].shapeDirty = true;
  queueCollider(c.slot_);
}

void BulletWorld::addBody(Rigidbody& rb) {
  if (rb.world_) return;
  int s = newBodySlot();
  BodyRec& b = bodies_[s];
  b = BodyRec{};
  b.comp = &rb;
  b.serial = takeSerial();
  rb.world_ = this;
  rb.slot_ = s;
  queueBody(s);
  // Colliders below may now belong to this body instead of a body further up or none.
  queueSubtree(rb.object());
  orderDirty_ = true;
}

void BulletWorld::removeBody(Rigidbody& rb) {
  if (rb.world_ != this || rb.slot_ < 0) return;
  BodyRec& b = bodies_[rb.slot_];
  if (b.body && b.inWorld && !b.kinematic) {
    // Kept for when the body comes back.
    rb.velocity_ = toVec(b.body->getLinearVelocity());
    rb.angularVelocity_ = toVec(b.body->getAngularVelocity());
    rb.sleeping_ = b.body->getActivationState() == ISLAND_SLEEPING;
  }
  for (int c : b.solids) queueCollider(c);
  for (int c : b.triggers) queueCollider(c);
  b.comp = nullptr;
  b.serial = 0;
  deadBodies_.push_back(rb.slot_);
  dirty_ = true;
  orderDirty_ = true;
  rb.world_ = nullptr;
  rb.slot_ = -1;
}

void BulletWorld::bodyChanged(Rigidbody& rb) {
  if (rb.world_ != this || rb.slot_ < 0) return;
  bodies_[rb.slot_].rebuild = true;
  queueBody(rb.slot_);
}

void BulletWorld::bodySettingsChanged(Rigidbody& rb) {
  if (rb.world_ != this || rb.slot_ < 0) return;
  BodyRec& b = bodies_[rb.slot_];
  if (b.body) applyBodySettings(b);
}

void BulletWorld::queueCollider(int slot) {
  ColliderRec& r = colliders_[slot];
  if (!r.queued) {
    r.queued = true;
    pendingColliders_.push_back(slot);
  }
  dirty_ = true;
}

void BulletWorld::queueBody(int slot) {
  BodyRec& b = bodies_[slot];
  if (!b.queued) {
    b.queued = true;
    pendingBodies_.push_back(slot);
  }
  dirty_ = true;
}

void BulletWorld::queueSubtree(SceneObject& root) {
  for (Component* comp : root.components())
    if (auto* c = dynamic_cast<Collider*>(comp); c && c->world_ == this) queueCollider(c->slot_);
  for (SceneObject* child : root.children()) queueSubtree(*child);
}

int BulletWorld::findBodyFor(SceneObject& o) const {
  for (const SceneObject* x = &o; x; x = x->parent())
    for (Component* comp : x->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp); rb && rb->world_ == this) return rb->slot_;
  return -1;
}

Rigidbody* BulletWorld::attachedBody(const Collider& c) {
  if (c.world_ != this || c.slot_ < 0) return nullptr;
  flush();
  return bodyOf(c.slot_);
}

btRigidBody* BulletWorld::liveBody(const Rigidbody& rb) {
  if (rb.world_ != this || rb.slot_ < 0) return nullptr;
  flush();
  BodyRec& b = bodies_[rb.slot_];
  return b.inWorld ? b.body.get() : nullptr;
}

Vec3 BulletWorld::centerOfMassOffset(const Rigidbody& rb) {
  if (rb.world_ != this || rb.slot_ < 0) return Vec3(0);
  flush();
  return bodies_[rb.slot_].com;
}

// ---- flush ----------------------------------------------------------------------------------

void BulletWorld::flush() {
  if (!dirty_) return;
  dirty_ = false;
  // Bodies that went away first: their colliders then fall to a body further up or to static.
  for (int s : deadBodies_) {
    BodyRec& b = bodies_[s];
    while (!b.solids.empty()) detachCollider(b.solids.back());
    while (!b.triggers.empty()) detachCollider(b.triggers.back());
    releaseBody(b);
    b = BodyRec{};
    freeBodies_.push_back(s);
  }
  deadBodies_.clear();
  for (int s : deadColliders_) {
    detachCollider(s);
    colliders_[s] = ColliderRec{};
    freeColliders_.push_back(s);
  }
  deadColliders_.clear();
  for (size_t i = 0; i < pendingColliders_.size(); ++i) {
    int s = pendingColliders_[i];
    colliders_[s].queued = false;
    if (colliders_[s].comp) placeCollider(s);
  }
  pendingColliders_.clear();
  for (size_t i = 0; i < pendingBodies_.size(); ++i) {
    int s = pendingBodies_[i];
    bodies_[s].queued = false;
    if (bodies_[s].comp && bodies_[s].rebuild) rebuildBody(s);
  }
  pendingBodies_.clear();
  if (orderDirty_) sortBodies();
  if (listsDirty_) {
    listsDirty_ = false;
    triggerSlots_.clear();
    staticSlots_.clear();
    for (size_t i = 0; i < colliders_.size(); ++i) {
      const ColliderRec& r = colliders_[i];
      if (!r.comp || !r.object) continue;
      (r.trigger ? triggerSlots_ : staticSlots_).push_back(static_cast<int>(i));
    }
  }
}

void BulletWorld::placeCollider(int s) {
  ColliderRec& r = colliders_[s];
  Collider& c = *r.comp;
  const bool plane = c.shape().kind == ColliderShape::Kind::Plane;
  const int body = plane ? -1 : findBodyFor(c.object());
  const bool trigger = c.isTrigger();
  const bool reshape = r.shapeDirty || !r.shape;
  const bool same = r.attached && body == r.body && trigger == r.trigger;
  // Bullet must let go of the old shape before it is replaced.
  if (!same || reshape) detachCollider(s);
  if (reshape) buildShape(r);
  if (r.attached) return;
  r.body = body;
  r.trigger = trigger;
  r.attached = true;
  listsDirty_ = true;
  if (body >= 0 && !trigger) {
    bodies_[body].solids.push_back(s);
    bodies_[body].rebuild = true;
    queueBody(body);
    return;
  }
  if (body >= 0) bodies_[body].triggers.push_back(s);
  makeOwnObject(s);
}

void BulletWorld::detachCollider(int s) {
  ColliderRec& r = colliders_[s];
  if (!r.attached) return;
  if (r.object) {
    world_->removeCollisionObject(r.object.get());
    r.object.reset();
  }
  if (r.body >= 0) {
    BodyRec& b = bodies_[r.body];
    std::vector<int>& list = r.trigger ? b.triggers : b.solids;
    list.erase(std::remove(list.begin(), list.end(), s), list.end());
    if (!r.trigger) {
      // The compound still points at this collider's shape until the body is rebuilt.
      if (b.body && b.inWorld) {
        world_->removeRigidBody(b.body.get());
        b.inWorld = false;
      }
      b.rebuild = true;
      if (b.comp) queueBody(r.body);
    }
  }
  r.body = -1;
  r.child = -1;
  r.attached = false;
  listsDirty_ = true;
}

void BulletWorld::buildShape(ColliderRec& r) {
  const ColliderShape spec = r.comp->shape();
  const Vec3 lossy = r.comp->object().transform().lossyScale();
  const Vec3 s = glm::abs(lossy);
  r.scale = lossy;
  r.shapeDirty = false;
  constexpr float kPi = 3.14159265f;
  switch (spec.kind) {
    case ColliderShape::Kind::Box: {
      const Vec3 half = 0.5f * glm::abs(spec.size) * s;
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // Bullet keeps its margin inside the box; a thin box needs a thinner one.
      const float smallest = std::min(half.x, std::min(half.y, half.z));
      box->setMargin(std::min(0.04f, 0.2f * smallest));
      r.volume = 8 * half.x * half.y * half.z;
      r.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      const float radius = std::fabs(spec.radius) * maxAbs(s);
      r.shape = std::make_unique<btSphereShape>(radius);
      r.volume = 4.0f / 3.0f * kPi * radius * radius * radius;
      break;
    }
    case ColliderShape::Kind::Capsule: {
      const int axis = spec.direction;
      const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float radius = std::fabs(spec.radius) * radial;
      const float length = std::fabs(spec.height) * s[axis];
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
  return toBt(objPos + objRot * (r.comp->center() * scale), objRot);
}

void BulletWorld::makeOwnObject(int s) {
  ColliderRec& r = colliders_[s];
  Transform& t = r.comp->object().transform();
  r.pos = t.position();
  r.rot = t.rotation();
  r.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *r.object;
  o.setCollisionShape(r.shape.get());
  o.setWorldTransform(colliderWorldPose(r, r.pos, r.rot, r.scale));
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

// ---- bodies ---------------------------------------------------------------------------------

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

}  // namespace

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
  if (had && b.inWorld) {
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
  }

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
  if (total > 1e-9f)
    com = weighted / total;
  else if (!b.solids.empty())
    com = plain / static_cast<float>(b.solids.size());

  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
  for (size_t i = 0; i < b.solids.size(); ++i) {
    ColliderRec& r = colliders_[b.solids[i]];
    btTransform shifted = r.local;
    shifted.setOrigin(r.local.getOrigin() - toBt(com));
    compound->addChildShape(shifted, r.shape.get());
    r.child = static_cast<int>(i);
  }
  const float mass = kinematic ? 0.0f : rb.mass_;
  const btVector3 inertia =
      kinematic ? btVector3(0, 0, 0) : compoundInertia(shapes, locals, volumes, com, mass);
  if (!had) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    b.body = std::make_unique<btRigidBody>(info);
  } else {
    b.body->setCollisionShape(compound.get());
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
  if (b.body && b.inWorld) world_->removeRigidBody(b.body.get());
  b.inWorld = false;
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
