#pragma once
// Puts a map icon in: at start a copy of `miniMapIcon` is made and placed at the player's map
// icon (GameUI.instPlayerIcon) raised by 4. Without a template nothing is made; without the
// player's icon the copy stays where the template is.
// Hooks: onStart. Scene fields: miniMapIcon. State: icon (the copy).
#include "platform/core/component.h"
#include "platform/core/handle.h"

class MinimapIcon : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr float kRaise = 4;
  eng::ObjectRef miniMapIcon;
  eng::ObjectRef icon;

 protected:
  void onStart() override;
};
