// One fixed step: scene poses in, simulate, poses out, then the trigger pass and the events.
#include <algorithm>
#include <cmath>

#include "platform/core/change_epoch.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace eng {

namespace {

// Poses computed through a parent chain carry rounding; a compound child is re-placed in its
// body only when it really moved.
bool samePose(const btTransform& a, const btTransform& b) {
  constexpr btScalar kPos = 1e-5f, kRot = 1e-6f;
  if ((a.getOrigin() - b.getOrigin()).length2() > kPos * kPos) return false;
  const btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return 1 - std::fabs(qa.dot(qb)) <= kRot;
}

}  // namespace

bool BulletWorld::unchanged(const PoseStamp& s) const {
  return s.root && s.structure == structure_ && s.epoch == ChangeEpoch::now() &&
         s.root->treeVersion() == s.version;
}

void BulletWorld::stamp(PoseStamp& s, SceneObject& o) const {
  s.root = o.root();
  s.epoch = ChangeEpoch::now();
  s.version = s.root->treeVersion();
  s.structure = structure_;
}

void BulletWorld::step(float dt) {
  if (delivering_) return;  // a handler stepping the world again would reuse the event buffers
  ++stepIndex_;
  if (stepIndex_ == 0) stepIndex_ = 1;
  flush();
  pushStatics(stepIndex_);
  pushBodies(dt, true);
  flush();  // shapes whose scale changed
  if (staticMoved_) wakeAroundMovedStatics();
  runModules(true, dt);

  // One substep of exactly dt: no accumulator, no interpolated poses.
  world_->stepSimulation(dt, 0, dt);

  pullBodies();
  pushTriggers();
  flush();  // trigger shapes whose scale changed
  runModules(false, dt);
  // The broad phase at the new poses, for the trigger pass; the next step starts from it.
  world_->refreshBroadphase(dt);
  if (staticMoved_) wakeAroundMovedStatics();

  collectTriggerPairs();
  collectContacts();
  events_.clear();
  diff(prevTriggerPairs_, triggerPairs_, true);
  diff(prevContactPairs_, contactPairs_, false);
  stats_.bodies = static_cast<int>(bodyOrder_.size());
  stats_.colliders = static_cast<int>(triggerSlots_.size() + staticSlots_.size());
  for (int b : bodyOrder_) stats_.colliders += static_cast<int>(bodies_[b].solids.size());
  stats_.triggerPairs = static_cast<int>(triggerPairs_.size());
  stats_.contactPairs = static_cast<int>(contactPairs_.size());
  deliver();
  prevTriggerPairs_.swap(triggerPairs_);
  prevContactPairs_.swap(contactPairs_);
  prevContactData_.swap(contactData_);
  staticMoved_ = false;
}

void BulletWorld::syncTransforms() {
  flush();
  // Moves seen now count as moves of the coming step (for waking what they touch).
  pushStatics(stepIndex_ + 1 == 0 ? 1 : stepIndex_ + 1);
  pushBodies(0, false);
  pushTriggers();
  flush();
  world_->updateAabbs();
  markMoved();  // bounds moved without their pairs
}

// Brings a static or trigger collider to its object's pose, reading the pose once. A changed
// scale is left to the next flush, which rebuilds the shape and places it too.
BulletWorld::PoseSync BulletWorld::syncColliderPose(int s) {
  ColliderRec& r = colliders_[s];
  if (!r.comp || !r.object) return PoseSync::Unchanged;
  // Most colliders of a town never move: their tree's count says so without reading the pose.
  if (unchanged(r.seen)) return PoseSync::Unchanged;
  if (reparented(s)) return PoseSync::Unchanged;
  stamp(r.seen, r.comp->object());
  const Transform::Pose w = r.comp->object().transform().worldPose();
  if (w.scale != r.scale) {
    r.shapeDirty = true;
    queueCollider(s);
    return PoseSync::Reshaped;
  }
  if (w.position == r.pos && w.rotation == r.rot) return PoseSync::Unchanged;
  r.pos = w.position;
  r.rot = w.rotation;
  r.object->setWorldTransform(colliderWorldPose(r, w.position, w.rotation, w.scale));
  r.movedPass = passes_;
  markMoved();
  return PoseSync::Moved;
}

void BulletWorld::pushStatics(uint32_t stamp) {
  for (int s : staticSlots_) {
    if (syncColliderPose(s) == PoseSync::Unchanged) continue;
    colliders_[s].movedAt = stamp;
    staticMoved_ = true;
  }
}

