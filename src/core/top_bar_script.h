#pragma once
// The top bar's player name and driver picture, refreshed whenever it is shown and when the name
// panel has saved a new name (refresh): the saved "PlayerName", shown as plain text (a name is
// the player's own: markup in it is shown as typed, never read), and the picture of
// `CurrentDriver` at the saved "CurrentDriver", brought into the list (below 0 the first
// picture, past the end the last; with no pictures the image is left as it is).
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

  void refresh();

 protected:
  void onEnable() override;
};
