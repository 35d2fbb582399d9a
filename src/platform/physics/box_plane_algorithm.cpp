/*
 * Replaces Bullet's handling of box and static plane pairs with a direct test of the eight
 * corners. install() registers two creators, one for each order of the pair, and Bullet calls them
 * to make an algorithm for a pair. The algorithm holds the pair's manifold from construction to
 * destruction, and processCollision() adds to it and refreshes it. The swapped flag carries the
 * pair's order from creator to algorithm, which needs it to tell box from plane.
 */
#include "platform/physics/box_plane_algorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <new>

namespace eng {

namespace {

class BoxPlaneAlgorithm final : public btCollisionAlgorithm {
 public:
  BoxPlaneAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                    const btCollisionObjectWrapper* box, const btCollisionObjectWrapper* plane,
                    bool swapped)
      : btCollisionAlgorithm(ci), swapped_(swapped) {
    // The manifold's order is box first, plane second, whichever way the pair came.
    if (m_dispatcher->needsCollision(box->getCollisionObject(), plane->getCollisionObject()))
      manifold_ =
          m_dispatcher->getNewManifold(box->getCollisionObject(), plane->getCollisionObject());
  }
  ~BoxPlaneAlgorithm() override {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                        const btDispatcherInfo&, btManifoldResult* out) override {
    if (!manifold_) return;
    const btCollisionObjectWrapper* boxWrap = swapped_ ? w1 : w0;
    const btCollisionObjectWrapper* planeWrap = swapped_ ? w0 : w1;
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const auto* plane = static_cast<const btStaticPlaneShape*>(planeWrap->getCollisionShape());
    const btTransform& tb = boxWrap->getWorldTransform();
    const btTransform& tp = planeWrap->getWorldTransform();
    const btVector3 normal = tp.getBasis() * plane->getPlaneNormal();
    // Moves the plane's constant into world space, so that normal.dot(p) - offset is the signed
    // distance of a point p. With an upward normal, constant 0 and the plane's origin at height 2,
    // offset is 2.
    const btScalar offset = plane->getPlaneConstant() + normal.dot(tp.getOrigin());
    out->setPersistentManifold(manifold_);

    // Corner distances: the centre's, plus or minus each half axis projected on the normal. The
    // corners with margin are the box Bullet collides with everywhere else.
    const btVector3 h = box->getHalfExtentsWithMargin();
    const btMatrix3x3& basis = tb.getBasis();
    btVector3 axis[3];
    btScalar along[3];
    btScalar reach = 0;
    for (int i = 0; i < 3; ++i) {
      axis[i] = basis.getColumn(i) * h[i];
      along[i] = normal.dot(axis[i]);
      reach += btFabs(along[i]);
    }
    const btScalar centre = normal.dot(tb.getOrigin()) - offset;
    const btScalar threshold = manifold_->getContactBreakingThreshold();
    // centre - reach is the distance of the nearest or deepest corner, so a box out of range skips
    // the loop. An unrotated box of half height 0.5 with its centre 0.5 above the plane gives 0.
    if (centre - reach < threshold) {
      for (int k = 0; k < 8; ++k) {
        btVector3 corner = tb.getOrigin();
        btScalar distance = centre;
        for (int i = 0; i < 3; ++i) {
          // Each bit of k picks a side on one axis: k = 5, binary 101, takes plus on axes 0 and 2
          // and minus on axis 1.
          const btScalar sign = (k >> i) & 1 ? btScalar(1) : btScalar(-1);
          corner += sign * axis[i];
          distance += sign * along[i];
        }
        // Bullet wants the point on the second body, here the plane, so the corner is moved along
        // the normal onto it. A negative distance means penetration.
        if (distance < threshold)
          out->addContactPoint(normal, corner - distance * normal, distance);
      }
    }
    // Also runs when no corner is near, so that old points of a box that has lifted off are
    // dropped.
    if (manifold_->getNumContacts()) out->refreshContactPoints();
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }

  void getAllContactManifolds(btManifoldArray& out) override {
    if (manifold_) out.push_back(manifold_);
  }

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool swapped_;
};

}  // namespace

btCollisionAlgorithm* BoxPlaneAlgorithmFactory::Create::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
    const btCollisionObjectWrapper* w1) {
  // The memory belongs to the dispatcher, which runs the destructor and takes the block back
  // itself; hence placement new.
  void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxPlaneAlgorithm));
  if (m_swapped) return new (mem) BoxPlaneAlgorithm(ci, w1, w0, true);
  return new (mem) BoxPlaneAlgorithm(ci, w0, w1, false);
}

void BoxPlaneAlgorithmFactory::install(btCollisionDispatcher& d) {
  // Bullet keeps the flag false by default, so only the creator for plane-first pairs needs it
  // set.
  planeFirst_.m_swapped = true;
  d.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, STATIC_PLANE_PROXYTYPE, &boxFirst_);
  d.registerCollisionCreateFunc(STATIC_PLANE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &planeFirst_);
}

}  // namespace eng
