/*
 * Passes an agent's requests and state queries to the NavWorld behind the engine's NavMesh system.
 * Enabling, setting a destination and warping fetch that system with system(), while disabling,
 * resetting and the queries go through worldOf() and have an answer ready for when there is no
 * world.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <limits>

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_world.h"

namespace eng {

namespace {
// Null when findSystem gives no NavMesh, so test the result before using it. The pointer is looked
// up again for each call and is not stored.
NavWorld* worldOf(const NavMeshAgent& a) {
  auto* nav = a.engine().findSystem<NavMesh>();
  return nav ? &nav->backend() : nullptr;
}
}  // namespace

void NavMeshAgent::describe(TypeBuilder& t) {
  // The navigation service reads these every frame, so plain fields keep the crowd in step.
  t.field("speed", &NavMeshAgent::speed)
      .atLeast(0)
      .field("angularSpeed", &NavMeshAgent::angularSpeed)
      .atLeast(0)
      .field("acceleration", &NavMeshAgent::acceleration)
      .atLeast(0)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .atLeast(0)
      .field("radius", &NavMeshAgent::radius)
      .atLeast(0)
      .field("height", &NavMeshAgent::height)
      .atLeast(0)
      .field("baseOffset", &NavMeshAgent::baseOffset)
      .field("updateRotation", &NavMeshAgent::updateRotation)
      .state("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
      .state("pathPending", &NavMeshAgent::pathPending)
      .state("hasPath", &NavMeshAgent::hasPath)
      .state("pathStatus", &NavMeshAgent::pathStatus)
      .state("remainingDistance", &NavMeshAgent::remainingDistance)
      .state("velocity", &NavMeshAgent::velocity)
      .state("isStopped", &NavMeshAgent::isStopped)
      .op("SetDestination", &NavMeshAgent::setDestinationByName)
      .op("Warp", &NavMeshAgent::warpByName)
      .op("Stop", &NavMeshAgent::stop)
      .op("Resume", &NavMeshAgent::resume)
      .op("ResetPath", &NavMeshAgent::resetPath);
}

void NavMeshAgent::onEnable() {
  engine().system<NavMesh>().backend().addAgent(*this);
}

// The flag is cleared even without a world. destination_ itself is not reset here, so
// destination() is no sign that the agent still has somewhere to go.
void NavMeshAgent::onDisable() {
  hasDestination_ = false;
  if (NavWorld* w = worldOf(*this)) w->removeAgent(*this);
}

bool NavMeshAgent::setDestination(const Vec3& target) {
  return engine().system<NavMesh>().backend().agentSetDestination(*this, target);
}

void NavMeshAgent::resetPath() {
  if (NavWorld* w = worldOf(*this)) w->agentResetPath(*this);
  hasDestination_ = false;
}

bool NavMeshAgent::warp(const Vec3& position) {
  return engine().system<NavMesh>().backend().agentWarp(*this, position);
}

bool NavMeshAgent::isOnNavMesh() const {
  NavWorld* w = worldOf(*this);
  return w && w->agentOnMesh(*this);
}
bool NavMeshAgent::pathPending() const {
  NavWorld* w = worldOf(*this);
  return w && w->agentPathPending(*this);
}
bool NavMeshAgent::hasPath() const {
  NavWorld* w = worldOf(*this);
  return w && w->agentHasPath(*this);
}
// hasPath() is true only when there is a world, which is why the second lookup is used without a
// null test. Keep that check first.
NavMeshPathStatus NavMeshAgent::pathStatus() const {
  if (!hasPath()) return NavMeshPathStatus::Invalid;
  return worldOf(*this)->agentPartial(*this) ? NavMeshPathStatus::Partial
                                             : NavMeshPathStatus::Complete;
}
// Without a world the answer is infinity rather than 0, so a caller comparing it with
// stoppingDistance doesn't mistake this case for arrival.
float NavMeshAgent::remainingDistance() const {
  NavWorld* w = worldOf(*this);
  return w ? w->agentRemainingDistance(*this) : std::numeric_limits<float>::infinity();
}
Vec3 NavMeshAgent::velocity() const {
  NavWorld* w = worldOf(*this);
  return w ? w->agentVelocity(*this) : Vec3(0);
}
// Clearing first means a reused path object comes back Invalid and empty when there is no world.
void NavMeshAgent::currentPath(NavMeshPath& out) const {
  out.clear();
  if (NavWorld* w = worldOf(*this)) w->agentPath(*this, out);
}

}  // namespace eng
