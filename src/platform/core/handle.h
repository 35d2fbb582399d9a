#pragma once
// Weak references that read as none once their target is gone.
//
// Every scene object and component takes a slot in one process-wide table when it is made; the
// slot's generation changes when it is destroyed. A Ref keeps (slot, generation) and resolves
// through the table, so it never dangles, whatever order a scene unloads in, and a Ref kept in a
// static field across engines (tests make many) can never reach a newer object in the same slot.
#include <cstdint>
#include <type_traits>

namespace eng {

class SceneObject;
class Component;

struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued: a zero handle is none
  friend bool operator==(const Handle&, const Handle&) = default;
};

class HandleTable {
 public:
  static Handle acquire(void* target);
  static void release(Handle h);
  static void* resolve(Handle h) {
    if (h.generation == 0 || h.index >= size_) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation ? s.target : nullptr;
  }
  static uint32_t liveCount();

 private:
  struct Slot {
    void* target = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
  };
  static inline Slot* slots_ = nullptr;
  static inline uint32_t size_ = 0;
  static inline uint32_t capacity_ = 0;
  static inline uint32_t freeHead_ = UINT32_MAX;
  static inline uint32_t live_ = 0;
};

Handle handleOf(const SceneObject* o);
Handle handleOf(const Component* c);

// A reference to a SceneObject or a component type. The table stores SceneObject* for objects and
// Component* for components; a Ref<T> is only ever made from a T*, so the cast back is exact.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : h_(p ? handleOf(p) : Handle{}) {}

  T* get() const {
    // Checked here rather than on the class so a component can hold a Ref to its own type.
    static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                  "Ref<T> refers to a SceneObject or a component type");
    void* raw = HandleTable::resolve(h_);
    if (!raw) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) {
      return static_cast<SceneObject*>(raw);
    } else {
      return static_cast<T*>(static_cast<Component*>(raw));
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }

  Handle handle() const { return h_; }
  bool isNone() const { return get() == nullptr; }
  void reset() { h_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  Handle h_;
};

using ObjectRef = Ref<SceneObject>;

}  // namespace eng
