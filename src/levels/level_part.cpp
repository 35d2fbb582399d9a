/*
 * Sets one part of a level up when its object is enabled and tears it down when it is disabled. A
 * destination part gets its car through the level manager and the game manager's ActivePlayer; a
 * cutscene part changes shared scene state and waits for the video's end or the skip button. Both
 * of those meet in endCutscene, which restores that state and then moves the level on.
 */
#include "levels/level_part.h"

#include "audio/sound_manager.h"
#include "base/show_object.h"
#include "core/game_manager.h"
#include "levels/level.h"
#include "levels/level_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"

void LevelPart::describe(eng::TypeBuilder& t) {
  t.field("levelType", &LevelPart::levelType)
      .field("objectiveHint", &LevelPart::objectiveHint)
      .field("levelEnvironment", &LevelPart::levelEnvironment)
      .field("LevelSpawnPosition", &LevelPart::LevelSpawnPosition)
      .field("CarTransform", &LevelPart::CarTransform)
      .field("CurrentCarIndex", &LevelPart::CurrentCarIndex)
      .field("videoPlayer", &LevelPart::videoPlayer)
      .state("spawnedLevel", &LevelPart::spawnedLevel)
      .op("directorStopped", &LevelPart::directorStopped);
}

namespace {

eng::AudioSource* ambientSource() {
  SoundManager* sound = SoundManager::instance.get();
  return sound ? sound->audioSource.get() : nullptr;
}

}  // namespace

void LevelPart::onEnable() {
  if (levelType == LevelTypes::Cutscene)
    setUpCutscene();
  else
    setUpDestination();
}

void LevelPart::setUpDestination() {
  // SelectCar goes first: it sets the ActivePlayer that is read below to find the car to move.
  if (LevelManager* lm = LevelManager::instance.get()) lm->SelectCar(CurrentCarIndex);
  if (eng::SceneObject* environment = levelEnvironment.get()) {
    const eng::SceneObject* at = LevelSpawnPosition.get();
    // Without a spawn position the template is copied with no placement given.
    spawnedLevel = at ? engine().instantiate(*environment, at->transform().position(),
                                             at->transform().rotation())
                      : engine().instantiate(*environment);
  }
  GameManager* gm = GameManager::Instance.get();
  eng::SceneObject* car = gm ? gm->ActivePlayer.get() : nullptr;
  const eng::SceneObject* start = CarTransform.get();
  // The environment is already in place here; a missing car or start only leaves the car where it
  // was.
  if (!car || !start) return;
  car->transform().setPositionAndRotation(start->transform().position(),
                                          start->transform().rotation());
  // Put at the start at rest: the car comes from the last part's zone, maybe still rolling.
  if (auto* body = car->getComponent<eng::Rigidbody>(); body && !body->isKinematic()) {
    body->setVelocity(eng::Vec3(0));
    body->setAngularVelocity(eng::Vec3(0));
  }
}

// endCutscene is the counterpart, not onDisable: whatever is hidden, shown or set here has to be
// reversed there.
void LevelPart::setUpCutscene() {
  if (eng::AudioSource* ambient = ambientSource()) ambient->stop();
  eng::VideoPlayer* video = videoPlayer.get();
  if (video) showObject(&video->object(), true);
  if (LevelManager* lm = LevelManager::instance.get()) {
    for (const eng::ObjectRef& o : lm->DisableInCutscene) showObject(o, false);
    showObject(lm->cutscenePanel, true);
    showObject(lm->skipButton, true);
  }
  if (GameManager* gm = GameManager::Instance.get()) gm->inCutscene = true;
  if (video) {
    // Remembers the player actually listened to, so onDisable removes the listener from that one
    // even if videoPlayer is changed meanwhile.
    videoListened_ = video;
    // The listener holds a Ref and not this, so a video ending after the part is gone finds null
    // and does nothing.
    videoEnd_ = video->addEndListener([self = eng::Ref<LevelPart>(this)](eng::VideoPlayer& v) {
      if (LevelPart* p = self.get()) p->directorStopped(&v);
    });
  }
}

void LevelPart::directorStopped(eng::VideoPlayer*) {
  endCutscene();
}

void LevelPart::endCutscene() {
  Level* level = LevelManager::current();
  // Only the cutscene under way ends: a stray call while another part plays is not an end.
  if (!level || level->done() || level->currentQuestPart.get() != this) return;
  LevelManager* lm = LevelManager::instance.get();
  if (lm) {
    for (const eng::ObjectRef& o : lm->DisableInCutscene) showObject(o, true);
    showObject(lm->cutscenePanel, false);
    showObject(lm->skipButton, false);
  }
  if (eng::AudioSource* ambient = ambientSource()) ambient->play();
  if (GameManager* gm = GameManager::Instance.get()) gm->inCutscene = false;
  // Last: the next part may be a cutscene of its own, which shows the panel again.
  level->StartNextQuestPart();
}

void LevelPart::onDisable() {
  // Null for a destination part, and cleared below so that a second disable does not remove the
  // listener again.
  if (eng::VideoPlayer* video = videoListened_.get()) video->removeEndListener(videoEnd_);
  videoListened_ = nullptr;
  videoEnd_ = 0;
  // The delayed destroy is given the object, not the field, so a part enabled again within that
  // second can store a new copy in spawnedLevel.
  if (eng::SceneObject* spawned = spawnedLevel.get()) engine().destroy(spawned, 1);
}
