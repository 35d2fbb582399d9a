#include "frontend/drawn_cameras.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "frontend/view_clearance.h"
#include "platform/core/engine.h"
#include "platform/media/camera.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/follow_camera.h"

namespace fe {

namespace {

uint64_t keyOf(const eng::Component& c) {
  const eng::Handle h = eng::handleOf(&c);
  return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

const eng::FollowCamera* rigPlacing(const eng::Camera& camera) {
  const eng::FollowCamera* rig = camera.object().getComponentInParent<eng::FollowCamera>();
  return rig && rig->isActiveAndEnabled() && rig->target.get() ? rig : nullptr;
}

// The shapes a rig's target is drawn with: those of the body it rides on, or its own.
const eng::SceneObject* bodyOrSelf(const eng::SceneObject& target) {
  for (const eng::SceneObject* o = &target; o; o = o->parent())
    if (o->getComponent<eng::Rigidbody>()) return o;
  return &target;
}

glm::mat4 rigid(const eng::Transform::Pose& p) {
  return glm::translate(glm::mat4(1), p.position) * glm::mat4_cast(p.rotation);
}

}  // namespace

void DrawnCameras::update(eng::Engine& engine, const PoseCorrections& corrections,
                          const WorldSnapshot* world) {
  const long frame = engine.time().frameCount();
  if (frame == frame_) return;
  const bool lastFrameSeen = frame_ == frame - 1;
  frame_ = frame;
  const float dt = engine.time().frameDelta();
  for (const eng::Camera* camera : eng::Camera::all(engine)) {
    const eng::FollowCamera* rig = rigPlacing(*camera);
    if (!rig) continue;
    Rig& r = rigs_[keyOf(*rig)];
    if (r.frame == frame) continue;  // two cameras on one rig
    const eng::SceneObject* target = rig->target.get();
    const eng::Vec3 stepped = target->transform().position();
    const glm::mat4* c = corrections.of(*target);
    const eng::Vec3 drawn = c ? eng::Vec3(*c * glm::vec4(stepped, 1)) : stepped;
    const eng::Vec3 gap = stepped - drawn;
    // A rig new to the view, or given a new target, starts at its place at once, as it does.
    const bool jump = !lastFrameSeen || r.frame != frame - 1 || r.target != target;
    r.gap = jump ? gap : r.gap + (gap - r.gap) * rig->positionBlend(dt);
    r.look = drawn + eng::Vec3(0, rig->lookHeight, 0);
    r.target = target;
    r.frame = frame;
    if (!world) {
      r.reach = -1;
      continue;
    }
    const eng::Vec3 place = rig->object().transform().position() - r.gap;
    const float full = glm::distance(place, r.look);
    const ViewClearance way = clearance(*world, r.look, place, bodyOrSelf(*target));
    float allowed = full;
    if (way.blocked < full) {
      // In front of what is in the way when that leaves the rig's nearest distance or more;
      // nearer, the view would sit at the target's head, so it stands inside the obstacle, as
      // far back as it goes, where its faces are not drawn and the target is seen.
      const float before = way.blocked - kMargin;
      allowed = before >= std::max(way.ownExit + kMargin, rig->nearestDistance(way.ownExit))
                    ? before
                    : std::max(way.through - kInside, way.blocked);
    }
    if (jump || r.reach < 0 || allowed < r.reach)
      r.reach = allowed;
    else
      r.reach += (allowed - r.reach) * rig->positionBlend(dt);
  }
  for (auto it = rigs_.begin(); it != rigs_.end();)
    it = it->second.frame == frame ? std::next(it) : rigs_.erase(it);
}

const DrawnCameras::Rig* DrawnCameras::rigOf(const eng::FollowCamera& rig) const {
  auto it = rigs_.find(keyOf(rig));
  return it == rigs_.end() || it->second.frame != frame_ ? nullptr : &it->second;
}

eng::Transform::Pose DrawnCameras::poseOf(const eng::Camera& camera,
                                          const PoseCorrections& corrections) const {
  const eng::Transform::Pose pose = camera.object().transform().worldPose();
  if (const eng::FollowCamera* rig = rigPlacing(camera)) {
    if (const Rig* r = rigOf(*rig)) {
      const eng::Transform::Pose placed = rig->object().transform().worldPose();
      eng::Transform::Pose drawn = placed;
      drawn.position = placed.position - r->gap;
      const float full = glm::distance(drawn.position, r->look);
      if (r->reach >= 0 && r->reach < full)
        drawn.position = r->look + (drawn.position - r->look) * (r->reach / full);
      const eng::Vec3 view = r->look - drawn.position;
      if (glm::dot(view, view) > 1e-10f) drawn.rotation = eng::lookRotation(view);
      const glm::mat4 c = rigid(drawn) * glm::inverse(rigid(placed));
      return corrections.apply(c, pose);
    }
  }
  if (const glm::mat4* c = corrections.of(camera.object())) return corrections.apply(*c, pose);
  return pose;
}

}  // namespace fe
