#pragma once
// Marks its object as a still screen while it is shown (a menu that changes only when the player
// does something), so the battery saver may draw it less often (eng::Device::holdStillScreen).
//
// Hooks: onEnable, onDisable. No fields.
#include "platform/core/component.h"

class StillScreen : public eng::Component {
 public:
  static void describe(eng::TypeBuilder&) {}

 protected:
  void onEnable() override;
  void onDisable() override;
};
