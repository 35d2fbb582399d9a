#pragma once
// A camera rig that follows a target: it stays `distance` metres behind the target and `height`
// metres above it, looking at the point `lookHeight` above the target. The on-foot camera, the
// vehicle camera and the mobile kit's follow camera are all one of these.
//
// Each frame (onLateUpdate, game time, so a paused game holds the view) the rig closes on where
// it should be at positionDamping per second, and swings round behind the target's heading at
// rotationDamping per second (0 keeps its own heading: the view turns only when told to).
// followBehind false puts it in front of the target, looking back. A rig whose target changes,
// or that was just switched on, starts at its place at once.
//
// Walls: with avoidWalls (the default) the rig stands kWallMargin in front of the first solid
// collider between the point it looks at and its place (a wall, a building, a parked vehicle;
// never the target's own colliders, triggers, or shapes thinner than kMinThickness such as
// poles), so what game code reads and the sound hears is where a player's eye would be. It
// comes in at once and goes back out at positionDamping once the way is clear. With no room
// there (less than the margin between the target's own shapes and the margin before the
// obstacle: the character at a van's far door, a van backed against a wall) it swings up over
// the obstacle at its distance, in steps of kRiseStep, to the lowest way that is clear; where
// none is (under a roof), it stays where it would be, inside or behind the obstacle, from where
// the front end draws the view as it does for any rig.
//
// Hooks: onEnable, onLateUpdate.
// Scene fields: target, distance, height, lookHeight, positionDamping, rotationDamping,
// followBehind, avoidWalls.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/physics_types.h"

namespace eng {

class PhysicsWorld;

class FollowCamera : public Component {
 public:
  static void describe(TypeBuilder& t);

  ObjectRef target;
  float distance = 6;
  float height = 2.5f;
  float lookHeight = 1.2f;
  float positionDamping = 8;
  float rotationDamping = 3;
  bool followBehind = true;
  bool avoidWalls = true;

  static constexpr float kWallMargin = 0.5f;      // metres in front of a wall
  static constexpr float kMinThickness = 0.3f;    // thinner shapes do not count as walls
  static constexpr float kRiseStep = 0.1745f;     // radians (10 degrees) per try when swinging up
  static constexpr float kHighestRise = 1.4835f;  // radians (85 degrees): nearly overhead

  // A new target: the rig starts at its place at once.
  void setTarget(ObjectRef t);
  // Jumps to the place the rig is heading for.
  void snap();
  // The rig's heading in degrees about the up axis.
  float heading() const { return heading_; }
  void setHeading(float degrees);
  // The share of the way to its place the rig closes in a frame of dt seconds. A front end that
  // draws the target between fixed steps follows the drawn target with the same share.
  float positionBlend(float dt) const;

 protected:
  void onEnable() override;
  void onLateUpdate() override;

 private:
  void place(float dt, bool now);
  // `to` pulled in towards `look`, in front of the first wall between them, or swung up over it.
  // reach is the rig's whole distance from look, which a swing keeps.
  Vec3 clearOfWalls(const Vec3& look, const Vec3& to, float reach, const SceneObject& followed);
  // The distance to the first solid collider along the way that is not the target's, or -1.
  float firstWall(PhysicsWorld& world, const Vec3& from, const Vec3& dir, float length,
                  const SceneObject& followed, const QueryFilter& filter);
  float ownExit(PhysicsWorld& world, const Vec3& look, const Vec3& to, const SceneObject& followed,
                const QueryFilter& filter);

  float heading_ = 0;
  bool placed_ = false;
  SceneObject* lastTarget_ = nullptr;
  std::vector<RaycastHit> hits_;  // kept, so a frame allocates nothing
};

}  // namespace eng
