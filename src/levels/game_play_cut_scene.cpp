/*
 * Chooses, from one saved flag, between leaving a level to its cutscene and starting it at once.
 * The start hook looks up the level holder, then runs the same check that is bound as an
 * operation.
 */
#include "levels/game_play_cut_scene.h"

#include "base/saved_keys.h"
#include "base/show_object.h"
#include "core/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "services/ad_calls.h"

void Game_play_cutScene::describe(eng::TypeBuilder& t) {
  t.field("skip_button", &Game_play_cutScene::skip_button)
      .state("LevelInfo", &Game_play_cutScene::LevelInfo)
      .op("PlayCutscene", &Game_play_cutScene::PlayCutscene)
      .op("Game_data_show", &Game_play_cutScene::Game_data_show);
}

void Game_play_cutScene::onStart() {
  // A missing manager or level leaves LevelInfo null; PlayCutscene still runs, as it does not read
  // it.
  GameManager* gm = GameManager::Instance.get();
  eng::SceneObject* level = gm ? gm->currentLevel.get() : nullptr;
  LevelInfo = level ? level->getComponent<LevelStuff>() : nullptr;
  PlayCutscene();
}

void Game_play_cutScene::PlayCutscene() {
  if (SavedKeys::cutscenplay.get() == 1) {
    adCalls().HideBanner();
    adCalls().ShowSmartBanner();
    SavedKeys::cutscenplay.set(1);
    // Without this return the level would start while the cutscene plays.
    return;
  }
  if (GameManager* gm = GameManager::Instance.get()) gm->StartLevelAfterCS();
  eng::Log::info("skip");
}

void Game_play_cutScene::Game_data_show() {
  showObject(skip_button, true);
}
