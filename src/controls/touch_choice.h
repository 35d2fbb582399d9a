#pragma once
// The touch controls' choices on a panel: the left-handed layout on and off, kept in the saved
// key "LeftHanded" and shown at once by the scene's LeftHandedMirror components.
//
// Scene fields: leftHandedLabel (a Text; optional).
// Operations: ToggleLeftHanded.
// State: leftHanded.
// Hooks: onEnable (shows the choice).
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

class TouchChoice : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::Text> leftHandedLabel;

  void ToggleLeftHanded();
  bool leftHanded() const;

 protected:
  void onEnable() override { show(); }

 private:
  void show();
};
