#include "controls/touch_choice.h"

#include "base/saved_keys.h"
#include "controls/left_handed_mirror.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

void TouchChoice::describe(eng::TypeBuilder& t) {
  t.field("leftHandedLabel", &TouchChoice::leftHandedLabel)
      .state("leftHanded", &TouchChoice::leftHanded)
      .op("ToggleLeftHanded", &TouchChoice::ToggleLeftHanded);
}

bool TouchChoice::leftHanded() const {
  return SavedKeys::LeftHanded.get() == 1;
}

void TouchChoice::ToggleLeftHanded() {
  SavedKeys::LeftHanded.set(leftHanded() ? 0 : 1);
  for (LeftHandedMirror* m : engine().findComponents<LeftHandedMirror>(true)) m->Refresh();
  show();
}

void TouchChoice::show() {
  if (eng::Text* t = leftHandedLabel.get())
    t->setText(leftHanded() ? "LEFT-HANDED: ON" : "LEFT-HANDED: OFF");
}
