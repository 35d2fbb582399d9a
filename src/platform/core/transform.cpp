#include "platform/core/transform.h"

#include <vector>

#include "platform/core/scene_object.h"

namespace eng {

void Transform::changed() {
  SceneObject* o = &owner_;
  while (o->parent()) o = o->parent();
  o->bumpTreeVersion();
}

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Transform::Pose Transform::worldPose() const {
  // A root's world pose is its local one, bit for bit, as position() and rotation() read it.
  if (!owner_.parent()) return Pose{localPosition_, localRotation_, localScale_};
  // One walk from the root down: reading a deep object's world pose costs its depth, not depth².
  // The levels nearest the object fit in a fixed array; a deeper tree (scene data may nest up
  // to a thousand levels) keeps the rest in a list.
  const Transform* chain[64];
  int n = 0;
  const Transform* t = this;
  for (; t && n < 64; t = t->parent()) chain[n++] = t;
  std::vector<const Transform*> above;  // bottom up, empty unless deeper than the array
  for (; t; t = t->parent()) above.push_back(t);
  Pose pose{Vec3(0), identityQuat(), Vec3(1)};
  auto apply = [&pose](const Transform* level) {
    pose.position = pose.position + pose.rotation * (pose.scale * level->localPosition_);
    pose.rotation = pose.rotation * level->localRotation_;
    pose.scale = pose.scale * level->localScale_;
  };
  for (auto it = above.rbegin(); it != above.rend(); ++it) apply(*it);
  for (int i = n - 1; i >= 0; --i) apply(chain[i]);
  pose.rotation = glm::normalize(pose.rotation);
  return pose;
}

Vec3 Transform::position() const {
  if (!owner_.parent()) return localPosition_;
  return worldPose().position;
}

Quat Transform::rotation() const {
  if (!owner_.parent()) return localRotation_;
  return worldPose().rotation;
}

Vec3 Transform::lossyScale() const {
  if (!owner_.parent()) return localScale_;
  return worldPose().scale;
}

void Transform::setPosition(const Vec3& world) {
  const Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
  changed();
}

void Transform::setRotation(const Quat& world) {
  const Transform* p = parent();
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
  changed();
}

void Transform::setPositionAndRotation(const Vec3& pos, const Quat& rot) {
  setPosition(pos);
  setRotation(rot);
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  setRotation(lookRotation(dir, worldUp));
}

void Transform::rotate(const Vec3& localEulerDegrees) {
  localRotation_ = glm::normalize(localRotation_ * eulerToQuat(localEulerDegrees));
  changed();
}

Vec3 Transform::transformPoint(const Vec3& local) const {
  const Pose w = worldPose();
  return w.position + w.rotation * (w.scale * local);
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  const Pose w = worldPose();
  const Vec3 s = w.scale;
  const Vec3 d = glm::inverse(w.rotation) * (world - w.position);
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(d.x, s.x), safeDiv(d.y, s.y), safeDiv(d.z, s.z)};
}

}  // namespace eng
