// Exact shape tests, ray casts and overlap queries.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/scene_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace eng {

namespace {

// Signed distance of a convex shape's deepest point below a plane: negative means overlap.
btScalar belowPlane(const btConvexShape& convex, const btTransform& tc,
                    const btStaticPlaneShape& plane, const btTransform& tp) {
  const btVector3 normal = tp.getBasis() * plane.getPlaneNormal();
  const btVector3 onPlane = tp(plane.getPlaneNormal() * plane.getPlaneConstant());
  const btVector3 deepest = tc(convex.localGetSupportingVertex(-normal * tc.getBasis()));
  return normal.dot(deepest - onPlane);
}

// Closed forms for the pairs triggers meet most (a sphere against a sphere or a box): the same
// answer as the general test below without its iterations. A box is its full extents, the shape
// it stands for; a sphere is its radius.
bool sphereSphere(const btSphereShape& a, const btTransform& ta, const btSphereShape& b,
                  const btTransform& tb) {
  const btScalar r = a.getRadius() + b.getRadius();
  return (tb.getOrigin() - ta.getOrigin()).length2() < r * r;
}

bool sphereBox(const btSphereShape& sphere, const btTransform& ts, const btBoxShape& box,
               const btTransform& tb) {
  const btVector3 c = tb.invXform(ts.getOrigin());  // the sphere's centre in the box's frame
  const btVector3 h = box.getHalfExtentsWithMargin();
  btScalar d2 = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar excess = btFabs(c[i]) - h[i];
    if (excess > 0) d2 += excess * excess;
  }
  const btScalar r = sphere.getRadius();
  return d2 < r * r;
}

}  // namespace

