#pragma once
// On a panel that covers the rectangle banner: the rectangle is hidden while the panel is up and
// asked for again when it goes.
#include "platform/core/component.h"

class ShowMedRectOnClose : public eng::Component {
 public:
  static void describe(eng::TypeBuilder&) {}

 protected:
  void onEnable() override;
  void onDisable() override;
};
