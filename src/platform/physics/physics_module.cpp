// Modules: Bullet objects owned by engine-layer components, attached while their bodies are
// simulated, stepped with the world.
#include "platform/physics/physics_module.h"

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace eng {

// ---- the handle -----------------------------------------------------------------------------

PhysicsModuleHandle makeModuleHandle(BulletWorld& w, int slot, uint32_t serial) {
  PhysicsModuleHandle h;
  // Ties the handle to the world's lifetime token, not to the world itself, so holding a handle
  // never keeps a world alive.
  h.world_ = w.lifetime();
  h.slot_ = slot;
  h.serial_ = serial;
  return h;
}

PhysicsModuleHandle::PhysicsModuleHandle(PhysicsModuleHandle&& o) noexcept
    : world_(std::move(o.world_)), slot_(o.slot_), serial_(o.serial_) {
  // Cleared so the moved-from handle names no module: its destructor still runs reset, which must
  // not remove the module that now belongs to this handle.
  o.slot_ = -1;
  o.serial_ = 0;
}

PhysicsModuleHandle& PhysicsModuleHandle::operator=(PhysicsModuleHandle&& o) noexcept {
  // Without this check, assigning a handle to itself would remove its own module in reset.
  // Otherwise reset comes first, so that the module held until now leaves its world and is not
  // left there without an owner.
  if (this != &o) {
    reset();
    world_ = std::move(o.world_);
    slot_ = o.slot_;
    serial_ = o.serial_;
    o.slot_ = -1;
    o.serial_ = 0;
  }
  return *this;
}

// Null has two causes: the world has ended, so lock fails, or the key no longer matches a module
// in its slot.
PhysicsModule* PhysicsModuleHandle::get() const {
  const auto w = world_.lock();
  return w ? (*w)->module({slot_, serial_}) : nullptr;
}

bool PhysicsModuleHandle::attached() const {
  const auto w = world_.lock();
  return w && (*w)->moduleAttached({slot_, serial_});
}

void PhysicsModuleHandle::reset() {
  // Works for an empty handle, an ended world or a stale key: either lock fails or removeModule
  // ignores the key.
  if (const auto w = world_.lock()) (*w)->removeModule({slot_, serial_});
  world_.reset();
  slot_ = -1;
  serial_ = 0;
}

PhysicsModuleHandle addPhysicsModule(PhysicsWorld& world, std::unique_ptr<PhysicsModule> module,
                                     std::initializer_list<Rigidbody*> bodies) {
  // A record without a module counts as a free slot, so a null module must not reach addModule.
  if (!module) return {};
  std::vector<Ref<Rigidbody>> refs(bodies.begin(), bodies.end());
  BulletWorld& w = world.backend();
  const BulletWorld::ModuleKey k = w.addModule(std::move(module), std::move(refs));
  return makeModuleHandle(w, k.slot, k.serial);
}

// ---- what modules see -----------------------------------------------------------------------

btDiscreteDynamicsWorld& ModuleWorld::dynamicsWorld() {
  return w_.dynamicsWorld();
}

btRigidBody* ModuleWorld::bulletBody(const Rigidbody& rb) {
  return w_.liveBody(rb);
}

// The offset is turned into world space before it is added. With an offset of (0, 1, 0), an object
// at (5, 0, 0) turned 90 degrees about Z has its body at (4, 0, 0).
btTransform ModuleWorld::bodyPoseOf(const Rigidbody& rb, const Vec3& pos, const Quat& rot) {
  return toBt(pos + rot * w_.centerOfMassOffset(rb), rot);
}

void ModuleWorld::objectPoseOf(const Rigidbody& rb, const btTransform& bodyPose, Vec3& pos,
                               Quat& rot) {
  // Rotation first, since the position needs it to turn the offset. This undoes bodyPoseOf: (4, 0,
  // 0) minus the turned offset (-1, 0, 0) is (5, 0, 0) again.
  rot = toQuat(bodyPose.getRotation());
  pos = toVec(bodyPose.getOrigin()) - rot * w_.centerOfMassOffset(rb);
}

// Both frames share one orientation, so a shift is enough: with an offset of (0, 1, 0), the point
// (0, 1.5, 0) becomes (0, 0.5, 0).
btVector3 ModuleWorld::bodyLocalPoint(const Rigidbody& rb, const Vec3& local) {
  return toBt(local - w_.centerOfMassOffset(rb));
}

std::optional<ModuleRayHit> ModuleWorld::castRay(const btVector3& from, const btVector3& to,
                                                 const QueryFilter& filter) {
  const auto r = w_.moduleRay(from, to, filter);
  if (!r) return std::nullopt;
  ModuleRayHit h;
  h.object = r->object;
  h.collider = w_.colliderAt(r->slot);
  h.point = r->point;
  // A near-zero normal has no usable direction and dividing by its length would blow up, so it is
  // passed on as it is.
  h.normal = r->normal.fuzzyZero() ? r->normal : r->normal.normalized();
  h.fraction = r->fraction;
  return h;
}

void ModuleWorld::markMoved() {
  w_.markUntrackedMove();
}

void* ModuleVehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                      btVehicleRaycasterResult& result) {
  const auto hit = w_.castRay(from, to, filter_);
  // Set on a miss too, so lastHit never names the collider of an earlier ray. A vehicle casts one
  // ray per wheel, so the value must be read before the next wheel's ray.
  lastHit_ = hit ? hit->collider : nullptr;
  if (!hit) return nullptr;
  result.m_hitPointInWorld = hit->point;
  result.m_hitNormalInWorld = hit->normal;
  result.m_distFraction = hit->fraction;
  // The vehicle only tests the pointer for a hit and treats the ground as fixed.
  return const_cast<btCollisionObject*>(hit->object);
}