// Whether two shapes at given poses overlap (touching is not enough). Only a yes or no is
// needed, so the convex case runs GJK on the shapes' cores and compares the distance with their
// margins (the shapes Bullet collides are exactly core plus margin) instead of asking for a
// penetration depth, which costs far more when one shape sits deep inside the other (the usual
// case for a trigger). Nothing here allocates.
bool BulletWorld::shapesOverlap(const btCollisionShape* sa, const btTransform& ta,
                                const btCollisionShape* sb, const btTransform& tb) const {
  const bool planeA = sa->getShapeType() == STATIC_PLANE_PROXYTYPE;
  const bool planeB = sb->getShapeType() == STATIC_PLANE_PROXYTYPE;
  if (planeA && planeB) return false;
  if (planeA || planeB) {
    const btCollisionShape* convex = planeA ? sb : sa;
    if (!convex->isConvex()) return false;
    return belowPlane(*static_cast<const btConvexShape*>(convex), planeA ? tb : ta,
                      *static_cast<const btStaticPlaneShape*>(planeA ? sa : sb),
                      planeA ? ta : tb) < 0;
  }
  const int kindA = sa->getShapeType(), kindB = sb->getShapeType();
  if (kindA == SPHERE_SHAPE_PROXYTYPE && kindB == SPHERE_SHAPE_PROXYTYPE)
    return sphereSphere(*static_cast<const btSphereShape*>(sa), ta,
                        *static_cast<const btSphereShape*>(sb), tb);
  if (kindA == SPHERE_SHAPE_PROXYTYPE && kindB == BOX_SHAPE_PROXYTYPE)
    return sphereBox(*static_cast<const btSphereShape*>(sa), ta,
                     *static_cast<const btBoxShape*>(sb), tb);
  if (kindA == BOX_SHAPE_PROXYTYPE && kindB == SPHERE_SHAPE_PROXYTYPE)
    return sphereBox(*static_cast<const btSphereShape*>(sb), tb,
                     *static_cast<const btBoxShape*>(sa), ta);
  if (!sa->isConvex() || !sb->isConvex()) return false;
  const auto* ca = static_cast<const btConvexShape*>(sa);
  const auto* cb = static_cast<const btConvexShape*>(sb);
  btGjkEpaSolver2::sResults res;
  if (btGjkEpaSolver2::Distance(ca, ta, cb, tb, tb.getOrigin() - ta.getOrigin(), res))
    return res.distance < ca->getMarginNonVirtual() + cb->getMarginNonVirtual();
  if (res.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  // GJK gave up (degenerate shapes): let the full penetration query decide.
  return btGjkEpaSolver2::Penetration(ca, ta, cb, tb, tb.getOrigin() - ta.getOrigin(), res);
}

bool BulletWorld::layerAccepts(int slot, LayerMask mask) const {
  const ColliderRec& r = colliders_[slot];
  if (!r.comp) return false;
  if (mask == kAllLayers) return true;
  return (layerBit(r.comp->object().layer()) & mask) != 0;
}

int BulletWorld::bodySlotOf(const Rigidbody* rb) const {
  return rb && rb->world_ == this ? rb->slot_ : -1;
}

RaycastHit BulletWorld::makeHit(int slot, const btVector3& point, const btVector3& normal,
                                float distance) const {
  RaycastHit h;
  h.point = toVec(point);
  h.normal = normalizeOrZero(toVec(normal));
  h.distance = distance;
  h.collider = colliders_[slot].comp;
  h.rigidbody = bodyOf(slot);
  h.object = &h.collider->object();
  return h;
}

// What a query may hit: triggers only when asked, colliders by their object's layer, nothing of
// the ignored body. A body passes the broad phase whole; its colliders are filtered one by one
// as they are hit.
struct QueryCheck {
  QueryCheck(const BulletWorld& w, const QueryFilter& f)
      : world(w), filter(f), ignoreSlot(w.bodySlotOf(f.ignoreBody)) {}

  bool proxyAccepted(const btBroadphaseProxy* proxy) const {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    switch (o->getUserIndex2()) {
      case BulletWorld::kTrigger:
        return filter.hitTriggers && accepts(o->getUserIndex());
      case BulletWorld::kStatic:
        return accepts(o->getUserIndex());
      case BulletWorld::kBody:
        return o->getUserIndex() != ignoreSlot;
      default:
        return false;  // objects a module added
    }
  }

  // The collider a hit on a Bullet object stands for, or -1 when it is filtered out.
  int resolve(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) const {
    const int child = info ? info->m_triangleIndex : -1;
    const int slot = world.colliderOf(o, child);
    return slot >= 0 && accepts(slot) ? slot : -1;
  }

  bool accepts(int slot) const {
    if (!world.layerAccepts(slot, filter.layerMask)) return false;
    const BulletWorld::ColliderRec& r = world.colliders_[slot];
    if (r.trigger && !filter.hitTriggers) return false;
    return ignoreSlot < 0 || r.body != ignoreSlot;
  }

  const BulletWorld& world;
  QueryFilter filter;
  int ignoreSlot;
};

namespace {

btVector3 worldNormal(const btCollisionObject* o, const btVector3& n, bool inWorld) {
  return inWorld ? n : o->getWorldTransform().getBasis() * n;
}

struct RayFilter : btCollisionWorld::RayResultCallback {
  RayFilter(const BulletWorld& w, const QueryFilter& f) : check(w, f) {
    // The default convex cast stops within about 2 mm; wheel rays need better than that.
    if (f.exact) m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return check.proxyAccepted(proxy);
  }
  QueryCheck check;
};

struct ClosestRay : RayFilter {
  using RayFilter::RayFilter;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
    const int s = check.resolve(r.m_collisionObject, r.m_localShapeInfo);
    if (s < 0 || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    slot = s;
    normal = worldNormal(r.m_collisionObject, r.m_hitNormalLocal, inWorld);
    return r.m_hitFraction;
  }
  int slot = -1;
  btVector3 normal{0, 0, 0};
};

struct AllRays : RayFilter {
  using Hit = BulletWorld::RayRecord;
  AllRays(const BulletWorld& w, const QueryFilter& f, std::vector<Hit>& out)
      : RayFilter(w, f), hits(out) {}
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
    const int s = check.resolve(r.m_collisionObject, r.m_localShapeInfo);
    if (s < 0) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    hits.push_back(
        {r.m_hitFraction, s, worldNormal(r.m_collisionObject, r.m_hitNormalLocal, inWorld)});
    return m_closestHitFraction;  // keep going: every hit counts
  }
  std::vector<Hit>& hits;
};

// The ray's end, or false when nothing can be hit.
bool rayEnds(const Vec3& origin, const Vec3& dir, float maxDistance, Vec3& unit, float& length) {
  unit = normalizeOrZero(dir);
  if (unit == Vec3(0) || !(maxDistance > 0)) return false;  // also refuses NaN
  length = std::min(maxDistance, PhysicsWorld::kMaxRayDistance);
  return std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z);
}

}  // namespace

std::optional<RaycastHit> BulletWorld::raycast(const Vec3& origin, const Vec3& dir,
                                               float maxDistance, const QueryFilter& filter) {
  Vec3 unit;
  float length = 0;
  if (!rayEnds(origin, dir, maxDistance, unit, length)) return std::nullopt;
  const btVector3 from = toBt(origin), to = toBt(origin + unit * length);
  const auto hit = moduleRay(from, to, filter);
  if (!hit) return std::nullopt;
  return makeHit(hit->slot, hit->point, hit->normal, hit->fraction * length);
}

