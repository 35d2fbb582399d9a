#pragma once
// The physics service of an engine: obtain it with engine.system<PhysicsWorld>().
//
// Each fixed step (after the components' onFixedUpdate) it:
//   1. applies what changed since the last step: colliders and bodies enabled, disabled or
//      reshaped; objects of static colliders, triggers and kinematic bodies that moved; dynamic
//      bodies teleported by game code;
//   2. advances the simulation by exactly the fixed step (one substep, no interpolation);
//   3. writes the dynamic bodies' new world positions and rotations back to their objects;
//   4. finds which triggers overlap which colliders at the new poses, with an exact shape test,
//      and which colliders touch, and delivers enter / stay / exit events.
// Events are delivered after the step, never during it, so handlers may create, destroy,
// enable and disable freely. Enter is delivered on the step the shapes first overlap, stay on
// each later step they still do, exit on the first step they no longer do. A pair ends without
// an exit event when one of its colliders is disabled, deactivated or destroyed, and nothing is
// delivered to an object once its destruction has begun (or about an object that is).
//
// Each event goes to the object of each collider (naming the other collider) and, when a
// collider belongs to a body on a different object, to the body's object too. Trigger pairs need
// a body on at least one side; two triggers never report each other. Collisions are between
// solid colliders of different bodies, or a dynamic body and a static collider; kinematic bodies
// do not collide with static colliders or with each other.
//
// Queries (ray casts, shape casts, overlaps) take colliders enabled, disabled or reshaped since
// the last step into account (a new collider is placed where its object is), but see objects
// moved by game code since the last step where that step left them, unless syncTransforms() is
// called first.
//
// Contact pairs are followed only while a component on either side (on a collider's object or
// its body's object) overrides a collision hook; the simulation is the same either way. A pair
// that gains its first listener while touching starts with an enter.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/system.h"
#include "platform/physics/physics_types.h"

namespace eng {

class Engine;
class BulletWorld;
class Collider;
class Rigidbody;
class SceneObject;

class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(Engine& e);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void fixedStep(float dt) override;

  Vec3 gravity() const;  // (0, -9.81, 0) unless set
  void setGravity(const Vec3& g);

  // Rays are cut at kMaxRayDistance. Triggers are passed through unless hitTriggers is set;
  // colliders whose object's layer is not in layerMask are passed through too. A ray starting
  // inside a shape does not hit that shape. A zero direction hits nothing.
  static constexpr float kMaxRayDistance = 10000;
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                    float maxDistance = kMaxRayDistance,
                                    LayerMask layerMask = kAllLayers, bool hitTriggers = false);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                     float maxDistance = kMaxRayDistance,
                                     LayerMask layerMask = kAllLayers, bool hitTriggers = false);
  // The same into a caller's buffer (cleared first), so a per-frame caller allocates nothing.
  void raycastAllInto(std::vector<RaycastHit>& out, const Vec3& origin, const Vec3& direction,
                      float maxDistance = kMaxRayDistance, LayerMask layerMask = kAllLayers,
                      bool hitTriggers = false);
  // The same with a whole filter: a layer mask, triggers, and a body to pass by (its own
  // colliders, for a ray cast from inside a car).
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    const QueryFilter& filter);
  void raycastAllInto(std::vector<RaycastHit>& out, const Vec3& origin, const Vec3& direction,
                      float maxDistance, const QueryFilter& filter);
  // Colliders whose shape overlaps the sphere, each once.
  std::vector<Collider*> overlapSphere(const Vec3& center, float radius,
                                       LayerMask layerMask = kAllLayers, bool hitTriggers = false);
  void overlapSphereInto(std::vector<Collider*>& out, const Vec3& center, float radius,
                         const QueryFilter& filter = {});

  // Shape casts: the shape swept along a direction (any length; cut at kMaxRayDistance) until
  // it first touches an accepted collider. Colliders it overlaps or touches where it starts are
  // passed by, as a ray starting inside a shape passes that shape.
  // A zero direction or a negative size hits nothing. The hit's distance is how far the shape
  // travelled; its point is where it touched.
  std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                       float maxDistance = kMaxRayDistance,
                                       const QueryFilter& filter = {});
  // A box of the given half extents, turned by `orientation`.
  std::optional<RaycastHit> boxCast(const Vec3& center, const Vec3& halfExtents,
                                    const Quat& orientation, const Vec3& direction,
                                    float maxDistance = kMaxRayDistance,
                                    const QueryFilter& filter = {});
  // A capsule between the centres of its two end spheres.
  std::optional<RaycastHit> capsuleCast(const Vec3& point1, const Vec3& point2, float radius,
                                        const Vec3& direction, float maxDistance = kMaxRayDistance,
                                        const QueryFilter& filter = {});

  // The body an object moves with: the nearest enabled Rigidbody on it or an ancestor, or null.
  // A lookup per ancestor, no search of components.
  Rigidbody* rigidbodyOf(const SceneObject& o) const;

  // Counters of the last fixed step.
  const PhysicsStats& lastStepStats() const;

  // Applies what game code moved since the last step (static colliders, triggers, kinematic and
  // teleported bodies) so queries see it now; the next step would do it anyway.
  void syncTransforms();

  // The simulation behind this service; for the physics components only.
  BulletWorld& backend() { return *impl_; }

 private:
  std::unique_ptr<BulletWorld> impl_;
};

}  // namespace eng
