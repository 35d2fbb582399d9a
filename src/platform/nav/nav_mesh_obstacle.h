#pragma once
// A shape cut out of the navigation mesh while the component is enabled and its object active:
// paths and agents go around it. A vehicle's obstacle is switched on while a passenger walks to
// the vehicle, so the passenger walks round to the door instead of through the bonnet.
//
// The cut is the shape grown by the agents' radius (NavMeshBuildSettings::agentRadius), from
// agentHeight below the shape's bottom (nobody walks under it) to its top. A box turns with its
// object's heading only (pitch and roll are ignored); a cylinder stands upright. Moving the
// object by more than moveThreshold, or turning it by more than 5 degrees, re-cuts it. Cuts are
// made at the next frame (NavMesh, step 4), and wait for a mesh being built. One obstacle is cut
// from at most 8 tile layers (4 tiles of two floors each), so keep it smaller than a tile (32 m
// at the default settings).
//
// Scene fields: shape (0 cylinder, 1 box; default 1), center (Vec3, local, scaled with the
// object), size (Vec3, box full extents, default 1,1,1, each at least 0), radius (0.5) and height
// (2) of the cylinder (at least 0), moveThreshold (metres, default 0.1, at least 0). State:
// isCarved.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

enum class NavMeshObstacleShape { Cylinder = 0, Box = 1 };
inline EnumInfo describeEnum(NavMeshObstacleShape) {
  static constexpr EnumValue values[] = {{"Cylinder", 0}, {"Box", 1}};
  return {"NavMeshObstacleShape", values};
}

class NavMeshObstacle : public Component {
 public:
  static void describe(TypeBuilder& t);

  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  Vec3 center{0};
  Vec3 size{1};
  float radius = 0.5f;
  float height = 2;
  float moveThreshold = 0.1f;

  // Whether the cut is in the mesh now (false while it waits for the next frame or a build).
  bool isCarved() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavWorld;
  int slot_ = -1;  // place in the navigation world's obstacle list while enabled
};

}  // namespace eng
