// Which pairs touch after a step, how that differs from the step before, and delivery.
//
// Trigger pairs: the broad phase (refreshed after the step) proposes every pair that involves a
// trigger; each is confirmed by an exact test of the two shapes at their new poses, one test per
// solid collider of a body. Contact pairs: read from the contact manifolds the step produced,
// per collider (a manifold point's child index names the collider of a compound), for the
// colliders some component listens to; the rest are never looked at.
//
// Both lists are sorted by the pair's serial key; a merge with the previous step's list gives
// enter, stay and exit without any map, so a steady step allocates nothing.
#include <algorithm>
#include <iterator>

#include "platform/core/change_epoch.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace eng {

namespace {

uint64_t keyOf(uint32_t a, uint32_t b) {
  return (static_cast<uint64_t>(a) << 32) | b;
}

bool aabbOverlap(const btVector3& mn0, const btVector3& mx0, const btVector3& mn1,
                 const btVector3& mx1) {
  return mn0.x() <= mx1.x() && mx0.x() >= mn1.x() && mn0.y() <= mx1.y() && mx0.y() >= mn1.y() &&
         mn0.z() <= mx1.z() && mx0.z() >= mn1.z();
}

}  // namespace

bool BulletWorld::alive(int slot, uint32_t serial) const {
  return serial != 0 && slot >= 0 && static_cast<size_t>(slot) < colliders_.size() &&
         colliders_[slot].serial == serial && colliders_[slot].comp != nullptr;
}

Rigidbody* BulletWorld::bodyOf(int colliderSlot) const {
  const ColliderRec& r = colliders_[colliderSlot];
  if (r.body < 0) return nullptr;
  return bodies_[r.body].comp;
}

int BulletWorld::colliderOf(const btCollisionObject* o, int childIndex) const {
  const int kind = o->getUserIndex2();
  const int idx = o->getUserIndex();
  if (kind == kStatic || kind == kTrigger) return colliders_[idx].comp ? idx : -1;
  if (kind != kBody) return -1;
  const BodyRec& b = bodies_[idx];
  // A body shaped by its one solid has no children to name.
  if (!b.compound || (childIndex < 0 && b.solids.size() == 1)) childIndex = 0;
  if (childIndex < 0 || static_cast<size_t>(childIndex) >= b.solids.size()) return -1;
  const int c = b.solids[childIndex];
  return colliders_[c].comp ? c : -1;
}

// Whether a collider has stood still since the last trigger pass: its own object's move for
// static colliders and triggers, its body's for a body's solids.
bool BulletWorld::stillSincePass(int slot) const {
  const ColliderRec& r = colliders_[slot];
  if (r.object || r.body < 0) return r.movedPass != passes_;
  return bodies_[r.body].movedPass != passes_;
}

