#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are
// computed through the parent chain on each read, so they are never stale.
#include "platform/core/math.h"

namespace eng {

class SceneObject;

// What scene data and scripts may give a transform, each axis: positions within a thousand
// kilometres (a float still resolves centimetres there; 3e38 leaves physics only overflow), a
// scale of at most ten thousand either way.
inline constexpr double kMaxTransformCoordinate = 1e6;
inline constexpr double kMaxTransformScale = 1e4;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    changed();
  }
  void setLocalRotation(const Quat& r) {
    localRotation_ = glm::normalize(r);
    changed();
  }
  void setLocalScale(const Vec3& s) {
    localScale_ = s;
    changed();
  }
  Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
  void setLocalEulerAngles(const Vec3& e) { setLocalRotation(eulerToQuat(e)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& r);
  void setPositionAndRotation(const Vec3& p, const Quat& r);
  Vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setEulerAngles(const Vec3& e) { setRotation(eulerToQuat(e)); }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  // Turns the forward axis toward a world point (nothing when the point is here).
  void lookAt(const Vec3& worldTarget, const Vec3& worldUp = kUp);
  void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
  void rotate(const Vec3& localEulerDegrees);

  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(const Vec3& world) const {
    return glm::inverse(rotation()) * world;
  }

  SceneObject& object() const { return owner_; }
  Transform* parent() const;

  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  // World position, rotation and scale in one walk of the parent chain.
  Pose worldPose() const;

 private:
  // Counts the change on the tree's root (SceneObject::treeVersion), so code that memoises world
  // poses of a tree can tell when any of them may have moved.
  void changed();
  SceneObject& owner_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
};

}  // namespace eng