// ---- the world's side -----------------------------------------------------------------------

BulletWorld::ModuleKey BulletWorld::addModule(std::unique_ptr<PhysicsModule> m,
                                              std::vector<Ref<Rigidbody>> bodies) {
  // Takes the first free slot before growing the list. Records are never shifted, because handles
  // keep slot numbers.
  int slot = -1;
  for (size_t i = 0; i < modules_.size(); ++i)
    if (!modules_[i].module) {
      slot = static_cast<int>(i);
      break;
    }
  if (slot < 0) {
    modules_.emplace_back();
    slot = static_cast<int>(modules_.size()) - 1;
  }
  ModuleRec& r = modules_[slot];
  r.module = std::move(m);
  r.serial = nextModuleSerial_++;
  // When the counter wraps to 0 it goes on at 1, since 0 is the serial of an empty handle.
  if (nextModuleSerial_ == 0) nextModuleSerial_ = 1;
  r.bodies = std::move(bodies);
  r.attached = false;
  // Nothing is attached here; the flags leave that to a later attachModules, once the bodies are
  // ready.
  modulesPending_ = true;
  dirty_ = true;
  return {slot, r.serial};
}

// The serial tells apart modules that used the same slot: after {2, 7} is removed and slot 2 is
// filled again with serial 9, the old key gives null.
PhysicsModule* BulletWorld::module(ModuleKey k) const {
  if (k.slot < 0 || static_cast<size_t>(k.slot) >= modules_.size()) return nullptr;
  const ModuleRec& r = modules_[k.slot];
  return r.module && r.serial == k.serial ? r.module.get() : nullptr;
}

bool BulletWorld::moduleAttached(ModuleKey k) const {
  // module(k) has to come first, as it also checks the slot's range before the index is used.
  return module(k) && modules_[k.slot].attached;
}

void BulletWorld::removeModule(ModuleKey k) {
  if (!module(k)) return;
  ModuleRec& r = modules_[k.slot];
  // Marked first: whatever detach calls back into sees the module as out already.
  std::unique_ptr<PhysicsModule> m = std::move(r.module);
  const bool wasAttached = r.attached;
  // Frees the slot before detach runs, which is why wasAttached is saved above and r is not read
  // below.
  r = ModuleRec{};
  // A module that is not attached gets no detach call. The local m destroys it on return, so after
  // detach has taken its Bullet objects out.
  if (wasAttached) {
    m->detach(*moduleWorld_);
    markMoved();
  }
}

// A module bound to no bodies is ready at once. One body that is gone, in another world or not
// simulated holds the whole module back.
bool BulletWorld::moduleReady(const ModuleRec& m) const {
  for (const Ref<Rigidbody>& ref : m.bodies) {
    const Rigidbody* rb = ref.get();
    if (!rb || rb->world_ != this || rb->slot_ < 0) return false;
    const BodyRec& b = bodies_[rb->slot_];
    if (!b.body || !b.inWorld) return false;
  }
  return true;
}

void BulletWorld::attachModules() {
  // Cleared first and set again by each module still waiting, so it ends up true only if another
  // try is needed.
  modulesPending_ = false;
  for (ModuleRec& m : modules_) {
    if (!m.module || m.attached) continue;
    if (!moduleReady(m)) {
      modulesPending_ = true;  // tried again at each flush that changes something
      continue;
    }
    // Set before the hook, so a handle asked during attach already says attached. The hook must
    // not add modules, since a growing list would invalidate this loop.
    m.attached = true;
    m.module->attach(*moduleWorld_);
    markMoved();
  }
}

void BulletWorld::detachModulesOf(int bodySlot) {
  for (ModuleRec& m : modules_) {
    if (!m.module || !m.attached) continue;
    bool bound = false;
    for (const Ref<Rigidbody>& ref : m.bodies) {
      const Rigidbody* rb = ref.get();
      // A bound body already gone has left its module attached to a Bullet body that still
      // exists until this flush: detach now, before it is released.
      bound = bound || !rb || (rb->world_ == this && rb->slot_ == bodySlot) || rb->world_ != this;
    }
    if (!bound) continue;
    m.attached = false;
    // The record keeps its slot and serial, so the owner's handle stays valid and attachModules
    // can put the module back later.
    modulesPending_ = true;
    m.module->detach(*moduleWorld_);
    markMoved();
  }
}

// Runs in slot order, which is not always the order of adding: if slot 1 of three is freed and
// filled again, the newcomer runs before the module in slot 2.
void BulletWorld::runModules(bool pre, float dt) {
  for (size_t i = 0; i < modules_.size(); ++i) {
    ModuleRec& m = modules_[i];
    if (!m.module || !m.attached) continue;
    if (pre)
      m.module->preStep(*moduleWorld_, dt);
    else
      m.module->postStep(*moduleWorld_, dt);
  }
}

}  // namespace eng
