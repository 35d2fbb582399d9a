#pragma once
// On a panel the bottom banner must not cover: while the panel is up the bottom banner is
// hidden, and it is asked for again when the panel goes (also when its scene unloads).
#include "platform/core/component.h"

class HideBanner : public eng::Component {
 public:
  static void describe(eng::TypeBuilder&) {}

 protected:
  void onEnable() override;
  void onDisable() override;
};
