/*
 * Pays and advances a checkpoint route when the player enters, and makes the marker pulse in size.
 * The route's score and current index live in the CheckpointManager that `man` points to; without
 * it an entry does nothing. The pulse runs on its own each frame and has no part in the scoring.
 */
#include "parking/checkpoint.h"

#include <iterator>

#include "base/saved_keys.h"
#include "parking/bay_body.h"
#include "parking/checkpoint_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

void Checkpoint::describe(eng::TypeBuilder& t) {
  t.field("maxSize", &Checkpoint::maxSize)
      .field("minSize", &Checkpoint::minSize)
      .field("delayTime", &Checkpoint::delayTime)
      .field("speed", &Checkpoint::speed)
      .field("trans", &Checkpoint::trans)
      .field("man", &Checkpoint::man)
      .field("checkpointSound", &Checkpoint::checkpointSound)
      .state("sizeTemp", &Checkpoint::sizeTemp)
      .state("state", &Checkpoint::state);
}

int Checkpoint::levelBonus(int levelNum) {
  static constexpr int kBonus[] = {100, 250, 400, 600, 900, 1200, 1500, 1800, 2400, 3600};
  // Level numbers outside 0 to 9 pay no bonus and never index past the table.
  if (levelNum < 0 || levelNum >= static_cast<int>(std::size(kBonus))) return 0;
  return kBonus[levelNum];
}

void Checkpoint::onTriggerEnter(eng::Collider& other) {
  // A vehicle of several colliders enters with each: once this checkpoint has hidden itself,
  // the others of the step are not a second arrival.
  if (!object().activeInHierarchy() || !bay_body::tagged(other, "Player")) return;
  CheckpointManager* route = man.get();
  if (!route) return;
  const int count = static_cast<int>(route->checkpoints.size());
  // Integer division drops the remainder: level 2 with 4 checkpoints adds 400 / 3 = 133 an
  // arrival. The test above 1 also prevents dividing by zero.
  if (count > 1) route->checkpointScore += levelBonus(SavedKeys::LevelNum.get()) / (count - 1);
  if (eng::AudioSource* sound = checkpointSound.get()) sound->play();
  // The index moves first, so showCurrent works from the new checkpoint.
  ++route->currentCheckpoint;
  route->showCurrent();
}

void Checkpoint::onUpdate() {
  const float step = speed * engine().time().delta();
  // `state` true means growing. Pinning the size at each end keeps a long frame from overshooting;
  // from 1 to 2 at speed 0.5 takes 2 s each way.
  if (state) {
    sizeTemp += step;
    if (sizeTemp >= maxSize) {
      sizeTemp = maxSize;
      state = false;
    }
  } else {
    sizeTemp -= step;
    if (sizeTemp <= minSize) {
      sizeTemp = minSize;
      state = true;
    }
  }
  eng::SceneObject* target = trans.get();
  (target ? target : &object())->transform().setLocalScale(eng::Vec3(sizeTemp));
}
