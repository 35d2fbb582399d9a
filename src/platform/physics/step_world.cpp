#include "platform/physics/step_world.h"

namespace eng {

namespace {

template <class Array>
void keepRoom(Array& a) {
  if (a.size() > a.capacity() / 4 * 3) a.reserve(a.size() * 2 + 16);
}

}  // namespace

btScalar StepSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                  btPersistentManifold** manifolds,
                                                  int numManifolds, btTypedConstraint** constraints,
                                                  int numConstraints,
                                                  const btContactSolverInfo& info,
                                                  btIDebugDraw* debugDrawer) {
  const btScalar r = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  // Everything refers to these arrays by index, so growing them here moves nothing that matters.
  keepRoom(m_tmpSolverBodyPool);
  keepRoom(m_tmpSolverContactConstraintPool);
  keepRoom(m_tmpSolverNonContactConstraintPool);
  keepRoom(m_tmpSolverContactFrictionConstraintPool);
  keepRoom(m_tmpSolverContactRollingFrictionConstraintPool);
  keepRoom(m_orderTmpConstraintPool);
  keepRoom(m_orderNonContactConstraintPool);
  keepRoom(m_orderFrictionConstraintPool);
  keepRoom(m_tmpConstraintSizesPool);
  return r;
}

void StepWorld::performDiscreteCollisionDetection() {
  if (!broadphaseCurrent) {
    updateAabbs();
    computeOverlappingPairs();
  }
  broadphaseCurrent = true;
  if (btDispatcher* d = getDispatcher())
    d->dispatchAllCollisionPairs(m_broadphasePairCache->getOverlappingPairCache(),
                                 getDispatchInfo(), m_dispatcher1);
}

void StepWorld::integrateTransforms(btScalar dt) {
  // What the step moves: awake dynamic bodies, and whatever actions (a character controller)
  // move after it.
  bool moves = m_actions.size() > 0;
  for (int i = 0; i < m_nonStaticRigidBodies.size() && !moves; ++i) {
    const btRigidBody* b = m_nonStaticRigidBodies[i];
    moves = b->isActive() && !b->isStaticOrKinematicObject();
  }
  if (moves) broadphaseCurrent = false;
  btDiscreteDynamicsWorld::integrateTransforms(dt);
}

void StepWorld::saveKinematicState(btScalar dt) {
  if (kinematicsStill) return;
  bool moving = false;
  // Kinematic bodies are among the non-static rigid bodies (their flags are set before they are
  // added): the triggers and static colliders, often most of the objects, are not looked at.
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (b->getActivationState() == ISLAND_SLEEPING || !b->isKinematicObject()) continue;
    if (b->getWorldTransform() == b->getInterpolationWorldTransform() &&
        b->getLinearVelocity().isZero() && b->getAngularVelocity().isZero())
      continue;
    b->saveKinematicState(dt);
    moving = true;  // its velocity is its move: the next save takes it back to rest
  }
  kinematicsStill = !moving;
}

void StepWorld::refreshBroadphase(btScalar dt) {
  if (broadphaseCurrent) return;
  // The step's own pass comes after predicting each awake body's unconstrained motion, and the
  // bounds it makes cover the predicted pose too; predicting here keeps the pairs the same.
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (!b->isStaticOrKinematicObject() && b->isActive())
      b->predictIntegratedTransform(dt, b->getInterpolationWorldTransform());
  }
  updateAabbs();
  computeOverlappingPairs();
  broadphaseCurrent = true;
}

}  // namespace eng
