#pragma once
// On a panel that carries the rectangle banner while it is up: the rectangle is shown when the
// panel opens; when it goes, the rectangle is hidden and the bottom banner asked for again.
#include "platform/core/component.h"

class ShowHideBannerRectangle : public eng::Component {
 public:
  static void describe(eng::TypeBuilder&) {}

 protected:
  void onEnable() override;
  void onDisable() override;
};
