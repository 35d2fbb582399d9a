/*
 * Turns the layout of the on-screen controls left for right when the saved choice and the current
 * state differ. Refresh compares the two and mirror does the turning, keeping mirrored_ in step.
 */
#include "controls/left_handed_mirror.h"

#include "base/saved_keys.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_layout.h"

void LeftHandedMirror::describe(eng::TypeBuilder& t) {
  t.field("controls", &LeftHandedMirror::controls)
      .state("mirrored", &LeftHandedMirror::mirrored)
      .op("Refresh", &LeftHandedMirror::Refresh);
}

void LeftHandedMirror::Refresh() {
  // mirror is a toggle, so calling it without this test would undo a layout already right.
  if ((SavedKeys::LeftHanded.get() == 1) != mirrored_) mirror();
}

void LeftHandedMirror::mirror() {
  mirrored_ = !mirrored_;
  for (const eng::ObjectRef& ref : controls) {
    eng::SceneObject* parent = ref.get();
    if (!parent) continue;
    for (eng::SceneObject* child : parent->children()) {
      eng::RectLayout* r = child->getComponent<eng::RectLayout>();
      if (!r) continue;
      // Kept because the next line overwrites it. Anchors 0.75 to 1 become 0 to 0.25, so the
      // minimum stays below the maximum; a pivot of 1 becomes 0 and an offset of -40 becomes 40.
      const float minX = r->anchorMin.x;
      r->anchorMin.x = 1 - r->anchorMax.x;
      r->anchorMax.x = 1 - minX;
      r->pivot.x = 1 - r->pivot.x;
      r->anchoredPosition.x = -r->anchoredPosition.x;
    }
  }
}
