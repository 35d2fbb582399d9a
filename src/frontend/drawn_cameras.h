#pragma once
// Where each camera is drawn from, for bodies drawn between their fixed steps (pose_history.h).
//
// A camera under a moving body (a dashboard view) moves with the body's correction. A camera
// placed by a follow rig (eng::FollowCamera, the vehicle camera) is drawn as the rig would have
// placed it following the drawn target rather than the stepped one: the rig closes on its place
// at its positionDamping every frame, so the gap between the two targets is closed at the same
// rate, and the view is aimed at the drawn target. Following the stepped target instead, the
// rig would jump with each step and the target would shake on the screen.
//
// A follow rig's drawn view is also kept in front of what stands between it and its target
// (view_clearance.h): it comes in at once when something comes between, and goes back out at the
// rig's own pace once the way is clear. With no room between the target and what is in the way
// for the rig's nearest distance (eng::FollowCamera::nearestDistance: a van backed against a
// wall, a drawn shape the rig's colliders do not hold close behind the character), the view
// stands inside the obstacle, as far back as it goes, rather than at the target's head: its faces
// are not drawn from within, so the target is still seen.
//
// The rig's own pose, which game code reads (and the sound hears from), is left as it is: the
// rig keeps itself clear of colliders (eng::FollowCamera::avoidWalls), this of what is drawn.
#include <cstdint>
#include <unordered_map>

#include "frontend/pose_history.h"
#include "frontend/world_snapshot.h"
#include "platform/core/handle.h"

namespace eng {
class Camera;
class Engine;
class FollowCamera;
}  // namespace eng

namespace fe {

class DrawnCameras {
 public:
  // Once per engine frame (later calls in the same frame change nothing): brings every rig that
  // places an enabled camera up to this frame's corrections, and, given the world drawn, to
  // what stands in its way.
  void update(eng::Engine& engine, const PoseCorrections& corrections,
              const WorldSnapshot* world = nullptr);

  // How far in front of an obstacle a view pulled in stands (clear of its near plane), and how
  // far short of an obstacle's back it stands inside one when there is no room in front.
  static constexpr float kMargin = 0.5f, kInside = 0.05f;
  // The camera's world pose as it is drawn this frame.
  eng::Transform::Pose poseOf(const eng::Camera& camera, const PoseCorrections& corrections) const;

 private:
  struct Rig {
    eng::Vec3 gap{0};   // the rig's place for the stepped target minus that for the drawn one
    eng::Vec3 look{0};  // the point it looks at, on the drawn target
    float reach = -1;   // how far from `look` the view may stand; below 0: as far as it likes
    const eng::SceneObject* target = nullptr;
    long frame = -1;
  };
  const Rig* rigOf(const eng::FollowCamera& rig) const;

  long frame_ = -1;
  std::unordered_map<uint64_t, Rig> rigs_;  // by the rig component's handle
};

}  // namespace fe
