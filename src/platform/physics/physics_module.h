#pragma once
// Platform-internal: how an engine-layer component owns Bullet objects inside the physics world
// (a raycast vehicle's action, a character controller, constraints) while game code only ever
// sees the component. Includes Bullet: only sources under src/platform include this header.
//
// addPhysicsModule hands a module to the world, bound to the bodies it works on, and returns the
// handle its owner keeps (physics_module_handle.h). The world then calls, on the main thread and
// never while it delivers events:
//   attach(w)            when every bound body is simulated: add the actions, constraints and
//                        objects here. Again after a bound body's Bullet object was rebuilt (its
//                        mass, shape, centre of mass or kinematic flag changed) or came back.
//   detach(w)            before a bound body's Bullet object changes or goes, when the module is
//                        removed and when the world ends: take out everything attach added.
//   preStep(w, dt)       each fixed step, after the scene's poses went in, before simulating.
//   postStep(w, dt)      each fixed step, after the bodies' poses came out, before events.
// Hooks must not call game code, nor make, destroy, enable or disable objects or components.
// Bullet objects a module adds are simulated, but the engine's queries and events pass them by.
// A module that moves a body or changes its velocity between steps, outside attach, tells the
// world with w.markMoved().
#include <btBulletDynamicsCommon.h>

#include <initializer_list>
#include <memory>
#include <optional>

#include "platform/core/math.h"
#include "platform/physics/physics_module_handle.h"
#include "platform/physics/physics_types.h"

namespace eng {

class BulletWorld;
class Collider;
class PhysicsWorld;
class Rigidbody;

class ModuleWorld;

class PhysicsModule {
 public:
  virtual ~PhysicsModule() = default;
  virtual void attach(ModuleWorld& w) = 0;
  virtual void detach(ModuleWorld& w) = 0;
  virtual void preStep(ModuleWorld& /*w*/, float /*dt*/) {}
  virtual void postStep(ModuleWorld& /*w*/, float /*dt*/) {}
};

// A ray's nearest hit on the engine's colliders, with the Bullet object it landed on.
struct ModuleRayHit {
  const btCollisionObject* object = nullptr;
  Collider* collider = nullptr;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};  // unit, facing the ray
  btScalar fraction = 1;      // along from..to
};

// What a module sees of the world.
class ModuleWorld {
 public:
  btDiscreteDynamicsWorld& dynamicsWorld();
  // The Bullet body of a simulated Rigidbody, or null.
  btRigidBody* bulletBody(const Rigidbody& rb);
  // Poses between the object's frame and the Bullet body's, which sits at the centre of mass.
  btTransform bodyPoseOf(const Rigidbody& rb, const Vec3& objectPos, const Quat& objectRot);
  void objectPoseOf(const Rigidbody& rb, const btTransform& bodyPose, Vec3& objectPos,
                    Quat& objectRot);
  // A point in the object's frame (unscaled) as a point in the Bullet body's frame.
  btVector3 bodyLocalPoint(const Rigidbody& rb, const Vec3& objectLocal);
  // The nearest hit through the engine's colliders, filtered as the engine's own queries are
  // (triggers passed by unless asked).
  std::optional<ModuleRayHit> castRay(const btVector3& from, const btVector3& to,
                                      const QueryFilter& filter);
  void markMoved();

 private:
  friend class BulletWorld;
  explicit ModuleWorld(BulletWorld& w) : w_(w) {}
  BulletWorld& w_;
};

// Puts a module into the world; it is attached once every body in `bodies` is simulated (at
// once, for a module bound to none).
PhysicsModuleHandle addPhysicsModule(PhysicsWorld& world, std::unique_ptr<PhysicsModule> module,
                                     std::initializer_list<Rigidbody*> bodies = {});

// The wheel rays of a btRaycastVehicle through the engine's colliders: triggers and the
// vehicle's own body are passed by. Bullet's own caster hits only rigid bodies (so not the
// engine's static colliders) and keeps no layer filter.
class ModuleVehicleRaycaster : public btVehicleRaycaster {
 public:
  ModuleVehicleRaycaster(ModuleWorld& w, const QueryFilter& filter) : w_(w), filter_(filter) {}
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override;
  // The collider the last ray landed on, or null.
  Collider* lastHit() const { return lastHit_; }

 private:
  ModuleWorld& w_;
  QueryFilter filter_;
  Collider* lastHit_ = nullptr;
};

}  // namespace eng
