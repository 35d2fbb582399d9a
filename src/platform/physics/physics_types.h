#pragma once
// Plain values the physics layer hands to game code: force modes, constraints, contacts,
// collisions, ray hits and per-step counters.
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/math.h"
#include "platform/core/value_type.h"

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;

// How addForce and addTorque interpret their vector.
enum class ForceMode {
  Force = 0,           // newtons, spread over the next step (depends on mass)
  Acceleration = 1,    // metres per second squared over the next step (ignores mass)
  Impulse = 2,         // newton-seconds, at once (depends on mass)
  VelocityChange = 3,  // metres per second, at once (ignores mass)
};

// Axes a body may not move along or turn about, in world space. Combine with |.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 0,
  FreezePositionY = 1 << 1,
  FreezePositionZ = 1 << 2,
  FreezeRotationX = 1 << 3,
  FreezeRotationY = 1 << 4,
  FreezeRotationZ = 1 << 5,
  FreezePosition = (1 << 0) | (1 << 1) | (1 << 2),
  FreezeRotation = (1 << 3) | (1 << 4) | (1 << 5),
  FreezeAll = 63,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}
inline EnumInfo describeEnum(RigidbodyConstraints) {
  static constexpr EnumValue values[] = {{"None", 0},
                                         {"FreezePositionX", 1},
                                         {"FreezePositionY", 2},
                                         {"FreezePositionZ", 4},
                                         {"FreezeRotationX", 8},
                                         {"FreezeRotationY", 16},
                                         {"FreezeRotationZ", 32},
                                         {"FreezePosition", 7},
                                         {"FreezeRotation", 56},
                                         {"FreezeAll", 63}};
  return {"RigidbodyConstraints", values, true};
}

// A set of object layers (0..31), one bit each.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask layerBit(int layer) {
  return layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
}

// What a query (ray, shape cast, overlap) may hit.
struct QueryFilter {
  LayerMask layerMask = kAllLayers;  // colliders whose object's layer is not in it are passed by
  bool hitTriggers = false;          // triggers are passed by unless set
  const Rigidbody* ignoreBody = nullptr;  // the colliders of this body are passed by
  // Rays only: true finds a hit on a convex shape as exactly as the wheels' suspension needs;
  // false takes the quicker cast, which may stop up to about 2 mm short (enough for a distance
  // read-out, not for a spring).
  bool exact = true;
};

struct ContactPoint {
  Vec3 point{0};         // world position, midway between the two surfaces
  Vec3 normal{0};        // unit, pointing from the other collider toward the receiver
  float separation = 0;  // negative while the shapes overlap
};

// What a collision handler receives. Everything names the *other* side, seen from the receiver.
// Short-lived: valid only during the handler call.
struct Collision {
  static constexpr int kMaxContacts = 8;

  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the body it belongs to; null for a static collider
  SceneObject* object = nullptr;   // the other collider's object (read its tag here)
  // The other side's velocity minus the receiver's, both as they were before the step that
  // brought the contact (so an impact speed survives the solver stopping the bodies).
  Vec3 relativeVelocity{0};
  // Total impulse the contact applied to the receiver during the step (zero on exit).
  Vec3 impulse{0};
  int contactCount = 0;  // empty on exit
  std::array<ContactPoint, kMaxContacts> contacts{};

  std::span<const ContactPoint> contactPoints() const {
    return {contacts.data(), static_cast<size_t>(contactCount)};
  }
};

// A hit of a ray or a shape cast. For a shape cast, point is where the swept shape first touches
// the collider and distance how far the shape travelled until then.
struct RaycastHit {
  Vec3 point{0};
  Vec3 normal{0};  // unit, on the hit surface, facing the query
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the hit collider belongs to, if any
  SceneObject* object = nullptr;   // the hit collider's object
};

// Counters of the last fixed step, for benchmarks and diagnostics.
struct PhysicsStats {
  int bodies = 0;
  int colliders = 0;
  int triggerPairs = 0;  // trigger/collider pairs overlapping after the step
  // Trigger/solid tests the trigger pass settled: run at the step's poses, or kept from the last
  // pass because neither side moved since (keptTriggerTests, one per solid of the body).
  int exactTriggerTests = 0;
  int keptTriggerTests = 0;
  int contactPairs = 0;  // collider pairs touching after the step that a component hears
  // Events delivered, per receiving object (an object none of whose components overrides the
  // hook's kind counts without being called).
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
};

}  // namespace eng
