// QuestManager: the level-complete and reward panels, the cutscene skip and the mode switches.
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/game_ui.h"
#include "core/saved_keys.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "quests/quest.h"
#include "quests/quest_events.h"
#include "quests/quest_links.h"
#include "quests/quest_manager.h"
#include "quests/quest_objective.h"
#include "quests/quest_part.h"
#include "services/ad_calls.h"

namespace {

void show(eng::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

// Either rewarded format is enough; the interstitial is not counted here, so callers that accept
// one ask for it separately.
bool anyRewardedAvailable() {
  return adCalls().IsBestRewardedAvailable() || adCalls().IsBestRewardedInterstitialAvailable();
}

}  // namespace

// Closing the quest comes last, once the banner has been renewed and the panel is gone, because
// CompleteQuest goes on to set up the next countdown.
void QuestManager::LoadNextQuest() {
  adCalls().HideBanner();
  adCalls().ShowSmartBanner();
  show(LevelCompletePanel.get(), false);
  CompleteQuest();
}

// With no rewarded ad at hand, the quest closes at once and nothing is refuelled. Otherwise the
// panel stays up and the closing is left to the last callback, so CompleteQuest runs on one path
// or the other and not on both.
void QuestManager::LevelCompleteNextWithRewarded() {
  if (!anyRewardedAvailable()) {
    show(LevelCompletePanel.get(), false);
    CompleteQuest();
    return;
  }
  // The next quest starts only once the ad has closed; callbacks may come after this scene.
  auto self = eng::Ref<QuestManager>(this);
  // The refuel callbacks look up the game manager when they run instead of capturing it, so a
  // scene change in between leaves them no stale pointer to use.
  adCalls().ShowBestTierRewarded(
      [](Reward r) {
        if (GameManager* gm = quest_links::gameManager()) gm->RefuelAllVehicles(r);
      },
      [] {
        if (GameManager* gm = quest_links::gameManager()) gm->RefuelAllVehicles();
      },
      [self] {
        if (QuestManager* m = self.get()) {
          show(m->LevelCompletePanel.get(), false);
          m->CompleteQuest();
        }
      });
}

// The coins come on top of those the quest's last part pays: a balance of 1200 that became 1700
// becomes 2200 here. This method only swaps the two panels and does not call CompleteQuest.
void QuestManager::RewardedYesLevelCompletion() {
  if (anyRewardedAvailable() || adCalls().IsBestInterstitialAvailable())
    adCalls().ShowBestTierRewarded({}, {}, {});
  // The extra coins are paid whether or not an ad could be shown.
  quest_objective::payCoins(500);
  show(LevelCompletePanel.get(), false);
  show(RewardedPanel.get(), true);
}

void QuestManager::RewaredConfirmationPanel() {
  show(RewardedPanel.get(), false);
}

// Does by hand what directorStopped does when the video ends by itself. It acts only while the
// current part is a cutscene, so a press at another time neither advances the quest nor brings up
// an ad.
void QuestManager::StopCurrentCutscene() {
  Quest* quest = currentQuest.get();
  QuestPart* part = quest ? quest->currentQuestPart.get() : nullptr;
  if (!part || part->questType != QuestTypes::Cutscene) return;
  if (eng::VideoPlayer* video = part->videoPlayer.get()) {
    // The part's end handler is still attached at this point; it is removed when
    // StartNextQuestPart below hides the part.
    video->setTime(0);
    video->stop();
  }
  GameUI* ui = quest_links::hud();
  if (ui) {
    show(ui->panels.gameUI.get(), true);
    show(ui->panels.miniMap.get(), true);
  }
  show(cutscenePanel.get(), false);
  show(skipButtonInUse(), false);
  if (SoundManager* sound = SoundManager::instance.get())
    if (eng::AudioSource* ambient = sound->audioSource.get()) ambient->play();
  for (const eng::ObjectRef& o : DisableInCutscene) show(o.get(), true);
  if (ui) ui->EnableRelevantUI();
  quest_objective::show(quest->questObjective);
  // The local `quest` is used for the objective and the advance alike, so both concern the quest
  // that was checked at the top.
  quest->StartNextQuestPart();
  if (GameManager* gm = quest_links::gameManager()) {
    gm->inCutscene = false;
    show(gm->TrafficeSpawner.get(), true);
    show(gm->controllerCamera.get(), true);
  }
  // Every skip is followed by an ad, when one is there.
  if (anyRewardedAvailable() || adCalls().IsBestInterstitialAvailable())
    adCalls().ShowBestTierRewarded({}, {}, {});
}

// The shared path of the three switches. The loading panel goes up and the event is logged before
// the asynchronous load is requested; without a game manager the scene still loads, only without
// that panel.
void QuestManager::switchMode(const char* event, const char* scene) {
  adCalls().ShowBestInterstitial({});
  show(ModeSwitchPanel.get(), false);
  if (GameManager* gm = quest_links::gameManager()) show(gm->loadingPanel.get(), true);
  quest_events::log(event);
  engine().loadSceneAsync(scene);
}

void QuestManager::SwitchToParkingMode() {
  switchMode("CamperVanModeToParking", "ParkingMode");
}

void QuestManager::SwitchToGangsterMode() {
  switchMode("CamperVanModeToGangster", "Gameplay");
}

void QuestManager::SwitchToMainMode() {
  switchMode("CamperVanModeToMainMenu", "MainMenu");
}
