/*
 * Records where each active rigid body stood after its last two fixed steps and works out how far
 * to shift it when drawn between them. Each step, beforePhysics looks for bodies moved from
 * outside, then fixedStep pushes the latest pose back and stores the new one. An entry counts only
 * if its step equals steps_, which leaves out bodies that missed the last step. The result is
 * handed out as matrices, and no transform is written.
 */
#include "frontend/pose_history.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/change_epoch.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace fe {

namespace {

// Index in the upper half, generation in the lower: index 3 with generation 2 gives 3 * 2^32 + 2.
// An object that reuses a slot under a new generation does not inherit the old history.
uint64_t keyOf(const eng::SceneObject& o) {
  const eng::Handle h = o.handle();
  return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

// The comparison is exact, so even a tiny move counts; scale is left out.
bool samePose(const eng::Transform::Pose& a, const eng::Transform::Pose& b) {
  return a.position == b.position && a.rotation == b.rotation;
}

glm::mat4 rigid(const eng::Vec3& position, const eng::Quat& rotation) {
  return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
}

}  // namespace

const glm::mat4* PoseCorrections::of(const eng::SceneObject& o) const {
  if (bodies.empty()) return nullptr;
  for (const eng::SceneObject* p = &o; p; p = p->parent())
    if (auto it = bodies.find(p); it != bodies.end()) return &it->second;
  return nullptr;
}

eng::Transform::Pose PoseCorrections::apply(const glm::mat4& c,
                                            const eng::Transform::Pose& p) const {
  // Taking the rotation straight from the matrix works because corrections hold no scale.
  return {eng::Vec3(c * glm::vec4(p.position, 1)), glm::normalize(glm::quat_cast(c) * p.rotation),
          p.scale};
}

class PoseHistory::BeforePhysics final : public eng::System {
 public:
  explicit BeforePhysics(PoseHistory& h) : history_(h) {}
  void fixedStep(float /*dt*/) override { history_.beforePhysics(); }
  int order() const override { return -kOrder; }

 private:
  PoseHistory& history_;
};

PoseHistory::PoseHistory(eng::Engine& e) : engine_(e) {
  e.addSystem<BeforePhysics>(*this);
}

void PoseHistory::refreshBodies() {
  // Bodies come and go with objects and components, which the epoch counts; one switched on or
  // off is still in the list and is checked at each step.
  if (bodiesEpoch_ == eng::ChangeEpoch::now()) return;
  bodiesEpoch_ = eng::ChangeEpoch::now();
  // The list is built anew, while histories of living bodies stay, so a change elsewhere in the
  // scene does not interrupt their motion.
  bodies_.clear();
  for (eng::Rigidbody* b : engine_.findComponents<eng::Rigidbody>(true)) bodies_.emplace_back(b);
  // Histories of bodies that are gone go with them.
  for (auto it = entries_.begin(); it != entries_.end();)
    it = eng::HandleTable::resolve(
             eng::Handle{static_cast<uint32_t>(it->first >> 32), static_cast<uint32_t>(it->first)})
             ? std::next(it)
             : entries_.erase(it);
}

void PoseHistory::fixedStep(float /*dt*/) {
  refreshBodies();
  ++steps_;
  for (const eng::Ref<eng::Rigidbody>& ref : bodies_) {
    const eng::Rigidbody* b = ref.get();
    if (!b || !b->isActiveAndEnabled()) continue;
    const eng::Transform::Pose now = b->object().transform().worldPose();
    // A new entry has step -1, which can never equal steps_ - 1 here because steps_ is at least 1,
    // so a body's first record starts with both poses the same.
    Entry& e = entries_[keyOf(b->object())];
    // A body that missed a step (switched off, just made) has nothing to come from.
    e.previous = e.step == steps_ - 1 ? e.latest : now;
    e.latest = now;
    e.step = steps_;
  }
}

void PoseHistory::beforePhysics() {
  refreshBodies();
  for (const eng::Ref<eng::Rigidbody>& ref : bodies_) {
    const eng::Rigidbody* b = ref.get();
    if (!b || !b->isActiveAndEnabled() || b->isKinematic()) continue;
    auto it = entries_.find(keyOf(b->object()));
    if (it == entries_.end() || it->second.step != steps_) continue;
    const eng::Transform::Pose now = b->object().transform().worldPose();
    // Setting both poses to the present one removes the shift, and the next step then measures its
    // motion from here.
    if (!samePose(now, it->second.latest)) it->second.previous = it->second.latest = now;
  }
}

void PoseHistory::catchMoves() {
  for (const eng::Ref<eng::Rigidbody>& ref : bodies_) {
    const eng::Rigidbody* b = ref.get();
    if (!b || !b->isActiveAndEnabled()) continue;
    auto it = entries_.find(keyOf(b->object()));
    if (it == entries_.end() || it->second.step != steps_) continue;
    const eng::Transform::Pose now = b->object().transform().worldPose();
    if (!samePose(now, it->second.latest)) it->second.previous = it->second.latest = now;
  }
}

void PoseHistory::endOfFrame() {
  catchMoves();
}

PoseCorrections PoseHistory::corrections() {
  // Must come first, or a body moved since its last step would be drawn between two places it has
  // left.
  catchMoves();
  PoseCorrections out;
  const float alpha = engine_.time().fixedAlpha();
  for (const eng::Ref<eng::Rigidbody>& ref : bodies_) {
    const eng::Rigidbody* b = ref.get();
    if (!b || !b->isActiveAndEnabled()) continue;
    auto it = entries_.find(keyOf(b->object()));
    if (it == entries_.end() || it->second.step != steps_) continue;
    const Entry& e = it->second;
    // A body at rest gets no entry, so the search in of goes on to the bodies above it.
    if (samePose(e.previous, e.latest)) continue;
    const eng::Vec3 p = glm::mix(e.previous.position, e.latest.position, alpha);
    const eng::Quat r = eng::slerp(e.previous.rotation, e.latest.rotation, alpha);
    // Undoes the latest pose, then applies the drawn one. Without rotation, a body going from x =
    // 2 to x = 4 at alpha 0.25 is drawn at 2.5, a shift of -1.5, so a child at x = 5 appears at
    // 3.5.
    out.bodies[&b->object()] =
        rigid(p, r) * glm::inverse(rigid(e.latest.position, e.latest.rotation));
  }
  return out;
}

}  // namespace fe
