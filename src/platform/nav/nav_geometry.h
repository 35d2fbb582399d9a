#pragma once
// The triangles a navigation mesh is built from, in world space, each with its area. Gathered on
// the main thread at the start of a build and then only read, so a worker thread can rasterise
// from it while the game runs on.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_path.h"

namespace eng {

// The inside of a closed shape. Triangles only give its faces, and the space between its floor
// and its roof would read as open room, so floors inside the volume are blocked too: all of them
// for a solid shape, all but its top for a walkable one.
struct NavVolume {
  int first = 0, count = 0;  // its outline seen from above: hull[first .. first + count)
  float bottom = 0, top = 0;
  bool walkableTop = false;
  Vec2 min{0}, max{0};  // bounds of the outline (x, z)
};

struct NavGeometry {
  std::vector<float> verts;    // x, y, z per vertex
  std::vector<int> tris;       // three vertex indices per triangle
  std::vector<uint8_t> areas;  // per triangle: the surface area (kNavArea*)
  std::vector<NavVolume> volumes;
  std::vector<float> hull;  // outline points of the volumes, x, y, z each (y unused)
  Vec3 bmin{0}, bmax{0};    // bounds of every vertex; meaningless while empty

  bool empty() const { return tris.empty(); }
  int triangleCount() const { return static_cast<int>(tris.size() / 3); }
  // Whether some triangle can be walked on (before the slope is looked at).
  bool hasWalkableArea() const;

  // Triangles wound so their normals point out of the solid, placed by a world pose (scale
  // included; a mirroring scale keeps them facing out).
  void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, int area);
  // A box of full extents `size` centred on `center`, in the pose's local frame: its faces and
  // its volume.
  void addBox(const Transform::Pose& pose, const Vec3& center, const Vec3& size, int area);
  // A one-sided square in the local X-Z plane, facing local +Y.
  void addQuad(const Transform::Pose& pose, const Vec3& center, float sideX, float sideZ, int area);

 private:
  int addVertex(const Vec3& v);
  void addVolume(const Vec3* corners, int n, int area);
};

}  // namespace eng
