#pragma once
// Marks scene geometry for the navigation mesh: the colliders (or the render meshes) of its object
// and, with includeChildren, of the object's descendants, down to any descendant that carries a
// NavMeshSurface of its own (that one takes its subtree, with its own area).
//
// Each shape enters as triangles of its area. Walkable areas (0, 2..15) give floor wherever a
// face is flat enough and has room above it; area 1, not walkable, is solid that agents go
// around: a building, a wall, a parked bus. Triggers, disabled colliders and inactive objects are
// left out. Shapes: boxes as they are; planes as 10 by 10 squares in their object's X-Z plane
// (scaled with it); spheres and capsules as the boxes around them. Render meshes: "box", "plane",
// "sphere" and "capsule" alike; a named mesh has no known shape and is left out with a warning.
//
// Enabling or disabling a surface starts a rebuild of the mesh at the next frame (NavMesh).
// Scene fields: area (int 0..15, default 0; data outside is refused), useGeometry (0 colliders,
// 1 render meshes), includeChildren (bool, default true).
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace eng {

struct NavGeometry;

enum class NavMeshGeometry { PhysicsColliders = 0, RenderMeshes = 1 };
inline EnumInfo describeEnum(NavMeshGeometry) {
  static constexpr EnumValue values[] = {{"PhysicsColliders", 0}, {"RenderMeshes", 1}};
  return {"NavMeshGeometry", values};
}

class NavMeshSurface : public Component {
 public:
  static void describe(TypeBuilder& t);

  int area = 0;
  NavMeshGeometry useGeometry = NavMeshGeometry::PhysicsColliders;
  bool includeChildren = true;

  // Appends this surface's triangles in world space. A problem (an area out of range, a mesh
  // with no known shape, nothing to take) is appended as a sentence naming the object.
  void collect(NavGeometry& out, std::vector<std::string>& problems) const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
