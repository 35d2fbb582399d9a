/*
 * Runs one parking level from start to its single end. Each frame onUpdate reads the bay flags
 * through parked(), starts delayed finish checks while they hold, and runs the optional countdown.
 * A finish goes through finish(), a failure through TimeFailed or CollisionFailed, which share
 * failCommon. These ends exclude one another through ended(), so a new way to end the level must
 * test it first and set one of its flags.
 */
#include "parking/parking_manager.h"

#include "base/event_manager.h"
#include "base/saved_keys.h"
#include "base/show_object.h"
#include "core/camera_manager.h"
#include "core/player_collision.h"
#include "core/settings_loader.h"
#include "core/success.h"
#include "levels/level_loader.h"
#include "parking/checkpoint_manager.h"
#include "parking/time_text.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/engine_sound.h"
#include "services/ad_calls.h"

using P = ParkingManager;

void ParkingManager::describe(eng::TypeBuilder& t) {
  t.field("t1", &P::t1)
      .field("t2", &P::t2)
      .field("t3", &P::t3)
      .field("t0", &P::t0)
      .field("tFront", &P::tFront)
      .field("tBack", &P::tBack)
      .field("FinishMenu", &P::FinishMenu)
      .field("Controller", &P::Controller)
      .field("steeringWheel", &P::steeringWheel)
      .field("FailedMenu", &P::FailedMenu)
      .field("CollisionScore0", &P::CollisionScore0)
      .field("CollisionScore1", &P::CollisionScore1)
      .field("CollisionScore2", &P::CollisionScore2)
      .field("CollisionScore3", &P::CollisionScore3)
      .field("canLoadinnn", &P::canLoadinnn)
      .field("CountDownText", &P::CountDownText)
      .field("CollistionCountText", &P::CollistionCountText)
      .field("timeToFinishParking", &P::timeToFinishParking)
      .atLeast(0)
      .field("ParkingPlace", &P::ParkingPlace)
      .field("ParkingFillBar", &P::ParkingFillBar)
      .field("parkingFillImage", &P::parkingFillImage)
      .field("finishScoreText", &P::finishScoreText)
      .field("finishCollisionScoreText", &P::finishCollisionScoreText)
      .field("totalScoreAtSuccess", &P::totalScoreAtSuccess)
      .field("totalScoreAtFailed", &P::totalScoreAtFailed)
      .field("ParkRenderer", &P::ParkRenderer)
      .field("Helper", &P::Helper)
      .field("AlarmSound", &P::AlarmSound)
      .field("star1", &P::star1)
      .field("star2", &P::star2)
      .field("star3", &P::star3)
      .field("clipSucces", &P::clipSucces)
      .field("clipLost", &P::clipLost)
      .field("timeLimit", &P::timeLimit)
      .field("TimeDownMenu", &P::TimeDownMenu)
      .field("bestTime", &P::bestTime)
      .field("currentTime", &P::currentTime)
      .field("vType", &P::vType)
      .field("cheerGirl", &P::cheerGirl)
      .field("seconds", &P::seconds)
      .field("minutes", &P::minutes)
      .state("isFinish", &P::isFinish)
      .state("FinisheD", &P::FinisheD)
      .state("Score", &P::Score)
      .state("totalScoreAtFinish", &P::totalScoreAtFinish)
      .state("CollisionCount", &P::CollisionCount)
      .state("As", &P::As)
      .state("ended", &P::ended)
      .op("TimeDown", &P::TimeDown)
      .op("TimeFailed", &P::TimeFailed)
      .op("LevelFinishDelay", &P::LevelFinishDelay);
}

namespace {

void setText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (eng::Text* text = t.get()) text->setText(s);
}

void fire(const eng::ObjectRef& o, const std::string& trigger) {
  if (eng::SceneObject* obj = o.get())
    if (auto* animator = obj->getComponent<eng::Animator>()) animator->setTrigger(trigger);
}

// Tolerates a missing source or clip, which matters for As because it is empty until startUp has
// run.
void play(const eng::Ref<eng::AudioSource>& source, const eng::AudioClipPtr& clip) {
  if (eng::AudioSource* s = source.get(); s && clip) s->playOneShot(clip);
}

}  // namespace

void ParkingManager::onCreate() {
  instance = this;
}

void ParkingManager::onStart() {
  startSequence(startUp());
}

