/*
 * Counts game time down from lifetime, then destroys the object or switches it off.
 */
#include "platform/dressing/self_removal.h"

#include "platform/core/engine.h"

namespace eng {

void SelfRemoval::describe(TypeBuilder& t) {
  t.field("lifetime", &SelfRemoval::lifetime)
      .atLeast(0)
      .field("whenDone", &SelfRemoval::whenDone)
      .state("remaining", &SelfRemoval::remaining);
}

void SelfRemoval::onEnable() {
  // In Destroy mode a later enable goes on with the count where it stood; Deactivate starts again
  // from lifetime.
  if (whenDone == WhenDone::Destroy && started_) return;
  started_ = true;
  remaining_ = lifetime;
}

void SelfRemoval::onUpdate() {
  remaining_ -= engine().time().frameDelta();
  if (remaining_ > 0) return;
  if (whenDone == WhenDone::Deactivate) {
    object().setActive(false);
    return;
  }
  if (!object().isPendingDestroy()) engine().destroy(&object());
}

}  // namespace eng