// A pair whose two sides have not moved since the last pass, with nothing reshaped or added
// meanwhile, has the answer it had then: the pairs that overlapped are carried over without a
// test, and the broad phase's still pairs are passed by.
void BulletWorld::collectTriggerPairs() {
  const bool carry = !untrackedMove_ && passStructure_ == structure_;
  triggerPairs_.clear();
  testedPairs_.clear();
  if (carry)
    for (const Pair& p : prevTriggerPairs_)
      if (alive(p.a, p.sa) && alive(p.b, p.sb) && stillSincePass(p.a) && stillSincePass(p.b))
        triggerPairs_.push_back(p);
  int tests = 0, kept = 0;
  btOverlappingPairCache* cache = broadphase_->getOverlappingPairCache();
  const int n = cache->getNumOverlappingPairs();
  btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
  for (int i = 0; i < n; ++i) {
    const auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    const bool t0 = o0->getUserIndex2() == kTrigger, t1 = o1->getUserIndex2() == kTrigger;
    if (t0 == t1) continue;  // no trigger, or two triggers: nothing to report
    const btCollisionObject* trig = t0 ? o0 : o1;
    const btCollisionObject* other = t0 ? o1 : o0;
    const int ts = trig->getUserIndex();
    const ColliderRec& tr = colliders_[ts];
    if (!tr.comp) continue;
    const bool triggerStill = carry && tr.movedPass != passes_;
    if (other->getUserIndex2() == kStatic) {
      const int cs = other->getUserIndex();
      const ColliderRec& cr = colliders_[cs];
      if (!cr.comp || tr.body < 0) continue;  // a static trigger ignores static colliders
      if (triggerStill && cr.movedPass != passes_) {
        ++kept;
        continue;
      }
      ++tests;
      if (shapesOverlap(tr.shape.get(), trig->getWorldTransform(), cr.shape.get(),
                        other->getWorldTransform()))
        testedPairs_.push_back({keyOf(tr.serial, cr.serial), ts, cs, tr.serial, cr.serial, -1});
      continue;
    }
    if (other->getUserIndex2() != kBody) continue;
    const int bs = other->getUserIndex();
    const BodyRec& b = bodies_[bs];
    if (!b.comp || bs == tr.body) continue;  // a body's own trigger does not report the body
    if (triggerStill && b.movedPass != passes_) {
      kept += solidCount(b);
      continue;
    }
    const btBroadphaseProxy* tp = trig->getBroadphaseHandle();
    const btTransform& bodyPose = b.body->getWorldTransform();
    const int children = solidCount(b);
    for (int k = 0; k < children; ++k) {
      const int cs = b.solids[k];
      const ColliderRec& cr = colliders_[cs];
      if (!cr.comp) continue;
      const btTransform childPose = b.compound ? bodyPose * solidPose(b, k) : bodyPose;
      const btCollisionShape* childShape = solidShape(b, k);
      btVector3 mn, mx;
      childShape->getAabb(childPose, mn, mx);
      if (!aabbOverlap(mn, mx, tp->m_aabbMin, tp->m_aabbMax)) continue;
      ++tests;
      if (shapesOverlap(tr.shape.get(), trig->getWorldTransform(), childShape, childPose))
        testedPairs_.push_back({keyOf(tr.serial, cr.serial), ts, cs, tr.serial, cr.serial, -1});
    }
  }
  // The pair cache keeps pairs in the order they were found, which is mostly the serial order
  // already: checking first saves the sort on most steps.
  const auto byKey = [](const Pair& a, const Pair& b) { return a.key < b.key; };
  if (!std::is_sorted(testedPairs_.begin(), testedPairs_.end(), byKey))
    std::sort(testedPairs_.begin(), testedPairs_.end(), byKey);
  if (triggerPairs_.empty()) {
    triggerPairs_.swap(testedPairs_);
  } else if (!testedPairs_.empty()) {
    mergedPairs_.clear();
    std::merge(triggerPairs_.begin(), triggerPairs_.end(), testedPairs_.begin(), testedPairs_.end(),
               std::back_inserter(mergedPairs_), byKey);
    triggerPairs_.swap(mergedPairs_);
  }
  stats_.exactTriggerTests = tests + kept;
  stats_.keptTriggerTests = kept;
  passStructure_ = structure_;
  untrackedMove_ = false;
  if (++passes_ == 0) passes_ = 1;
}

namespace {

struct Hears {
  bool collisions = false, triggers = false;
  bool collisionStays = false, triggerStays = false;
};

Hears hearsOn(const SceneObject& o) {
  Hears h;
  for (const Component* c : o.components()) {
    h.collisions = h.collisions || c->overridesCollisionHooks();
    h.triggers = h.triggers || c->overridesTriggerHooks();
    h.collisionStays = h.collisionStays || c->overridesCollisionStay();
    h.triggerStays = h.triggerStays || c->overridesTriggerStay();
  }
  return h;
}

}  // namespace

// Which objects some component hears collisions or triggers on. Worked out again whenever
// components or the tree changed (a component added inside a handler included); a component
// disabled meanwhile still counts, which only costs time.
void BulletWorld::refreshListeners() {
  if (listenEpoch_ == ChangeEpoch::now()) return;
  listenEpoch_ = ChangeEpoch::now();
  for (BodyRec& b : bodies_) b.listens = false;
  for (ColliderRec& r : colliders_) {
    if (!r.comp || !r.attached) continue;
    const SceneObject& own = r.comp->object();
    const Hears mine = hearsOn(own);
    Hears body;
    const BodyRec* b = r.body >= 0 ? &bodies_[r.body] : nullptr;
    if (b && b->comp && &b->comp->object() != &own) body = hearsOn(b->comp->object());
    r.ownHearsCollisions = mine.collisions;
    r.ownHearsTriggers = mine.triggers;
    r.bodyHearsCollisions = body.collisions;
    r.bodyHearsTriggers = body.triggers;
    r.ownHearsCollisionStays = mine.collisionStays;
    r.ownHearsTriggerStays = mine.triggerStays;
    r.bodyHearsCollisionStays = body.collisionStays;
    r.bodyHearsTriggerStays = body.triggerStays;
    r.listens = !r.trigger && (mine.collisions || body.collisions);
    if (b && r.listens) bodies_[r.body].listens = true;
  }
}

bool BulletWorld::objectListens(const btCollisionObject* o) const {
  switch (o->getUserIndex2()) {
    case kStatic:
      return colliders_[o->getUserIndex()].listens;
    case kBody:
      return bodies_[o->getUserIndex()].listens;
    default:
      return false;
  }
}

