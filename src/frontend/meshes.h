#pragma once
// The primitive shapes the world is drawn with, as flat-shaded triangle lists: every triangle
// carries its face's normal, so shapes read as clean facets under one light.
//
// Sizes, in the object's own units: a box is 1 x 1 x 1; a sphere 1 across; a cylinder 1 across
// and 2 tall; a capsule 1 across and 2 tall, caps included, along Y; a plane 10 x 10 in X-Z,
// facing up; a quad 1 x 1 in X-Y, facing -Z (towards a camera that looks along +Z). All are
// centred on the origin. Triangles wind so that (b - a) x (c - a) points along the outward normal.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace fe {

enum class MeshKind { Box = 0, Sphere, Cylinder, Capsule, Plane, Quad };
inline constexpr int kMeshKinds = 6;

struct MeshVertex {
  eng::Vec3 position;
  eng::Vec3 normal;
};

// "box" (also "cube"), "sphere", "cylinder", "capsule", "plane", "quad"; any case. None for a
// name that is not a primitive.
std::optional<MeshKind> meshKindOf(std::string_view name);

std::vector<MeshVertex> buildMesh(MeshKind kind);

// The same triangles with each corner position stored once. The GPU then shades each corner
// once however many triangles share it; the faces' normals come from the triangles themselves
// as they are drawn.
struct IndexedMesh {
  std::vector<eng::Vec3> positions;
  std::vector<uint16_t> indices;  // three per triangle, wound as the triangle list
};
IndexedMesh weld(const std::vector<MeshVertex>& triangles);

// Radius of a sphere about the origin that holds the whole shape.
float meshBoundRadius(MeshKind kind);

}  // namespace fe
