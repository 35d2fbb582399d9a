/*
 * Adds the navigation surface, obstacle and agent types to a registry by name, unless once("nav")
 * answers false.
 */
#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/platform_types.h"

namespace eng {

void registerNavTypes(TypeRegistry& r) {
  if (!r.once("nav")) return;
  r.add<NavMeshSurface>("NavMeshSurface");
  r.add<NavMeshObstacle>("NavMeshObstacle");
  r.add<NavMeshAgent>("NavMeshAgent");
}

}  // namespace eng
