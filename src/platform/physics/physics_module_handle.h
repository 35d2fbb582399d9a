#pragma once
// What an engine-layer component keeps of the physics module it put into the world (see
// physics_module.h, which only platform sources include). Bullet-free, so the component's own
// header can hold one.
//
// Removing the module (reset, or destroying the handle) takes its Bullet objects out of the world
// and destroys it. A handle that outlives its world does nothing: the world already took the
// module out when it ended.
#include <cstdint>
#include <memory>

namespace eng {

class BulletWorld;
class PhysicsModule;

class PhysicsModuleHandle {
 public:
  PhysicsModuleHandle() = default;
  ~PhysicsModuleHandle() { reset(); }
  PhysicsModuleHandle(PhysicsModuleHandle&& o) noexcept;
  PhysicsModuleHandle& operator=(PhysicsModuleHandle&& o) noexcept;
  PhysicsModuleHandle(const PhysicsModuleHandle&) = delete;
  PhysicsModuleHandle& operator=(const PhysicsModuleHandle&) = delete;

  // The module while it is in a world, or null.
  PhysicsModule* get() const;
  // Whether its Bullet objects are in the simulation now (its bodies are simulated).
  bool attached() const;
  void reset();
  explicit operator bool() const { return get() != nullptr; }

 private:
  friend PhysicsModuleHandle makeModuleHandle(BulletWorld& w, int slot, uint32_t serial);
  std::weak_ptr<BulletWorld*> world_;
  int slot_ = -1;
  uint32_t serial_ = 0;
};

}  // namespace eng
