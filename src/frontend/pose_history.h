#pragma once
// Smooth motion on a screen faster than the physics: every rigid body's world pose after each of
// the last two fixed steps, and the pose it is drawn at between them.
//
// The simulation moves bodies only at fixed steps (time.fixedStep), while the screen shows a
// frame every 1/60 s or less, so a frame may follow zero, one or two steps: drawn where they
// are, bodies judder. Drawn at the pose between their last two steps by the engine's
// fixedAlpha(), they move evenly, one step behind the simulation. Nothing the game reads
// changes: the transforms stay where the physics put them; only what is drawn is moved.
//
// A body that game code moved since its last step (a teleport, a reset, a kinematic body moved
// every frame) is drawn where it is, and its next step starts from there, so nothing streaks
// across the screen. Moves are caught at the end of each frame and, for dynamic bodies, before
// each step's physics too (a move between frames: a scenario's, a callback's); a kinematic body
// moves in its components' fixed updates, so what it did before the physics is its motion.
// Everything under a body (wheels, a name tag, a dashboard camera, lamps) moves with it: the
// correction of the nearest moving body above an object applies to it.
//
// Added by the front end with engine.system<PoseHistory>(); it records after the physics of
// each fixed step, with a helper system of its own that looks before it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/system.h"
#include "platform/core/transform.h"

namespace eng {
class Engine;
class Rigidbody;
class SceneObject;
}  // namespace eng

namespace fe {

// This frame's corrections: for each body drawn away from where it is, the rigid motion from its
// pose to its drawn pose (drawn = correction * world).
struct PoseCorrections {
  std::unordered_map<const eng::SceneObject*, glm::mat4> bodies;

  // The correction of the nearest body at or above o that has one; null when none does.
  const glm::mat4* of(const eng::SceneObject& o) const;
  // A world pose (position and rotation; scale kept) as it is drawn.
  eng::Transform::Pose apply(const glm::mat4& c, const eng::Transform::Pose& p) const;
  bool empty() const { return bodies.empty(); }
};

class PoseHistory final : public eng::System {
 public:
  explicit PoseHistory(eng::Engine& e);

  void fixedStep(float dt) override;
  // Catches the bodies game code moved during the frame's updates.
  void endOfFrame() override;
  // After the physics and everything else that moves bodies in the step.
  static constexpr int kOrder = 5000;
  int order() const override { return kOrder; }

  // The corrections to draw this frame with, at the engine's fixedAlpha(). A body found moved
  // by game code since its last step is drawn where it is and starts its history again there.
  PoseCorrections corrections();

 private:
  struct Entry {
    eng::Transform::Pose previous, latest;
    long step = -1;  // the fixed step `latest` was recorded at
  };
  class BeforePhysics;
  void refreshBodies();
  void beforePhysics();
  // A body whose pose is no longer the one its last step left was moved by game code: its next
  // step starts from where it is now.
  void catchMoves();

  eng::Engine& engine_;
  long steps_ = 0;
  uint64_t bodiesEpoch_ = 0;
  std::vector<eng::Ref<eng::Rigidbody>> bodies_;
  std::unordered_map<uint64_t, Entry> entries_;  // by the body object's handle
};

}  // namespace fe
