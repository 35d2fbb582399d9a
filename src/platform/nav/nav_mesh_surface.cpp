/*
 * Supplies scene geometry for building the navigation mesh. An enabled surface is registered with
 * the NavWorld, and collect() walks the object's subtree, describes each collider or primitive
 * render mesh as a ColliderShape and has addShape() append it as a box or a flat square. Problems
 * are gathered as text and the walk goes on, except that a bad area ends it before anything is
 * added.
 */
#include "platform/nav/nav_mesh_surface.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/mesh_renderer.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/collider.h"

namespace eng {

namespace {

// The size of the engine's plane primitive, in its object's units.
constexpr float kPlaneSide = 10;

void addShape(NavGeometry& out, const Transform::Pose& pose, const ColliderShape& s,
              const Vec3& center, int area) {
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      out.addBox(pose, center, s.size, area);
      break;
    case ColliderShape::Kind::Plane:
      out.addQuad(pose, center, kPlaneSide, kPlaneSide, area);
      break;
    case ColliderShape::Kind::Sphere:
      out.addBox(pose, center, Vec3(2 * s.radius), area);
      break;
    case ColliderShape::Kind::Capsule: {
      // The box is one diameter wide, and its long axis is never shorter than that. Radius 0.5,
      // height 2 and direction 1 give 1 by 2 by 1; height 0.6 gives a cube of side 1.
      Vec3 size(2 * s.radius);
      size[s.direction] = std::max(s.height, 2 * s.radius);
      out.addBox(pose, center, size, area);
      break;
    }
  }
}

// The primitive meshes as collider shapes of the same extents (the unit primitives).
bool meshShape(const std::string& mesh, ColliderShape& s) {
  // Only the kind is set, so the extents are whatever the caller's shape holds. Pass a freshly
  // made ColliderShape to get its default sizes.
  if (mesh == "box") {
    s.kind = ColliderShape::Kind::Box;
  } else if (mesh == "plane") {
    s.kind = ColliderShape::Kind::Plane;
  } else if (mesh == "sphere") {
    s.kind = ColliderShape::Kind::Sphere;
  } else if (mesh == "capsule") {
    s.kind = ColliderShape::Kind::Capsule;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void NavMeshSurface::describe(TypeBuilder& t) {
  t.field("area", &NavMeshSurface::area)
      .range(0, kNavMaxArea)
      .field("useGeometry", &NavMeshSurface::useGeometry)
      .field("includeChildren", &NavMeshSurface::includeChildren);
}

void NavMeshSurface::onEnable() {
  engine().system<NavMesh>().backend().addSurface(*this);
}

void NavMeshSurface::onDisable() {
  if (auto* nav = engine().findSystem<NavMesh>()) nav->backend().removeSurface(*this);
}

void NavMeshSurface::collect(NavGeometry& out, std::vector<std::string>& problems) const {
  if (area < 0 || area > kNavMaxArea) {
    problems.push_back("NavMeshSurface on " + object().path() + ": area " + std::to_string(area) +
                       " is outside 0.." + std::to_string(kNavMaxArea) +
                       "; the surface is left out");
    return;
  }
  // The output may already hold triangles from other surfaces, so "nothing to take" is judged by
  // growth and not by an empty result.
  const int before = out.triangleCount();
  std::vector<const SceneObject*> stack{&object()};
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    // Children are pushed at the end of the loop body, so skipping an object here skips its whole
    // subtree.
    if (!o->activeInHierarchy()) continue;
    if (o != &object()) {
      // A descendant with a surface of its own is that surface's to take.
      const auto* own = o->getComponent<NavMeshSurface>();
      // A descendant's surface that is disabled claims nothing: its object and subtree are then
      // taken by this surface, with this surface's area.
      if (own && own->isActiveAndEnabled()) continue;
    }
    const Transform::Pose pose = o->transform().worldPose();
    if (useGeometry == NavMeshGeometry::PhysicsColliders) {
      for (const Collider* c : o->getComponents<Collider>())
        if (c->isActiveAndEnabled() && !c->isTrigger())
          addShape(out, pose, c->shape(), c->center(), area);
    } else {
      for (const MeshRenderer* m : o->getComponents<MeshRenderer>()) {
        if (!m->isActiveAndEnabled()) continue;
        ColliderShape s;
        if (meshShape(m->mesh, s)) {
          addShape(out, pose, s, Vec3(0), area);
        } else {
          problems.push_back("NavMeshSurface on " + object().path() + ": the mesh \"" + m->mesh +
                             "\" of " + o->path() + " has no shape the navigation mesh knows");
        }
      }
    }
    // The surface's own object is the first one popped, so stopping here takes that object alone.
    if (!includeChildren) break;
    // Pushed in reverse so that the stack hands the children back in their scene order.
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
  }
  if (out.triangleCount() == before)
    problems.push_back(
        "NavMeshSurface on " + object().path() + ": no " +
        (useGeometry == NavMeshGeometry::PhysicsColliders ? "collider" : "render mesh") +
        " to take geometry from");
}

}  // namespace eng