void BulletWorld::collectContacts() {
  contactEntries_.clear();
  refreshListeners();
  const int nm = dispatcher_->getNumManifolds();
  for (int m = 0; m < nm; ++m) {
    const btPersistentManifold* man = dispatcher_->getManifoldByIndexInternal(m);
    const int np = man->getNumContacts();
    if (np == 0) continue;
    const btCollisionObject* b0 = man->getBody0();
    const btCollisionObject* b1 = man->getBody1();
    if (!objectListens(b0) && !objectListens(b1)) continue;
    for (int p = 0; p < np; ++p) {
      const btManifoldPoint& pt = man->getContactPoint(p);
      const int c0 = colliderOf(b0, pt.m_index0), c1 = colliderOf(b1, pt.m_index1);
      if (c0 < 0 || c1 < 0 || c0 == c1) continue;
      if (!colliders_[c0].listens && !colliders_[c1].listens) continue;
      const uint32_t s0 = colliders_[c0].serial, s1 = colliders_[c1].serial;
      const bool swap = s1 < s0;
      ContactEntry e;
      e.a = swap ? c1 : c0;
      e.b = swap ? c0 : c1;
      e.sa = swap ? s1 : s0;
      e.sb = swap ? s0 : s1;
      e.key = keyOf(e.sa, e.sb);
      // Bullet's normal points from body 1 toward body 0.
      const btVector3 n = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
      e.point.point = toVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      e.point.normal = toVec(n);
      e.point.separation = pt.getDistance();
      e.impulse = pt.getAppliedImpulse();
      contactEntries_.push_back(e);
    }
  }
  std::sort(contactEntries_.begin(), contactEntries_.end(),
            [](const ContactEntry& a, const ContactEntry& b) { return a.key < b.key; });
  contactPairs_.clear();
  contactData_.clear();
  for (size_t i = 0; i < contactEntries_.size();) {
    const ContactEntry& first = contactEntries_[i];
    Pair pair{first.key, first.a,  first.b,
              first.sa,  first.sb, static_cast<int>(contactData_.size())};
    ContactData& d = contactData_.emplace_back();
    const int ba = colliders_[first.a].body, bb = colliders_[first.b].body;
    d.velocityA = ba >= 0 ? bodies_[ba].velocityBefore : Vec3(0);
    d.velocityB = bb >= 0 ? bodies_[bb].velocityBefore : Vec3(0);
    for (; i < contactEntries_.size() && contactEntries_[i].key == first.key; ++i) {
      const ContactEntry& e = contactEntries_[i];
      d.impulseOnA += e.point.normal * e.impulse;
      if (d.count < Collision::kMaxContacts) d.points[d.count++] = e.point;
    }
    contactPairs_.push_back(pair);
  }
}

void BulletWorld::diff(std::vector<Pair>& prev, std::vector<Pair>& cur, bool trigger) {
  size_t i = 0, j = 0;
  while (i < prev.size() || j < cur.size()) {
    if (j == cur.size() || (i < prev.size() && prev[i].key < cur[j].key)) {
      const Pair& p = prev[i++];
      // A pair whose collider went away just ends.
      if (alive(p.a, p.sa) && alive(p.b, p.sb)) events_.push_back({EventKind::Exit, trigger, p});
    } else if (i == prev.size() || cur[j].key < prev[i].key) {
      events_.push_back({EventKind::Enter, trigger, cur[j++]});
    } else {
      events_.push_back({EventKind::Stay, trigger, cur[j++]});
      ++i;
    }
  }
}

void BulletWorld::deliver() {
  stats_.triggerEnter = stats_.triggerStay = stats_.triggerExit = 0;
  stats_.collisionEnter = stats_.collisionStay = stats_.collisionExit = 0;
  delivering_ = true;
  for (size_t k = 0; k < events_.size(); ++k) {
    const Event e = events_[k];
    if (e.trigger && e.kind == EventKind::Stay) {
      deliverTriggerStay(e.pair);
      continue;
    }
    deliverSide(e, true);
    deliverSide(e, false);
  }
  delivering_ = false;
}

namespace {

bool gone(const SceneObject& o) {
  return o.isDestroying();
}

}  // namespace

