#pragma once
// The top bar's player name and driver picture, refreshed whenever it is shown: the saved
// "PlayerName" and the picture of `CurrentDriver` at the saved "CurrentDriver" (a picture index
// with no entry leaves the image as it is).
//
// Scene fields: nameText, CurrentDriver (sprite names), NewCurrentDriver (image).
// Hooks: onEnable.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class TopBarScript : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::Text> nameText;
  std::vector<std::string> CurrentDriver;
  eng::Ref<eng::Image> NewCurrentDriver;

 protected:
  void onEnable() override;
};
