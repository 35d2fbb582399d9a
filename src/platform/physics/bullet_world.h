#pragma once
// Internal to the physics folder: the simulation behind PhysicsWorld. Includes Bullet, so only
// the physics sources include it; game code sees PhysicsWorld and the components.
//
// Data: colliders and bodies live in slot arrays, addressed by index, each registration stamped
// with a serial number that is never reused. Events and pairs refer to colliders by (slot,
// serial), so a collider that went away while an event was pending is recognised and skipped.
//
// Structure changes (enable, disable, reshape, kinematic switch) only mark records; flush()
// applies them to Bullet before anything reads Bullet (step, queries, body calls). Nothing here
// calls game code except deliver(), which runs after all Bullet work of a step is done.
//
// Bullet objects: a body is one btRigidBody. Its shape is its solid collider's own shape when it
// has exactly one that sits at the centre of mass unrotated (the common prop), and otherwise a
// compound of its solid colliders, whose child index names the collider. Static colliders and
// every trigger have a btCollisionObject of their own. Triggers are kept out of the step's
// narrow phase by the near callback; after the step the trigger pass tests each broad-phase pair
// that involves a trigger with an exact shape test at the new poses, except a pair neither side
// of which moved since the last pass (and nothing was added, removed or reshaped meanwhile): it
// keeps that pass's answer. Poses are read from the scene only for objects whose tree had a
// transform set since they were last read (PoseStamp).
//
// The broad phase runs once per step, after the step, at the new poses: the trigger pass needs
// it there, and the next step reuses it unless something moved in between (game code, a
// structure change, a module), in which case the step runs its own.
//
// Contact pairs are followed only for colliders whose object (or whose body's object) has a
// component overriding a collision hook; everything else touching is simulated and never turned
// into events.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/step_world.h"

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;
class PhysicsModule;
class ModuleWorld;
class BoxPlaneAlgorithmFactory;
struct QueryCheck;

namespace physics_groups {
// Broad-phase groups. The masks are symmetric and encode which pairs matter: solid contacts need
// a dynamic body; trigger pairs need a body on at least one side; triggers never pair with
// triggers. Kinematic bodies neither touch static colliders nor each other.
inline constexpr int kGroupStatic = 1;
inline constexpr int kGroupDynamic = 2;
inline constexpr int kGroupKinematic = 4;
inline constexpr int kGroupStaticTrigger = 8;
inline constexpr int kGroupBodyTrigger = 16;
inline constexpr int kMaskStatic = kGroupDynamic | kGroupBodyTrigger;
inline constexpr int kMaskDynamic =
    kGroupStatic | kGroupDynamic | kGroupKinematic | kGroupStaticTrigger | kGroupBodyTrigger;
inline constexpr int kMaskKinematic = kGroupDynamic | kGroupStaticTrigger | kGroupBodyTrigger;
inline constexpr int kMaskStaticTrigger = kGroupDynamic | kGroupKinematic;
inline constexpr int kMaskBodyTrigger = kGroupStatic | kGroupDynamic | kGroupKinematic;
}  // namespace physics_groups

class BulletWorld {
 public:
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  // ---- registration, from the components' hooks and setters ----
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void colliderChanged(Collider& c);  // shape, centre or trigger flag
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void bodyChanged(Rigidbody& rb);          // mass, kinematic, centre of mass: rebuilt at the next
                                            // flush
  void bodySettingsChanged(Rigidbody& rb);  // gravity, constraints: applied now

  Rigidbody* attachedBody(const Collider& c);
  // The nearest Rigidbody in the world on the object or an ancestor, without a flush.
  Rigidbody* bodyFor(const SceneObject& o) const;
  // The Bullet body of a registered Rigidbody, after applying pending changes; null when absent.
  // Use the second for calls that change the body's velocity or pose.
  btRigidBody* liveBody(const Rigidbody& rb);
  btRigidBody* liveBodyToChange(const Rigidbody& rb);
  Vec3 centerOfMassOffset(const Rigidbody& rb);  // object-local (unscaled, rotated frame)