void BulletWorld::pushBodies(float dt, bool forStep) {
  for (int s : bodyOrder_) {
    BodyRec& b = bodies_[s];
    if (!b.comp || !b.inWorld) continue;
    btRigidBody& body = *b.body;
    Rigidbody& rb = *b.comp;
    SceneObject& obj = rb.object();
    // Nothing in the body's tree was set since its poses were last read: nothing to push.
    if (unchanged(b.seen)) {
      if (forStep) beforeStep(b, dt);
      continue;
    }
    stamp(b.seen, obj);
    const Transform::Pose w = obj.transform().worldPose();
    const Vec3 pos = w.position;
    const Quat rot = w.rotation;
    const bool moved = pos != b.pos || rot != b.rot;
    if (moved) {
      markMoved();
      b.movedPass = passes_;
      b.pos = pos;
      b.rot = rot;
      const btTransform pose = toBt(pos + rot * b.com, rot);
      if (b.kinematic) {
        // Bullet derives the kinematic velocity from the last pose to this one.
        body.setWorldTransform(pose);
      } else {
        // Moved by game code: a teleport, keeping the velocity.
        body.setCenterOfMassTransform(pose);
        body.activate(true);
      }
    }
    const Quat inv = glm::conjugate(rot);
    for (int c : b.solids) {
      ColliderRec& r = colliders_[c];
      if (!r.comp || reparented(c)) continue;
      const bool own = &r.comp->object() == &obj;
      const Transform::Pose cw = own ? w : r.comp->object().transform().worldPose();
      const Vec3 scale = cw.scale;
      if (scale != r.scale) {
        r.shapeDirty = true;
        queueCollider(c);
        continue;
      }
      if (own) continue;  // rides on the body's own pose
      const Quat cr = cw.rotation;
      const btTransform world = colliderWorldPose(r, cw.position, cr, scale);
      const btTransform local = toBt(inv * (toVec(world.getOrigin()) - pos), inv * cr);
      if (samePose(local, r.local)) continue;
      if (!b.compound) {
        // The single solid no longer sits where the body's frame was made around it.
        b.rebuild = true;
        queueBody(s);
        continue;
      }
      r.local = local;
      btTransform shifted = local;
      shifted.setOrigin(local.getOrigin() - toBt(b.com));
      b.compound->updateChildTransform(r.child, shifted, true);
      body.activate(true);
      b.movedPass = passes_;
      markMoved();
    }
    if (forStep) beforeStep(b, dt);
  }
}

void BulletWorld::beforeStep(BodyRec& b, float dt) {
  btRigidBody& body = *b.body;
  const Rigidbody& rb = *b.comp;
  b.activeBefore = body.isActive();
  if (!b.kinematic && b.activeBefore) {
    if (rb.drag_ > 0)
      body.setLinearVelocity(body.getLinearVelocity() * std::max(0.0f, 1 - rb.drag_ * dt));
    if (rb.angularDrag_ > 0)
      body.setAngularVelocity(body.getAngularVelocity() * std::max(0.0f, 1 - rb.angularDrag_ * dt));
  }
  b.velocityBefore = toVec(body.getLinearVelocity());
}

void BulletWorld::pullBodies() {
  for (int s : bodyOrder_) {
    BodyRec& b = bodies_[s];
    if (!b.comp || !b.inWorld) continue;
    btRigidBody& body = *b.body;
    if (b.kinematic) {
      b.velocityBefore = toVec(body.getLinearVelocity());  // what its move this step implied
      continue;
    }
    // A body that fell asleep during the step still moved a little during it.
    if (!b.activeBefore && !body.isActive()) continue;
    b.movedPass = passes_;
    const btTransform& pose = body.getWorldTransform();
    const Quat rot = toQuat(pose.getRotation());
    const Vec3 pos = toVec(pose.getOrigin()) - rot * b.com;
    Transform& t = b.comp->object().transform();
    // The write-back is no move by game code: if the poses read before the step still held, they
    // hold after it with this pose.
    const bool current = unchanged(b.seen);
    t.setPositionAndRotation(pos, rot);
    if (current) stamp(b.seen, b.comp->object());
    // What the transform reads back, so the next step sees no move by game code.
    const Transform::Pose back = t.worldPose();
    b.pos = back.position;
    b.rot = back.rotation;
  }
}

void BulletWorld::pushTriggers() {
  for (int s : triggerSlots_) syncColliderPose(s);
}

// An object moved under another parent may now belong to another body (or none): placed again
// by the next flush. Only the collider's own parent is watched, which is what game code changes.
bool BulletWorld::reparented(int slot) {
  ColliderRec& r = colliders_[slot];
  if (r.comp->object().parent() == r.parent) return false;
  queueCollider(slot);
  return true;
}

// Static colliders are asleep as far as Bullet is concerned, so moving one under or onto a
// sleeping body would go unnoticed. Wake the bodies paired with it before the step (pairs of
// the old position) and after it (pairs of the new one).
void BulletWorld::wakeAroundMovedStatics() {
  btOverlappingPairCache* cache = broadphase_->getOverlappingPairCache();
  const int n = cache->getNumOverlappingPairs();
  btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
  for (int i = 0; i < n; ++i) {
    auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    for (int k = 0; k < 2; ++k) {
      btCollisionObject* st = k == 0 ? a : b;
      btCollisionObject* other = k == 0 ? b : a;
      if (st->getUserIndex2() != kStatic || other->getUserIndex2() != kBody) continue;
      if (colliders_[st->getUserIndex()].movedAt == stepIndex_) other->activate(true);
    }
  }
}

}  // namespace eng
