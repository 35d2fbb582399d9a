#pragma once
// Internal to the physics folder: the Bullet solver and dynamics world a BulletWorld steps, each
// changed where the engine's use of them differs from Bullet's defaults.
#include <btBulletDynamicsCommon.h>

namespace eng {

// The solver of a BulletWorld. Bullet sizes its work arrays to exactly what each step needs, so
// a scene whose contacts grow by a few reallocates on many steps; this one keeps room for twice
// the largest need seen, so a scene that has settled allocates nothing.
class StepSolver final : public btSequentialImpulseConstraintSolver {
 protected:
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                        btPersistentManifold** manifolds, int numManifolds,
                                        btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info,
                                        btIDebugDraw* debugDrawer) override;
};

// The dynamics world of a BulletWorld. Its step skips the broad phase while the one the last step
// ended with still stands (nothing moved since), so each step runs one broad phase.
class StepWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // The bounds and pairs stand for the poses as they are now.
  bool broadphaseCurrent = false;
  // No kinematic body moved or was given a velocity since the last save found them all still:
  // cleared by whatever moves something outside the step (BulletWorld::markMoved).
  bool kinematicsStill = false;
  void performDiscreteCollisionDetection() override;
  // Bounds at the current poses, swept to where each awake body is heading as the step's own
  // pass would sweep them, and the pairs they make; nothing when they are current already.
  void refreshBroadphase(btScalar dt);

 protected:
  void integrateTransforms(btScalar dt) override;
  // Bullet works out every kinematic body's velocity from its last move, each step; one that has
  // not moved since and is already still is left as it is.
  void saveKinematicState(btScalar dt) override;
};

}  // namespace eng