eng::Sequence<> ParkingManager::startUp() {
  // Replaces the value set in the scene, so the parking delay has to be changed here.
  timeToFinishParking = 0.6f;
  showObject(TimeDownMenu, timeLimit);
  auto* source = object().addComponent<eng::AudioSource>();
  source->spatialBlend = 0;
  source->playOnAwake = false;
  source->setLoop(false);
  As = source;
  co_await eng::wait::seconds(1);
}

// ---- each frame ----

void ParkingManager::onUpdate() {
  // Stops the countdown as well, so minutes and seconds keep the time that was left.
  if (ended()) return;
  const float dt = engine().time().delta();
  if (parked()) {
    // A new check starts on every parked frame, so many can be waiting at once. The first to pass
    // sets Score, and the rest then return without paying again.
    startSequence(finishCheck());
    isFinish = true;
    if (eng::MeshRenderer* marking = ParkRenderer.get()) marking->color = eng::Color{0, 1, 0, 1};
    // Two a second takes the fill from 0 to 1 in half a second, just inside the 0.6 s before the
    // check fires.
    if (eng::Image* fill = parkingFillImage.get()) fill->setFillAmount(fill->fillAmount() + 2 * dt);
    if (canLoadinnn) {
      showObject(ParkingFillBar, true);
      showObject(CountDownText.get(), true);
    }
  } else {
    isFinish = false;
    if (eng::MeshRenderer* marking = ParkRenderer.get()) marking->color = eng::Color{1, 1, 1, 1};
  }
  // The countdown comes after the parking test and also runs while the vehicle is parked, so time
  // can run out during the wait for a finish.
  if (timeLimit) TimeDown();
}

void ParkingManager::TimeDown() {
  if (ended()) return;
  if (seconds > 0) {
    seconds -= engine().time().delta();
  } else {
    seconds = 59;
    // From 1 minute and spent seconds, the next update gives 0 minutes and 59 seconds. With no
    // minute left both are set to 0, so no negative time remains, and the level fails.
    if (minutes >= 1) {
      minutes -= 1;
    } else {
      seconds = 0;
      minutes = 0;
      TimeFailed();
    }
  }
  // Catches the last second in the same frame it is spent: 0 minutes and 0.01 s less a 0.02 s
  // frame fails here, without waiting for the branch above.
  if (minutes <= 0 && seconds <= 0) TimeFailed();  // once: the failure above ended the level
}

// ---- finishing ----

eng::Sequence<> ParkingManager::finishCheck() {
  co_await eng::wait::seconds(timeToFinishParking);
  // Still parked, not scored yet, and the level has not ended meanwhile (a time-up while the
  // check waited is the level's end, not a finish).
  if (!isFinish || Score || ended()) co_return;
  finish();
}

void ParkingManager::finish() {
  // Set before anything else so that ended() already holds while the rest of the finish runs.
  FinisheD = true;
  Score = true;
  const LevelLoader* loader = LevelLoader::instance.get();
  // Without a level loader the level counts as 0 and only the collision score is paid.
  const int levelNo = loader ? loader->currentLevelNo : 0;
  setText(finishScoreText, "50 * " + std::to_string(levelNo));
  const PlayerCollision* counter = PlayerCollision::instance.get();
  const int collisionScore = 30 - 15 * (counter ? counter->collisionCount : 0);
  setText(finishCollisionScoreText, std::to_string(collisionScore));
  // Level 4 with one counted collision gives 200 + 15 = 215.
  totalScoreAtFinish = 50 * levelNo + collisionScore;
  setText(totalScoreAtSuccess, std::to_string(totalScoreAtFinish));
  const int coins = SavedKeys::Coins.get() + totalScoreAtFinish;
  SavedKeys::Coins.set(coins);
  EventManager::UpdateCoins.invoke(coins);
  play(As, clipSucces);
  stopLevelSounds();
  // Must come before LevelNum moves on, because the best time is saved and read under the number
  // of the level just played.
  keepBestTime();
  fire(cheerGirl, "Complete");
  SavedKeys::LevelNum.set(SavedKeys::LevelNum.get() + 1);
  showObject(ParkingFillBar, false);
  showObject(CountDownText.get(), false);
  if (Success* success = Success::instance.get()) showObject(success->levelEndingParticles, true);
  showObject(Controller, false);
  showObject(steeringWheel, false);
  if (CameraManager* cameras = CameraManager::instance.get()) cameras->EnableSuccessCam();
  // The name matches the operation registered in describe; change both together.
  invoke(eng::Name("LevelFinishDelay"), 3);
}

