/*
 * Adds the obstacle to the navigation world while it is enabled and asks that world whether the
 * cut has been made. No cutting happens here.
 */
#include "platform/nav/nav_mesh_obstacle.h"

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_world.h"

namespace eng {

void NavMeshObstacle::describe(TypeBuilder& t) {
  t.field("shape", &NavMeshObstacle::shape)
      .field("center", &NavMeshObstacle::center)
      .field("size", &NavMeshObstacle::size)
      .atLeast(0)
      .field("radius", &NavMeshObstacle::radius)
      .atLeast(0)
      .field("height", &NavMeshObstacle::height)
      .atLeast(0)
      .field("moveThreshold", &NavMeshObstacle::moveThreshold)
      .atLeast(0)
      .state("isCarved", &NavMeshObstacle::isCarved);
}

void NavMeshObstacle::onEnable() {
  engine().system<NavMesh>().backend().addObstacle(*this);
}

// Uses findSystem because the navigation system may be absent by now, in which case there is
// nothing to remove it from.
void NavMeshObstacle::onDisable() {
  if (auto* nav = engine().findSystem<NavMesh>()) nav->backend().removeObstacle(*this);
}

// Without a navigation system the answer is false.
bool NavMeshObstacle::isCarved() const {
  auto* nav = engine().findSystem<NavMesh>();
  return nav && nav->backend().obstacleCarved(*this);
}

}  // namespace eng