// One side of an event: the receiving collider's object and, if different, its body's object.
// A trigger event carries only the other collider, so only a collision builds its record.
void BulletWorld::deliverSide(const Event& e, bool aReceives) {
  if (e.trigger) return deliverTo(e, aReceives, nullptr);
  Collision col;
  if (e.kind != EventKind::Exit && e.pair.data >= 0) {
    const ContactData& d = contactData_[e.pair.data];
    const float sign = aReceives ? 1.0f : -1.0f;
    col.contactCount = d.count;
    for (int i = 0; i < d.count; ++i) {
      col.contacts[i] = d.points[i];
      col.contacts[i].normal *= sign;
    }
    col.impulse = d.impulseOnA * sign;
    col.relativeVelocity = aReceives ? d.velocityB - d.velocityA : d.velocityA - d.velocityB;
  }
  deliverTo(e, aReceives, &col);
}

// Every handler may disable or destroy anything, so each delivery re-checks both colliders.
void BulletWorld::deliverTo(const Event& e, bool aReceives, Collision* col) {
  const int rs = aReceives ? e.pair.a : e.pair.b;
  const int os = aReceives ? e.pair.b : e.pair.a;
  const uint32_t rser = aReceives ? e.pair.sa : e.pair.sb;
  const uint32_t oser = aReceives ? e.pair.sb : e.pair.sa;
  for (int target = 0; target < 2; ++target) {
    if (!alive(rs, rser) || !alive(os, oser)) return;
    Collider& recv = *colliders_[rs].comp;
    Collider& other = *colliders_[os].comp;
    SceneObject* to = &recv.object();
    if (target == 1) {
      Rigidbody* rb = bodyOf(rs);
      if (!rb || &rb->object() == to) return;
      to = &rb->object();
    }
    if (gone(*to) || gone(other.object())) continue;
    // Counted as delivered to the object; its components are called only if one of them hears
    // this kind of event (a component added by an earlier handler included).
    refreshListeners();
    const ColliderRec& rr = colliders_[rs];
    const bool own = target == 0;
    const bool hears =
        e.kind == EventKind::Stay
            ? (e.trigger ? (own ? rr.ownHearsTriggerStays : rr.bodyHearsTriggerStays)
                         : (own ? rr.ownHearsCollisionStays : rr.bodyHearsCollisionStays))
            : (e.trigger ? (own ? rr.ownHearsTriggers : rr.bodyHearsTriggers)
                         : (own ? rr.ownHearsCollisions : rr.bodyHearsCollisions));
    countDelivered(e);
    if (!hears) continue;
    if (col) {
      col->collider = &other;
      col->rigidbody = bodyOf(os);
      col->object = &other.object();
    }
    switch (e.kind) {
      case EventKind::Enter:
        if (col)
          Engine::sendCollisionEnter(*to, *col);
        else
          Engine::sendTriggerEnter(*to, other);
        break;
      case EventKind::Stay:
        if (col)
          Engine::sendCollisionStay(*to, *col);
        else
          Engine::sendTriggerStay(*to, other);
        break;
      case EventKind::Exit:
        if (col)
          Engine::sendCollisionExit(*to, *col);
        else
          Engine::sendTriggerExit(*to, other);
        break;
    }
  }
}

// The event a town sends most: the checks of deliverTo, in one place. Who hears what changes only
// when a handler ran, so the listeners are looked at again only then.
void BulletWorld::deliverTriggerStay(const Pair& p) {
  refreshListeners();
  for (int side = 0; side < 2; ++side) {
    const bool aReceives = side == 0;
    const int rs = aReceives ? p.a : p.b;
    const int os = aReceives ? p.b : p.a;
    const uint32_t rser = aReceives ? p.sa : p.sb;
    const uint32_t oser = aReceives ? p.sb : p.sa;
    for (int target = 0; target < 2; ++target) {
      if (!alive(rs, rser) || !alive(os, oser)) break;
      const ColliderRec& rr = colliders_[rs];
      Collider& other = *colliders_[os].comp;
      SceneObject* to = &rr.comp->object();
      if (target == 1) {
        Rigidbody* rb = bodyOf(rs);
        if (!rb || &rb->object() == to) break;
        to = &rb->object();
      }
      if (gone(*to) || gone(other.object())) continue;
      ++stats_.triggerStay;
      if (!(target == 0 ? rr.ownHearsTriggerStays : rr.bodyHearsTriggerStays)) continue;
      Engine::sendTriggerStay(*to, other);
      refreshListeners();  // the handler may have added or enabled a listener
    }
  }
}

void BulletWorld::countDelivered(const Event& e) {
  int* counters[2][3] = {
      {&stats_.collisionEnter, &stats_.collisionStay, &stats_.collisionExit},
      {&stats_.triggerEnter, &stats_.triggerStay, &stats_.triggerExit},
  };
  ++*counters[e.trigger ? 1 : 0][static_cast<int>(e.kind)];
}

}  // namespace eng
