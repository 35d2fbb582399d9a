// QuestPart: the cutscene part, from its set-up to the end of its video.
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/game_ui.h"
#include "core/level_numbers.h"
#include "core/saved_keys.h"
#include "platform/core/scene_object.h"
#include "quests/quest.h"
#include "quests/quest_links.h"
#include "quests/quest_manager.h"
#include "quests/quest_objective.h"
#include "quests/quest_part.h"

namespace {

void show(eng::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

eng::AudioSource* ambientSource() {
  SoundManager* sound = SoundManager::instance.get();
  return sound ? sound->audioSource.get() : nullptr;
}

}  // namespace

void QuestPart::setUpCutscene() {
  GameManager* gm = quest_links::gameManager();
  QuestManager* qm = QuestManager::instance.get();
  if (GameUI* ui = quest_links::hud()) {
    show(ui->panels.gameUI.get(), false);
    show(ui->panels.miniMap.get(), false);
  }
  quest_links::clearRoute();
  if (eng::AudioSource* ambient = ambientSource()) ambient->stop();
  if (gm) {
    show(gm->TrafficeSpawner.get(), false);
    show(gm->controllerCamera.get(), false);
  }
  eng::VideoPlayer* video = videoPlayer.get();
  if (video) show(&video->object(), true);
  if (qm) {
    for (const eng::ObjectRef& o : qm->DisableInCutscene) show(o.get(), false);
    show(qm->cutscenePanel.get(), true);
  }
  if (gm) gm->inCutscene = true;
  const Quest* quest = quest_links::currentQuest();
  const int part = quest ? quest->currentQuestPartIndex : 0;
  const BuiltIntKey seen =
      SavedKeys::CutsceneShown(level_numbers::next(gm ? gm->currentGangsterLevel : 0), part);
  if (seen.get() == 0) seen.set(1);
  skipButtonEnable();
  if (video) {
    videoListened_ = video;
    videoEnd_ = video->addEndListener([self = eng::Ref<QuestPart>(this)](eng::VideoPlayer& v) {
      if (QuestPart* p = self.get()) p->directorStopped(&v);
    });
  }
}

void QuestPart::skipButtonEnable() {
  if (QuestManager* qm = QuestManager::instance.get()) show(qm->skipButtonInUse(), true);
}

void QuestPart::directorStopped(eng::VideoPlayer*) {
  QuestManager* qm = QuestManager::instance.get();
  GameManager* gm = quest_links::gameManager();
  GameUI* ui = quest_links::hud();
  if (qm)
    for (const eng::ObjectRef& o : qm->DisableInCutscene) show(o.get(), true);
  if (eng::AudioSource* ambient = ambientSource()) ambient->play();
  if (ui) {
    show(ui->panels.gameUI.get(), true);
    ui->EnableRelevantUI();
    show(ui->panels.miniMap.get(), true);
  }
  Quest* quest = quest_links::currentQuest();
  // Only the cutscene under way ends: a call from elsewhere (a stray binding) is not a second end.
  if (quest && quest->currentQuestPart.get() != this) quest = nullptr;
  if (quest) quest_objective::show(quest->questObjective);
  // The advance hides this part, which lets go of the video.
  if (quest) quest->StartNextQuestPart();
  if (qm) {
    show(qm->cutscenePanel.get(), false);
    show(qm->skipButtonOld.get(), false);
    show(qm->skipButtonNew.get(), false);
  }
  if (gm) {
    gm->inCutscene = false;
    show(gm->TrafficeSpawner.get(), true);
    show(gm->controllerCamera.get(), true);
  }
}
