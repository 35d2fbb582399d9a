#pragma once
// Internal to the physics folder: the contact test of a box against a static plane.
//
// Every corner of the box within contact distance of the plane becomes a contact point in the
// same step, so a box that lands flat gets its whole face at once. Bullet's general convex-plane
// test finds one point per pass and needs extra perturbed passes for more, which ran for every
// falling box every step; with one point a crate falling flat lands on a corner and spins.
#include <btBulletDynamicsCommon.h>

namespace eng {

class BoxPlaneAlgorithmFactory {
 public:
  // Takes over box/plane and plane/box pairs in the dispatcher; must outlive it.
  void install(btCollisionDispatcher& d);

 private:
  struct Create : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override;
  };
  Create boxFirst_, planeFirst_;
};

}  // namespace eng
