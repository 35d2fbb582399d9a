// QuestManager: the level-complete and reward panels, the cutscene skip and the mode switches.
#include <string>

#include "audio/sound_manager.h"
#include "base/saved_keys.h"
#include "base/scene_load.h"
#include "base/scene_names.h"
#include "base/show_object.h"
#include "core/game_manager.h"
#include "core/game_ui.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "quests/quest.h"
#include "quests/quest_events.h"
#include "quests/quest_manager.h"
#include "quests/quest_objective.h"
#include "quests/quest_part.h"
#include "services/ad_calls.h"

namespace {

// Either rewarded format is enough; the interstitial is not counted here, so callers that accept
// one ask for it separately.
bool anyRewardedAvailable() {
  return adCalls().IsBestRewardedAvailable() || adCalls().IsBestRewardedInterstitialAvailable();
}

}  // namespace

void QuestManager::LoadNextQuest() {
  adCalls().HideBanner();
  adCalls().ShowSmartBanner();
  showObject(LevelCompletePanel, false);
  CompleteQuest();
}

void QuestManager::LevelCompleteNextWithRewarded() {
  if (!anyRewardedAvailable()) {
    showObject(LevelCompletePanel, false);
    CompleteQuest();
    return;
  }
  // The next quest starts only once the ad has closed; callbacks may come after this scene.
  auto self = eng::Ref<QuestManager>(this);
  adCalls().ShowBestTierRewarded(
      [](Reward r) {
        if (GameManager* gm = GameManager::Instance.get()) gm->RefuelAllVehicles(r);
      },
      [] {
        if (GameManager* gm = GameManager::Instance.get()) gm->RefuelAllVehicles();
      },
      [self] {
        if (QuestManager* m = self.get()) {
          showObject(m->LevelCompletePanel, false);
          m->CompleteQuest();
        }
      });
}

void QuestManager::RewardedYesLevelCompletion() {
  if (anyRewardedAvailable() || adCalls().IsBestInterstitialAvailable())
    adCalls().ShowBestTierRewarded({}, {}, {});
  // The extra coins are paid whether or not an ad could be shown.
  quest_objective::payCoins(500);
  showObject(LevelCompletePanel, false);
  showObject(RewardedPanel, true);
}

// The reward panel's OK is a way out of the level-complete flow: it leads on to the next quest,
// as the level manager's does; with only the panel hidden, no quest would ever come again.
void QuestManager::RewaredConfirmationPanel() {
  showObject(RewardedPanel, false);
  CompleteQuest();
}

void QuestManager::StopCurrentCutscene() {
  Quest* quest = currentQuest.get();
  QuestPart* part = quest ? quest->currentQuestPart.get() : nullptr;
  if (!part || part->questType != QuestTypes::Cutscene) return;
  if (eng::VideoPlayer* video = part->videoPlayer.get()) {
    video->setTime(0);
    video->stop();
  }
  GameUI* ui = GameUI::instance.get();
  if (ui) {
    showObject(ui->panels.gameUI, true);
    showObject(ui->panels.miniMap, true);
  }
  showObject(cutscenePanel, false);
  showObject(skipButtonInUse(), false);
  if (SoundManager* sound = SoundManager::instance.get())
    if (eng::AudioSource* ambient = sound->audioSource.get()) ambient->play();
  for (const eng::ObjectRef& o : DisableInCutscene) showObject(o, true);
  if (ui) ui->EnableRelevantUI();
  quest_objective::show(quest->questObjective);
  quest->StartNextQuestPart();
  if (GameManager* gm = GameManager::Instance.get()) {
    gm->inCutscene = false;
    showObject(gm->TrafficeSpawner, true);
    showObject(gm->controllerCamera, true);
  }
  // Every skip is followed by an ad, when one is there.
  if (anyRewardedAvailable() || adCalls().IsBestInterstitialAvailable())
    adCalls().ShowBestTierRewarded({}, {}, {});
}

void QuestManager::switchMode(const char* event, std::string_view scene) {
  adCalls().ShowBestInterstitial({});
  showObject(ModeSwitchPanel, false);
  GameManager* gm = GameManager::Instance.get();
  quest_events::log(event);
  startSequence(loadBehindPanel(engine(), std::string(scene),
                                gm ? gm->loadingPanel : eng::ObjectRef(), "QuestManager"));
}

void QuestManager::SwitchToParkingMode() {
  switchMode("CamperVanModeToParking", SceneNames::ParkingMode);
}

void QuestManager::SwitchToGangsterMode() {
  switchMode("CamperVanModeToGangster", SceneNames::Gameplay);
}

void QuestManager::SwitchToMainMode() {
  switchMode("CamperVanModeToMainMenu", SceneNames::MainMenu);
}
