#pragma once
// The cutscene gate of a cutscene-started level. At its start it takes the level holder
// (LevelStuff) of the game manager's currentLevel, then PlayCutscene: once the opening video's
// skip countdown has run ("cutscenplay" 1) the banners are set and the cutscene plays, its end
// (bound in the scene) calling GameManager.StartLevelAfterCS with its player; before that the
// level starts at once (StartLevelAfterCS, "skip" in the log).
//
// Hooks: onStart.
// Scene fields: skip_button. State: LevelInfo.
// Operations: PlayCutscene, Game_data_show (shows skip_button; bound to a cutscene event).
#include "levels/level_stuff.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

class Game_play_cutScene : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::ObjectRef skip_button;
  eng::Ref<LevelStuff> LevelInfo;

  void PlayCutscene();
  void Game_data_show();

 protected:
  void onStart() override;
};
