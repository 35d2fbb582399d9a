// Registration and flush: which colliders and bodies exist and which body each collider
// belongs to. Shapes are built in bullet_world_shapes.cpp, bodies in bullet_world_bodies.cpp.
#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_plane_algorithm.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/rigidbody.h"

namespace eng {

namespace {

// Triggers take no part in the step's narrow phase: the trigger pass tests them afterwards at
// the poses the step produced, so here they would cost time and give stale answers.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (a->getUserIndex2() == BulletWorld::kTrigger || b->getUserIndex2() == BulletWorld::kTrigger)
    return;
  btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

}  // namespace

BulletWorld::BulletWorld() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  // A convex shape meeting another flat gets its whole contact patch in the first step, not one
  // point: with a single point the landing impulse spins it. Boxes against boxes and planes have
  // tests of their own that find the whole patch at once (and so never run these iterations).
  config_->setConvexConvexMultipointIterations(3, 3);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  dispatcher_->setNearCallback(nearCallback);
  boxPlane_ = std::make_unique<BoxPlaneAlgorithmFactory>();
  boxPlane_->install(*dispatcher_);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<StepSolver>();
  world_ = std::make_unique<StepWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                       config_.get());
  world_->setGravity(toBt(gravity_));
  querySphere_ = std::make_unique<btSphereShape>(btScalar(1));
  moduleWorld_ = std::unique_ptr<ModuleWorld>(new ModuleWorld(*this));
  self_ = std::make_shared<BulletWorld*>(this);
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
  // Handles kept by components go quiet; modules take their Bullet objects out while the bodies
  // they refer to still exist.
  // Nothing is applied any more: a module detaching finds every Bullet body it knew.
  self_.reset();
  ending_ = true;
  for (ModuleRec& m : modules_) {
    if (m.module && m.attached) {
      m.attached = false;
      m.module->detach(*moduleWorld_);
    }
    m.module.reset();
  }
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
  ++structure_;  // kept pose stamps are stale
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
  bodyByObject_.emplace(&rb.object(), s);  // the first body registered on an object counts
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
  ++structure_;  // kept pose stamps are stale
  orderDirty_ = true;
  const int slot = rb.slot_;
  rb.world_ = nullptr;
  rb.slot_ = -1;
  auto it = bodyByObject_.find(&rb.object());
  if (it != bodyByObject_.end() && it->second == slot) {
    bodyByObject_.erase(it);
    // Another body still registered on the same object takes its place.
    for (Component* comp : rb.object().components())
      if (auto* other = dynamic_cast<Rigidbody*>(comp); other && other->world_ == this) {
        bodyByObject_.emplace(&rb.object(), other->slot_);
        break;
      }
  }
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
  ++structure_;  // kept pose stamps are stale
}

void BulletWorld::queueBody(int slot) {
  BodyRec& b = bodies_[slot];
  if (!b.queued) {
    b.queued = true;
    pendingBodies_.push_back(slot);
  }
  dirty_ = true;
  ++structure_;  // kept pose stamps are stale
}

void BulletWorld::queueSubtree(SceneObject& root) {
  for (Component* comp : root.components())
    if (auto* c = dynamic_cast<Collider*>(comp); c && c->world_ == this) queueCollider(c->slot_);
  for (SceneObject* child : root.children()) queueSubtree(*child);
}

int BulletWorld::findBodyFor(const SceneObject& o) const {
  for (const SceneObject* x = &o; x; x = x->parent()) {
    auto it = bodyByObject_.find(x);
    if (it != bodyByObject_.end()) return it->second;
  }
  return -1;
}

Rigidbody* BulletWorld::bodyFor(const SceneObject& o) const {
  const int s = findBodyFor(o);
  return s >= 0 ? bodies_[s].comp : nullptr;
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

btRigidBody* BulletWorld::liveBodyToChange(const Rigidbody& rb) {
  btRigidBody* b = liveBody(rb);
  // A new velocity changes where the body is heading, which the broad phase's bounds cover.
  if (b) markMoved();
  return b;
}

void BulletWorld::markMoved() {
  world_->broadphaseCurrent = false;
  world_->kinematicsStill = false;
}

void BulletWorld::markUntrackedMove() {
  markMoved();
  untrackedMove_ = true;
}

btDiscreteDynamicsWorld& BulletWorld::dynamicsWorld() {
  flush();
  return *world_;
}

Collider* BulletWorld::colliderAt(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= colliders_.size()) return nullptr;
  return colliders_[slot].comp;
}

Vec3 BulletWorld::centerOfMassOffset(const Rigidbody& rb) {
  if (rb.world_ != this || rb.slot_ < 0) return Vec3(0);
  flush();
  return bodies_[rb.slot_].com;
}

// ---- flush ----------------------------------------------------------------------------------

void BulletWorld::flush() {
  if (!dirty_ || ending_ || flushing_) return;
  // What this flush queues meanwhile (a collider placed on a body that is rebuilt) leaves dirty_
  // set for the next one; the step flushes again before it simulates.
  struct Flushing {
    bool& on;
    explicit Flushing(bool& f) : on(f) { on = true; }
    ~Flushing() { on = false; }
  } flushing(flushing_);
  dirty_ = false;
  ++structure_;
  markMoved();  // objects came, went or changed shape: the pairs must be found again
  // Bodies that went away first: their colliders then fall to a body further up or to static.
  for (int s : deadBodies_) {
    detachModulesOf(s);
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
  if (modulesPending_) attachModules();
  if (orderDirty_) sortBodies();
  if (listsDirty_) {
    listsDirty_ = false;
    listenEpoch_ = 0;  // colliders changed body or kind: who hears them is worked out again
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
  r.parent = c.object().parent();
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
      // The body's shape still refers to this collider's shape until the body is rebuilt.
      takeOutOfWorld(r.body);
      b.rebuild = true;
      if (b.comp) queueBody(r.body);
    }
  }
  r.body = -1;
  r.child = -1;
  r.attached = false;
  listsDirty_ = true;
}

}  // namespace eng
