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
// Walls: with avoidWalls (the default) the rig keeps a clear view of its target from a sane
// distance. What stands in the way is a solid collider (a wall, a building, a parked vehicle;
// never the target's own colliders, triggers, or shapes thinner than kMinThickness such as
// poles). With something in the way the rig comes in at once to kWallMargin in front of it, so
// what game code reads and the sound hears is where a player's eye would be, and goes back out
// at positionDamping once the way is clear. It comes no nearer than nearestDistance() to the
// point it looks at (nearestShare of its distance, and always clear of the target's own
// shapes): where that leaves no room (the character at the van's far door, backed against a
// wall, under a low roof) it swings round the target instead, to the nearest way that is clear
// for that much: higher (up to kHighestPitch, never perched over a roof looking straight down)
// or lower before sideways, since a view turned round turns what "ahead" means for a walker;
// and it eases there at positionDamping. Where no way round is clear (boxed in) it
// stays where it would be, and the front end draws the view from inside what is in the way.
//
// Hooks: onEnable, onLateUpdate.
// Scene fields: target, distance, height, lookHeight, positionDamping, rotationDamping,
// followBehind, avoidWalls, nearestShare.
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
  float nearestShare = 0.35f;

  static constexpr float kWallMargin = 0.5f;    // metres in front of a wall
  static constexpr float kMinThickness = 0.3f;  // thinner shapes do not count as walls
  // The ways round a rig tries when it has no room: turns about the target of kYawStep up to
  // half a turn, and pitches of kPitchStep between kLowestPitch and kHighestPitch (radians).
  static constexpr float kYawStep = 0.2618f;       // 15 degrees
  static constexpr float kPitchStep = 0.1745f;     // 10 degrees
  static constexpr float kLowestPitch = -0.0873f;  // 5 degrees below level
  static constexpr float kHighestPitch = 0.6981f;  // 40 degrees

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
  // How near the point it looks at the rig may come in before it swings round instead, given
  // how far out along the way the target's own shapes reach.
  float nearestDistance(float ownReach) const;

 protected:
  void onEnable() override;
  void onLateUpdate() override;
  // Degrees added to the heading the rig swings round behind (a view turned to look back).
  float headingOffset_ = 0;

 private:
  struct Way;
  void place(float dt, bool now);
  // Where the rig should stand to see `look` from as near `goal` as the walls let it.
  Vec3 clearPlace(PhysicsWorld& world, const Vec3& look, const Vec3& goal, const Vec3& from,
                  const SceneObject& followed, const QueryFilter& filter);
  // How much room the way from look along dir gives, out to length.
  Way wayFrom(PhysicsWorld& world, const Vec3& look, const Vec3& dir, float length,
              const SceneObject& followed, const QueryFilter& filter);
  // The distance to the first solid collider along the way that is not the target's, or -1.
  float firstWall(PhysicsWorld& world, const Vec3& from, const Vec3& dir, float length,
                  const SceneObject& followed, const QueryFilter& filter);
  float ownExit(PhysicsWorld& world, const Vec3& look, const Vec3& dir, float length,
                const SceneObject& followed, const QueryFilter& filter);

  struct Candidate {
    float cost;
    Vec3 dir;
  };
  float heading_ = 0;
  bool placed_ = false;
  SceneObject* lastTarget_ = nullptr;
  std::vector<RaycastHit> hits_;  // kept, so a frame allocates nothing
  std::vector<Candidate> candidates_;
};

}  // namespace eng
