#pragma once
// How far a view can stand back from what it looks at before something drawn is in the way: a
// follow camera behind a van in a narrow street, or behind the character beside a wall, is drawn
// nearer, in front of the wall, rather than inside it looking at its back.
//
// What stands in the way is what is drawn solid and has some thickness: opaque shapes at least
// kMinThickness through in every direction (walls, hedges, tree crowns, parked vehicles), not
// see-through ones, flat planes and quads (the ground) or thin poles and lines. The target's own
// shapes never block its view.
#include "frontend/world_snapshot.h"

namespace eng {
class SceneObject;
}

namespace fe {

inline constexpr float kMinThickness = 0.3f;  // metres

struct ViewClearance {
  float blocked = 0;  // from `from` to the first shape in the way; the whole distance if none is
  float through = 0;  // from `from` to where the way leaves that shape again
  float ownExit = 0;  // from `from` to where the way leaves the target's own shapes for good
};

// Along the way from `from` (the point a view looks at, on its target) to `to` (where the view
// would stand); `own` is the target, whose shapes (and those under it) never block.
ViewClearance clearance(const WorldSnapshot& world, const eng::Vec3& from, const eng::Vec3& to,
                        const eng::SceneObject* own);

}  // namespace fe