std::optional<BulletWorld::ModuleRay> BulletWorld::moduleRay(const btVector3& from,
                                                             const btVector3& to,
                                                             const QueryFilter& filter) {
  flush();
  ClosestRay cb(*this, filter);
  world_->rayTest(from, to, cb);
  if (cb.slot < 0) return std::nullopt;
  ModuleRay r;
  r.object = cb.m_collisionObject;
  r.slot = cb.slot;
  r.fraction = cb.m_closestHitFraction;
  r.point = from.lerp(to, r.fraction);
  r.normal = cb.normal;
  return r;
}

void BulletWorld::raycastAll(std::vector<RaycastHit>& out, const Vec3& origin, const Vec3& dir,
                             float maxDistance, const QueryFilter& filter) {
  out.clear();
  Vec3 unit;
  float length = 0;
  if (!rayEnds(origin, dir, maxDistance, unit, length)) return;
  flush();
  const btVector3 from = toBt(origin), to = toBt(origin + unit * length);
  std::vector<RayRecord>& hits = rayHits_;
  hits.clear();
  AllRays cb(*this, filter, hits);
  world_->rayTest(from, to, cb);
  std::sort(hits.begin(), hits.end(),
            [](const AllRays::Hit& a, const AllRays::Hit& b) { return a.fraction < b.fraction; });
  for (const AllRays::Hit& h : hits) {
    // A shape made of several faces (a plane) may report one crossing twice.
    const Collider* c = colliders_[h.slot].comp;
    bool seen = false;
    for (const RaycastHit& o : out) seen = seen || o.collider == c;
    if (!seen)
      out.push_back(makeHit(h.slot, from.lerp(to, h.fraction), h.normal, h.fraction * length));
  }
}

std::optional<RaycastHit> BulletWorld::shapeCast(const btConvexShape& shape,
                                                 const btTransform& from, const Vec3& unitDir,
                                                 float length, const QueryFilter& filter) {
  struct Closest : btCollisionWorld::ConvexResultCallback {
    Closest(const BulletWorld& w, const QueryFilter& f) : check(w, f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return check.proxyAccepted(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
      // Bullet reports a shape overlapping at the start at 0, and then only when moving further
      // in; the start overlap is passed by whichever way the cast goes, as a ray's is.
      if (r.m_hitFraction <= 0) return m_closestHitFraction;
      const int s = check.resolve(r.m_hitCollisionObject, r.m_localShapeInfo);
      if (s < 0 || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      slot = s;
      point = r.m_hitPointLocal;  // Bullet reports the point in world space under this name
      normal = worldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, inWorld);
      return r.m_hitFraction;
    }
    QueryCheck check;
    int slot = -1;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};
  };
  flush();
  btTransform to = from;
  to.setOrigin(from.getOrigin() + toBt(unitDir * length));
  Closest cb(*this, filter);
  world_->convexSweepTest(&shape, from, to, cb);
  if (cb.slot < 0) return std::nullopt;
  return makeHit(cb.slot, cb.point, cb.normal, cb.m_closestHitFraction * length);
}

void BulletWorld::overlapSphere(std::vector<Collider*>& out, const Vec3& center, float radius,
                                const QueryFilter& filter) {
  out.clear();
  if (!(radius >= 0) || !std::isfinite(radius)) return;
  flush();
  querySphere_->setUnscaledRadius(radius);
  const btTransform pose(btQuaternion::getIdentity(), toBt(center));
  struct Collect : btBroadphaseAabbCallback {
    explicit Collect(std::vector<const btCollisionObject*>& o) : objects(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
      objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
    std::vector<const btCollisionObject*>& objects;
  };
  candidates_.clear();
  Collect collect(candidates_);
  const btVector3 extent(radius, radius, radius);
  broadphase_->aabbTest(toBt(center) - extent, toBt(center) + extent, collect);
  const QueryCheck check(*this, filter);
  for (const btCollisionObject* o : candidates_) {
    if (!check.proxyAccepted(o->getBroadphaseHandle())) continue;
    if (o->getUserIndex2() != kBody) {
      const int s = o->getUserIndex();
      if (shapesOverlap(querySphere_.get(), pose, colliders_[s].shape.get(),
                        o->getWorldTransform()))
        out.push_back(colliders_[s].comp);
      continue;
    }
    const BodyRec& b = bodies_[o->getUserIndex()];
    if (!b.comp) continue;
    for (int k = 0; k < solidCount(b); ++k) {
      const int s = b.solids[k];
      if (!check.accepts(s)) continue;
      const btTransform childPose = o->getWorldTransform() * solidPose(b, k);
      if (shapesOverlap(querySphere_.get(), pose, solidShape(b, k), childPose))
        out.push_back(colliders_[s].comp);
    }
  }
}

}  // namespace eng
