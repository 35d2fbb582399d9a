#pragma once
// The base of the collider components: a shape on a scene object that bodies collide with, ray
// casts hit and, as a trigger, reports what enters and leaves it.
//
// Where a collider belongs:
//  - On a Rigidbody's object, or on a descendant with no nearer Rigidbody: part of that body. A
//    solid collider becomes a piece of the body's compound shape; a trigger moves with the body.
//  - Otherwise static: it never moves by itself but follows its object when the object is moved.
// Shapes take the object's lossy scale. The collider is in the world while it is enabled and its
// object is active; disabling, deactivating or destroying takes it out without exit events (the
// pairs it was in just end), and no event reaches it afterwards.
//
// Scene fields, written through their setters: isTrigger (bool), center (Vec3, in the object's
// local space, scaled with it; each axis within kMaxColliderSize).
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

// The largest size (metres, before scale) and centre offset a collider may be given in data: the
// town is half a kilometre across, and shapes of 1e30 leave the solver nothing but overflow.
inline constexpr double kMaxColliderSize = 10000;

class Rigidbody;
class PhysicsWorld;
class BulletWorld;

// What a collider's shape is, in the object's unscaled local frame (the world applies scale).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Plane };
  Kind kind = Kind::Box;
  Vec3 size{1};         // box: full extents
  float radius = 0.5f;  // sphere, capsule
  float height = 2;     // capsule: end to end, caps included
  int direction = 1;    // capsule: axis 0 = X, 1 = Y, 2 = Z
};

class Collider : public Component {
 public:
  static void describe(TypeBuilder& t);
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& c);

  // The body this collider belongs to (nearest enabled Rigidbody on its object or an ancestor),
  // or null for a static collider. Plane colliders are always static.
  Rigidbody* attachedRigidbody() const;
  // What this collider moves with: its body's object, else its own. "A body tagged X entered"
  // reads this object's tag.
  SceneObject& bodyObject() const;

  virtual ColliderShape shape() const = 0;

 protected:
  void onEnable() override;
  void onDisable() override;
  // Subclasses call this when a shape parameter changes so the world rebuilds the shape.
  void shapeChanged();

 private:
  friend class BulletWorld;
  bool isTrigger_ = false;
  Vec3 center_{0};
  BulletWorld* world_ = nullptr;  // set while registered
  int slot_ = -1;
};

}  // namespace eng
