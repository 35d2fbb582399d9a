// QuestPart: the cutscene part, from its set-up to the end of its video.
#include "audio/sound_manager.h"
#include "base/game_events.h"
#include "base/level_numbers.h"
#include "base/saved_keys.h"
#include "base/show_object.h"
#include "core/game_manager.h"
#include "core/game_ui.h"
#include "platform/core/scene_object.h"
#include "quests/quest.h"
#include "quests/quest_manager.h"
#include "quests/quest_objective.h"
#include "quests/quest_part.h"

namespace {

// Null when either the manager or its source is absent, so callers skip both stopping and playing.
eng::AudioSource* ambientSource() {
  SoundManager* sound = SoundManager::instance.get();
  return sound ? sound->audioSource.get() : nullptr;
}

}  // namespace

// What is hidden or stopped here is brought back in two places: directorStopped when the video
// ends and QuestManager::StopCurrentCutscene when it is skipped. Anything new hidden here, other
// than the route, must be restored in both.
void QuestPart::setUpCutscene() {
  GameManager* gm = GameManager::Instance.get();
  QuestManager* qm = QuestManager::instance.get();
  if (GameUI* ui = GameUI::instance.get()) {
    showObject(ui->panels.gameUI, false);
    showObject(ui->panels.miniMap, false);
  }
  engine().events().raise(RouteTo{nullptr, RouteDraw::Off});
  if (eng::AudioSource* ambient = ambientSource()) ambient->stop();
  if (gm) {
    showObject(gm->TrafficeSpawner, false);
    showObject(gm->controllerCamera, false);
  }
  eng::VideoPlayer* video = videoPlayer.get();
  if (video) showObject(&video->object(), true);
  if (qm) {
    for (const eng::ObjectRef& o : qm->DisableInCutscene) showObject(o, false);
    showObject(qm->cutscenePanel, true);
  }
  if (gm) gm->inCutscene = true;
  const Quest* quest = QuestManager::current();
  const int part = quest ? quest->currentQuestPartIndex : 0;
  // With gangster level 2 and part index 1 the key is "Lvl-3_P_1CS-SHN". Without a game manager
  // the level counts as 0, and without a quest the part does, which gives "Lvl-1_P_0CS-SHN".
  const BuiltIntKey seen =
      SavedKeys::CutsceneShown(level_numbers::next(gm ? gm->currentGangsterLevel : 0), part);
  // Written the first time only; a value already saved is left alone.
  if (seen.get() == 0) seen.set(1);
  skipButtonEnable();
  if (video) {
    videoListened_ = video;
    // The callback holds a handle and checks it, since the video may end after the part is gone.
    // The id is kept with the video so that tearDown can remove the listener.
    videoEnd_ = video->addEndListener([self = eng::Ref<QuestPart>(this)](eng::VideoPlayer& v) {
      if (QuestPart* p = self.get()) p->directorStopped(&v);
    });
  }
}

void QuestPart::skipButtonEnable() {
  if (QuestManager* qm = QuestManager::instance.get()) showObject(qm->skipButtonInUse(), true);
}

void QuestPart::directorStopped(eng::VideoPlayer*) {
  QuestManager* qm = QuestManager::instance.get();
  GameManager* gm = GameManager::Instance.get();
  GameUI* ui = GameUI::instance.get();
  if (qm)
    for (const eng::ObjectRef& o : qm->DisableInCutscene) showObject(o, true);
  if (eng::AudioSource* ambient = ambientSource()) ambient->play();
  if (ui) {
    showObject(ui->panels.gameUI, true);
    ui->EnableRelevantUI();
    showObject(ui->panels.miniMap, true);
  }
  Quest* quest = QuestManager::current();
  // Only the cutscene under way ends: a call from elsewhere (a stray binding) is not a second end.
  if (quest && quest->currentQuestPart.get() != this) quest = nullptr;
  if (quest) quest_objective::show(quest->questObjective);
  // The advance hides this part, which lets go of the video.
  if (quest) quest->StartNextQuestPart();
  // Both skip buttons are hidden, whichever one skipButtonInUse chose at set-up, so a remote
  // setting that changed during the video leaves neither on screen.
  if (qm) {
    showObject(qm->cutscenePanel, false);
    showObject(qm->skipButtonOld, false);
    showObject(qm->skipButtonNew, false);
  }
  if (gm) {
    gm->inCutscene = false;
    showObject(gm->TrafficeSpawner, true);
    showObject(gm->controllerCamera, true);
  }
}
