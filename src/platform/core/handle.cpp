/*
 * Issues and retires the slots behind weak references, using one array and a free list threaded
 * through its unused slots. Releasing a slot changes its generation, so handles issued for the
 * earlier target stop matching when the slot is reused.
 */
#include "platform/core/handle.h"

#include <cassert>
#include <cstdlib>
#include <new>

#include "platform/core/change_epoch.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace eng {

Handle HandleTable::acquire(void* target) {
  if (freeHead_ == UINT32_MAX) {
    if (size_ == capacity_) {
      // Capacity runs 1024, 2048, 4096 and so on. Growth may move the array, which handles survive
      // because they hold an index, not an address.
      const uint32_t cap = capacity_ ? capacity_ * 2 : 1024;
      auto* grown =
          static_cast<Slot*>(std::realloc(static_cast<void*>(slots_), sizeof(Slot) * cap));
      if (!grown) throw std::bad_alloc();
      slots_ = grown;
      capacity_ = cap;
    }
    // The fresh slot becomes the only free one, so the code below takes it just like a recycled
    // slot.
    new (&slots_[size_]) Slot{};
    freeHead_ = size_;
    slots_[size_].nextFree = UINT32_MAX;
    ++size_;
  }
  const uint32_t index = freeHead_;
  Slot& s = slots_[index];
  freeHead_ = s.nextFree;
  s.target = target;
  ++live_;
  ChangeEpoch::bump();
  return Handle{index, s.generation};
}

void HandleTable::release(Handle h) {
  if (h.generation == 0 || h.index >= size_) return;
  Slot& s = slots_[h.index];
  assert(s.generation == h.generation && "handle released twice");
  // Where assert is compiled out, a stale handle stops here, before the slot could enter the free
  // list twice.
  if (s.generation != h.generation) return;
  s.target = nullptr;
  ChangeEpoch::bump();
  // Skip 0 on wrap-around so a released slot never matches the none handle.
  if (++s.generation == 0) s.generation = 1;
  s.nextFree = freeHead_;
  freeHead_ = h.index;
  --live_;
}

uint32_t HandleTable::liveCount() {
  return live_;
}

Handle handleOf(const SceneObject* o) {
  return o->handle();
}
Handle handleOf(const Component* c) {
  return c->handle();
}

}  // namespace eng
