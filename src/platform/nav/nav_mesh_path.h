#pragma once
// The answer to a path query, and what an agent is walking: whether the path reaches its end
// point, and the corners to walk through.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/value_type.h"

namespace eng {

enum class NavMeshPathStatus {
  Complete = 0,  // reaches the end point
  Partial = 1,   // the end point cannot be reached: ends at the reachable point nearest to it
  Invalid = 2,   // no path: an end point off the mesh, no mesh, or a mesh still being built
};
inline EnumInfo describeEnum(NavMeshPathStatus) {
  static constexpr EnumValue values[] = {{"Complete", 0}, {"Partial", 1}, {"Invalid", 2}};
  return {"NavMeshPathStatus", values};
}

// Surface areas as scene data writes them (NavMeshSurface): 0 walkable, 1 not walkable (solid:
// agents go around it), 2..15 further walkable areas that a query can leave out.
inline constexpr int kNavAreaWalkable = 0;
inline constexpr int kNavAreaNotWalkable = 1;
inline constexpr int kNavMaxArea = 15;

// Area masks: bit n admits area n. The default of every query admits them all.
inline constexpr int kAllAreas = -1;

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
  // The start point (on the mesh), each turn, then the end point (on the mesh), in order. Empty
  // when Invalid; a single corner when start and end are the same point.
  std::vector<Vec3> corners;

  void clear() {
    status = NavMeshPathStatus::Invalid;
    corners.clear();
  }
  bool found() const { return status != NavMeshPathStatus::Invalid; }
  // Sum of the segments between the corners.
  float length() const;
};

}  // namespace eng