// Times here are time left, so larger is better. Also freezes the vehicle, for every vehicle type,
// so finish() relies on this call for more than the record.
void ParkingManager::keepBestTime() {
  if (vType == VehicleType::Car) {
    const int n = SavedKeys::LevelNum.get();
    const BuiltFloatKey bestMinutes = SavedKeys::BestMinutes(VehicleType::Car, n);
    const BuiltFloatKey bestSeconds = SavedKeys::BestSeconds(VehicleType::Car, n);
    const float m = bestMinutes.get();
    const float s = bestSeconds.get();
    // Seconds are compared only when the minutes are equal. Against a saved 0:20, finishing with
    // 0:35 left stores 35 seconds.
    if (m == minutes && s != seconds && s < seconds) bestSeconds.set(seconds);
    // More minutes win whatever the seconds, so both parts are replaced: 1:05 beats a saved 0:50.
    if (m < minutes) {
      bestMinutes.set(minutes);
      bestSeconds.set(seconds);
    }
  }
  setText(bestTime, ReadBestTime());
  setText(currentTime, ReadCurrentTIme());
  freezeVehicle();
}

void ParkingManager::LevelFinishDelay() {
  adCalls().ShowBestInterstitial({});
  showObject(FinishMenu, true);
}

// ---- failing ----

void ParkingManager::failCommon() {
  // Makes ended() true, so callers must test ended() before calling this, not after.
  failed_ = true;
  showObject(FailedMenu, true);
  stopLevelSounds();
  play(As, clipLost);
  adCalls().ShowBestInterstitial({});
  freezeVehicle();
}

void ParkingManager::TimeFailed() {
  if (ended()) return;
  failCommon();
  // Running out of time pays nothing, so this is the unchanged coin balance.
  setText(totalScoreAtFailed, std::to_string(SavedKeys::Coins.get()));
  fire(cheerGirl, "Defeat");
  showObject(ParkingFillBar, false);
  showObject(CountDownText.get(), false);
  showObject(Controller, false);
  showObject(steeringWheel, false);
  // Stops further updates. Finish checks that are still waiting are held back by ended(), not by
  // this.
  setEnabled(false);
}

void ParkingManager::CollisionFailed() {
  if (ended()) return;
  failCommon();
  const CheckpointManager* route = engine().findComponent<CheckpointManager>();
  // Without a route in the scene the bonus is 0, and the text still shows it.
  const int bonus = route ? route->checkpointScore : 0;
  SavedKeys::Coins.set(SavedKeys::Coins.get() + bonus);
  setText(totalScoreAtFailed, "Checkpoint Bonus : " + std::to_string(bonus));
  showObject(Controller, false);
  // Its pending finish checks and countdown go with it.
  engine().destroy(this);
}

// ---- helpers ----

void ParkingManager::stopLevelSounds() {
  if (SettingsLoader* settings = engine().findComponent<SettingsLoader>())
    if (eng::AudioSource* ambience = settings->AmbiantSound.get()) ambience->stop();
  // The engine sound plays while the engine runs: switched off, it stops and stays stopped.
  if (eng::SceneObject* player = engine().findWithTag("Player"))
    if (auto* sound = player->getComponent<eng::EngineSound>()) sound->setEnabled(false);
}

void ParkingManager::freezeVehicle() {
  // A kinematic body no longer responds to forces or collisions, so the vehicle stays where the
  // level ended.
  if (eng::SceneObject* player = engine().findWithTag("Player"))
    if (auto* body = player->getComponent<eng::Rigidbody>()) body->setIsKinematic(true);
}

std::string ParkingManager::ReadCurrentTIme() const {
  return "CurrentTime : " + time_text::minutesAndSeconds(minutes, seconds);
}

std::string ParkingManager::ReadBestTime() const {
  // Cars use LevelNum, while buses and trucks have their own saved level numbers. After a finish
  // LevelNum has moved on, so a later call for a car reads the next level's record.
  int n = SavedKeys::LevelNum.get();
  if (vType == VehicleType::Bus) n = SavedKeys::BusLevelID.get();
  if (vType == VehicleType::Truck) n = SavedKeys::TruckLevelID.get();
  return "Best Time : " + time_text::minutesAndSeconds(SavedKeys::BestMinutes(vType, n).get(),
                                                       SavedKeys::BestSeconds(vType, n).get());
}