  // ---- per step and queries ----
  void step(float dt);
  void syncTransforms();
  void setGravity(const Vec3& g);
  Vec3 gravity() const { return gravity_; }
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                                    const QueryFilter& filter);
  void raycastAll(std::vector<RaycastHit>& out, const Vec3& origin, const Vec3& dir,
                  float maxDistance, const QueryFilter& filter);
  void overlapSphere(std::vector<Collider*>& out, const Vec3& center, float radius,
                     const QueryFilter& filter);
  // A convex shape swept from `from` along a unit direction; the nearest accepted hit.
  std::optional<RaycastHit> shapeCast(const btConvexShape& shape, const btTransform& from,
                                      const Vec3& unitDir, float length, const QueryFilter& filter);
  const PhysicsStats& stats() const { return stats_; }

  // ---- modules (physics_module.h) ----
  struct ModuleKey {
    int slot = -1;
    uint32_t serial = 0;
  };
  ModuleKey addModule(std::unique_ptr<PhysicsModule> m, std::vector<Ref<Rigidbody>> bodies);
  void removeModule(ModuleKey k);
  PhysicsModule* module(ModuleKey k) const;
  bool moduleAttached(ModuleKey k) const;
  // Read by module handles: reset when this world goes, so a handle outliving it does nothing.
  std::weak_ptr<BulletWorld*> lifetime() const { return self_; }
  btDiscreteDynamicsWorld& dynamicsWorld();
  // Something moved outside the step: the step runs its own broad phase.
  void markMoved();
  // A move the world did not make itself (a module's): the next trigger pass tests every pair.
  void markUntrackedMove();
  // A ray for modules: the nearest accepted hit with the Bullet object it was on.
  struct ModuleRay {
    const btCollisionObject* object = nullptr;
    int slot = -1;  // collider
    btVector3 point{0, 0, 0}, normal{0, 0, 0};
    btScalar fraction = 1;
  };
  std::optional<ModuleRay> moduleRay(const btVector3& from, const btVector3& to,
                                     const QueryFilter& filter);
  Collider* colliderAt(int slot) const;

  // What a Bullet collision object stands for (its user index 2); the user index is the slot.
  enum Kind : int { kStatic = 1, kTrigger = 2, kBody = 3 };
  struct RayRecord {
    float fraction;
    int slot;
    btVector3 normal;
  };

 private:
  // What a pose was read under: the object's tree root and its transform count, the scene's
  // change count and this world's structure count. While all four hold, no transform in the tree
  // was set, nothing was re-parented and nothing here was reshaped, so the pose read then is
  // still the pose.
  struct PoseStamp {
    SceneObject* root = nullptr;
    uint64_t epoch = 0;
    uint64_t version = 0;
    uint32_t structure = 0;
  };
  bool unchanged(const PoseStamp& s) const;
  void stamp(PoseStamp& s, SceneObject& o) const;

  struct ColliderRec {
    Collider* comp = nullptr;  // null once removed
    uint32_t serial = 0;       // 0 once removed
    int body = -1;             // body slot this collider belongs to, -1 when static
    int child = -1;            // index in the body's compound (solid colliders of a body)
    bool trigger = false;      // the flag as last applied
    bool attached = false;     // placed (static, trigger or part of a body) at least once
    bool shapeDirty = true;
    bool queued = false;  // in pendingColliders_
    // Who hears what this collider meets: a component on its own object, on its body's object
    // (when that is another), overriding collision or trigger hooks. `listens`: either hears
    // its collisions.
    bool listens = false;
    bool ownHearsCollisions = false, bodyHearsCollisions = false;
    bool ownHearsTriggers = false, bodyHearsTriggers = false;
    // Of those, the stays: most listeners hear only entries and exits.
    bool ownHearsCollisionStays = false, bodyHearsCollisionStays = false;
    bool ownHearsTriggerStays = false, bodyHearsTriggerStays = false;
    float volume = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static and trigger colliders
    Vec3 pos{0};                                // object pose and scale as last applied
    Quat rot{1, 0, 0, 0};
    Vec3 scale{1};
    btTransform local = btTransform::getIdentity();  // solids of a body: pose in the body's frame,
                                                     // before the COM shift
    uint32_t movedAt = 0;  // step index of the last move by game code (static colliders)
    const SceneObject* parent = nullptr;  // the object's parent when placed: a change re-places
    PoseStamp seen;                       // static and trigger colliders: when pos/rot were read
    uint32_t movedPass = 0;               // static and trigger colliders: pass of the last move
  };
  struct BodyRec {
    Rigidbody* comp = nullptr;
    uint32_t serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // null when the single solid's shape is used
    std::vector<int> solids;                    // collider slots, in compound child order
    std::vector<int> triggers;                  // collider slots of triggers moving with the body
    Vec3 com{0};                                // centre of mass in the object's frame (unscaled)
    Vec3 pos{0};                                // object pose as last applied or written back
    Quat rot{1, 0, 0, 0};
    Vec3 velocityBefore{0};  // linear velocity before the step, for collision reports
    int depth = 0;
    bool rebuild = true;
    bool queued = false;
    bool inWorld = false;
    bool kinematic = false;
    bool activeBefore = false;  // awake when the step began
    bool listens = false;       // some solid of it listens
    PoseStamp seen;             // when the body's and its solids' poses were last read
    uint32_t movedPass = 0;     // the trigger pass before which it last moved
  };
  // A trigger/collider or collider/collider pair touching after a step.
  struct Pair {
    uint64_t key;  // serials of a and b
    int a, b;      // collider slots: trigger first; for contacts the lower serial first
    uint32_t sa, sb;
    int data;  // contacts: index into contactData_, else -1
  };
  struct ContactData {
    int count = 0;
    ContactPoint points[Collision::kMaxContacts];  // normals toward a
    Vec3 impulseOnA{0};
    Vec3 velocityA{0}, velocityB{0};
  };
  struct ContactEntry {
    uint64_t key;
    int a, b;
    uint32_t sa, sb;
    ContactPoint point;  // normal toward a
    float impulse;
  };
  enum class EventKind : uint8_t { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    bool trigger;
    Pair pair;
  };
  struct ModuleRec {
    std::unique_ptr<PhysicsModule> module;
    uint32_t serial = 0;
    std::vector<Ref<Rigidbody>> bodies;
    bool attached = false;
  };

  // structure (bullet_world_structure.cpp)
  void flush();
  int newColliderSlot();
  int newBodySlot();
  uint32_t takeSerial();
  void queueCollider(int slot);
  void queueBody(int slot);
  void queueSubtree(SceneObject& root);
  int findBodyFor(const SceneObject& o) const;
  void placeCollider(int slot);
  void detachCollider(int slot);
  void buildShape(ColliderRec& r);
  void makeOwnObject(int slot);
  void rebuildBody(int slot);
  void applyBodySettings(BodyRec& b);
  void releaseBody(BodyRec& b);
  void takeOutOfWorld(int bodySlot);
  void sortBodies();
  btTransform colliderWorldPose(const ColliderRec& r, const Vec3& objPos, const Quat& objRot,
                                const Vec3& scale) const;
  // A body's solid colliders as Bullet sees them: shape and pose in the body's frame.
  int solidCount(const BodyRec& b) const;
  const btCollisionShape* solidShape(const BodyRec& b, int k) const;
  btTransform solidPose(const BodyRec& b, int k) const;

  // modules (physics_module.cpp)
  bool moduleReady(const ModuleRec& m) const;
  void attachModules();
  void detachModulesOf(int bodySlot);
  void runModules(bool pre, float dt);

  // stepping (bullet_world_step.cpp)
  enum class PoseSync { Unchanged, Moved, Reshaped };
  PoseSync syncColliderPose(int slot);
  void pushStatics(uint32_t stamp);
  void pushBodies(float dt, bool forStep);
  void beforeStep(BodyRec& b, float dt);  // drag, and what the reports need from before the step
  void pullBodies();
  void pushTriggers();
  bool reparented(int slot);
  void wakeAroundMovedStatics();
  void refreshBroadphase(float dt);

  // events (bullet_world_events.cpp)
  void refreshListeners();
  bool stillSincePass(int slot) const;
  void collectTriggerPairs();
  void collectContacts();
  void diff(std::vector<Pair>& prev, std::vector<Pair>& cur, bool trigger);
  void deliver();
  void deliverSide(const Event& e, bool aReceives);
  void deliverTo(const Event& e, bool aReceives, Collision* col);
  void deliverTriggerStay(const Pair& p);
  void countDelivered(const Event& e);
  bool alive(int slot, uint32_t serial) const;
  Rigidbody* bodyOf(int colliderSlot) const;
  int colliderOf(const btCollisionObject* o, int childIndex) const;
  bool objectListens(const btCollisionObject* o) const;

  // queries (bullet_world_queries.cpp)
  bool shapesOverlap(const btCollisionShape* sa, const btTransform& ta, const btCollisionShape* sb,
                     const btTransform& tb) const;
  bool layerAccepts(int colliderSlot, LayerMask mask) const;
  int bodySlotOf(const Rigidbody* rb) const;
  RaycastHit makeHit(int slot, const btVector3& point, const btVector3& normal,
                     float distance) const;

  friend struct QueryCheck;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<BoxPlaneAlgorithmFactory> boxPlane_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<StepSolver> solver_;
  std::unique_ptr<StepWorld> world_;
  std::unique_ptr<btSphereShape> querySphere_;
  Vec3 gravity_{0, -9.81f, 0};

  std::vector<ColliderRec> colliders_;
  std::vector<BodyRec> bodies_;
  std::vector<int> freeColliders_, freeBodies_;
  std::vector<int> pendingColliders_, pendingBodies_;
  std::vector<int> deadColliders_, deadBodies_;
  std::vector<int> bodyOrder_;     // live bodies, parents before children
  std::vector<int> triggerSlots_;  // live trigger colliders with their own object
  std::vector<int> staticSlots_;   // live static solid colliders
  std::unordered_map<const SceneObject*, int> bodyByObject_;  // registered bodies by object
  bool dirty_ = false;
  uint32_t structure_ = 1;  // counts structure changes queued, for PoseStamp
  // Trigger passes so far, and what stood at the last: a body or trigger collider that has not
  // moved since (movedPass older than passes_) keeps its pairs' answers of that pass.
  uint32_t passes_ = 1;
  uint32_t passStructure_ = 0;
  bool untrackedMove_ = true;
  std::vector<Pair> testedPairs_, mergedPairs_;
  bool orderDirty_ = false;
  bool listsDirty_ = false;
  bool staticMoved_ = false;
  bool ending_ = false;  // in the destructor
  // A flush under way is not entered again: a module attaching or detaching inside it asks for
  // the world, and a second flush there would attach it anew before its detach had finished.
  bool flushing_ = false;
  uint32_t nextSerial_ = 1;
  uint32_t stepIndex_ = 0;
  uint64_t listenEpoch_ = 0;  // ChangeEpoch when the listener flags were last worked out

  std::vector<ModuleRec> modules_;
  uint32_t nextModuleSerial_ = 1;
  bool modulesPending_ = false;  // some module waits for attach
  std::unique_ptr<ModuleWorld> moduleWorld_;
  std::shared_ptr<BulletWorld*> self_;

  std::vector<Pair> triggerPairs_, prevTriggerPairs_;
  std::vector<Pair> contactPairs_, prevContactPairs_;
  std::vector<ContactData> contactData_, prevContactData_;
  std::vector<ContactEntry> contactEntries_;
  std::vector<Event> events_;
  std::vector<const btCollisionObject*> candidates_;
  std::vector<RayRecord> rayHits_;
  PhysicsStats stats_;
  bool delivering_ = false;
};

}  // namespace eng
