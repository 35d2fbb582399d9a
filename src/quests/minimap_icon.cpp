/*
 * Makes one map icon from a template at start.
 */
#include "quests/minimap_icon.h"

#include "core/game_ui.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

void MinimapIcon::describe(eng::TypeBuilder& t) {
  t.field("miniMapIcon", &MinimapIcon::miniMapIcon).state("icon", &MinimapIcon::icon);
}

void MinimapIcon::onStart() {
  eng::SceneObject* original = miniMapIcon.get();
  if (!original) return;
  icon = engine().instantiate(*original);
  // Read once: with the player's icon at height 10 the copy goes to 14 and is not moved again
  // here.
  if (eng::SceneObject* player = GameUI::instPlayerIcon.get())
    icon->transform().setPosition(player->transform().position() + eng::Vec3{0, kRaise, 0});
}
