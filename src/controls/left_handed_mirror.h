#pragma once
// The on-screen controls mirrored left for right while the player's "LeftHanded" saved key is 1:
// each child of the objects in `controls` (the HUD's buttons, pedals, wheel and stick) goes to
// the other side of the screen, its anchors, pivot and offset turned over the middle, so what the
// right thumb did the left thumb does. Mirroring twice gives the layout back as the scene has it.
//
// Scene fields: controls (objects whose children are mirrored).
// Operations: Refresh (follows the saved key again; the controls panel calls it on a change).
// State: mirrored.
// Hooks: onEnable (follows the saved key).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

class LeftHandedMirror : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<eng::ObjectRef> controls;

  void Refresh();
  bool mirrored() const { return mirrored_; }

 protected:
  void onEnable() override { Refresh(); }

 private:
  void mirror();
  bool mirrored_ = false;
};
