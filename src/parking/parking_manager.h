#pragma once
// The manager of one bay level of the older parking levels. The bay's corner triggers and
// front/back markers (ParkingTrigger, TriggerFrontBack) set its flags; the vehicle counts as
// parked while all four corners (t0..t3) and its front or its back are in. Parked for
// timeToFinishParking (0.6 s) the level finishes: the score is paid, the best time kept,
// "LevelNum" moves on by one, and 3 s later the finish menu shows after an interstitial. With
// timeLimit the level's countdown (minutes and seconds) fails it when it runs out; the first
// counted collision with a parked car or a prop fails it too (CollisionItem).
//
// A level ends once: finishing, running out of time and a collision each end it only when it has
// not ended already (ended()). So a finish check that fires after a time-up pays nothing, a
// countdown that runs out in the frame it wraps fails once, and a time-up or a collision after
// the finish changes nothing.
//
// Each frame until the level ends: parked, a finish check starts (it fires timeToFinishParking
// seconds of game time later and finishes only if the vehicle is still parked then), isFinish is
// set, the bay marking (ParkRenderer) turns green, the fill image grows by 2 a second and, with
// canLoadinnn, ParkingFillBar and CountDownText's object show; not parked, isFinish clears and
// the marking turns white. Then, with timeLimit, the countdown: seconds run down, a spent minute
// is taken off with seconds back at 59, and with no minute left the level fails.
//
// Finish: finishScoreText "50 * "<the level loader's currentLevelNo>, the collision score 30 -
// 15 x the player-collision counter's collisionCount in finishCollisionScoreText, their sum in
// totalScoreAtSuccess and added to "Coins"; clipSucces plays; the ambience (SettingsLoader) and
// the vehicle's engine sound stop; for a car level the best time is kept ("CarMinutes"n,
// "CarSeconds"n with n = "LevelNum": the largest remaining time); bestTime and currentTime show
// ReadBestTime and ReadCurrentTIme; the vehicle tagged "Player" freezes (kinematic); cheerGirl's
// "Complete" fires; "LevelNum" + 1; ParkingFillBar and the countdown text hide, the success
// panel's levelEndingParticles show, Controller and steeringWheel hide, the camera manager's
// success view. LevelFinishDelay (3 s later): an interstitial, then the finish menu (the reward
// progression has no content: nothing takes the menu's place).
//
// Time failure (TimeFailed): clipLost plays, FailedMenu shows, the sounds stop,
// totalScoreAtFailed shows the coins, cheerGirl's "Defeat", an interstitial, the bar, the
// countdown text, Controller and steeringWheel hide, this manager is disabled and the vehicle
// freezes. A collision failure (CollisionFailed, from the collision items) pays the checkpoint
// bonus of the level's CheckpointManager and removes this manager.
//
// `instance` is the one created last. It is the success panel's parking guide
// (base/parking_guide.h): its guide arrow is Helper, and its finish has moved "LevelNum" on.
//
// Hooks: onCreate, onStart (a sequence: timeToFinishParking 0.6, TimeDownMenu shown with
// timeLimit, the 2D audio source As added, then 1 s), onUpdate.
// Scene fields: the flags t1, t2, t3, t0, tFront, tBack; FinishMenu, Controller, steeringWheel,
// FailedMenu; CollisionScore0..3 (3, 2, 1, 0; kept, not read); canLoadinnn (true);
// CountDownText, CollistionCountText; timeToFinishParking; ParkingPlace, ParkingFillBar,
// parkingFillImage; finishScoreText, finishCollisionScoreText, totalScoreAtSuccess,
// totalScoreAtFailed; ParkRenderer, Helper, AlarmSound; star1..3; clipSucces, clipLost;
// timeLimit; TimeDownMenu; bestTime, currentTime; vType; cheerGirl; seconds (59), minutes (0).
// State: isFinish, FinisheD, Score, totalScoreAtFinish, CollisionCount, As, ended.
// ReadBestTime and ReadCurrentTIme answer strings and are called from code.
#include <string>

#include "base/parking_guide.h"
#include "base/vehicle_type.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/media/audio.h"
#include "platform/media/audio_clip.h"
#include "platform/media/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class ParkingManager : public eng::Component, public ParkingGuide {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<ParkingManager> instance;

  bool t1 = false, t2 = false, t3 = false, t0 = false;
  bool tFront = false, tBack = false;
  eng::ObjectRef FinishMenu, Controller, steeringWheel, FailedMenu;
  int CollisionScore0 = 3, CollisionScore1 = 2, CollisionScore2 = 1, CollisionScore3 = 0;
  bool isFinish = false;
  bool FinisheD = false;
  bool Score = false;
  bool canLoadinnn = true;
  eng::Ref<eng::Text> CountDownText, CollistionCountText;
  float timeToFinishParking = 0.6f;
  eng::ObjectRef ParkingPlace, ParkingFillBar;
  eng::Ref<eng::Image> parkingFillImage;
  eng::Ref<eng::Text> finishScoreText, finishCollisionScoreText, totalScoreAtSuccess,
      totalScoreAtFailed;
  int totalScoreAtFinish = 0;
  int CollisionCount = 0;
  eng::Ref<eng::MeshRenderer> ParkRenderer;
  eng::ObjectRef Helper;
  eng::Ref<eng::AudioSource> AlarmSound;
  eng::ObjectRef star1, star2, star3;
  eng::AudioClipPtr clipSucces, clipLost;
  eng::Ref<eng::AudioSource> As;
  bool timeLimit = false;
  eng::ObjectRef TimeDownMenu;
  eng::Ref<eng::Text> bestTime, currentTime;
  VehicleType vType = VehicleType::Car;
  eng::ObjectRef cheerGirl;
  float seconds = 59;
  float minutes = 0;

  std::string ReadBestTime() const;
  std::string ReadCurrentTIme() const;
  void TimeDown();
  void TimeFailed();
  void LevelFinishDelay();
  // The first counted collision (CollisionItem): the level fails and this manager goes.
  void CollisionFailed();

  bool parked() const { return t0 && t2 && t3 && t1 && (tFront || tBack); }
  // Finished or failed: nothing ends the level again.
  bool ended() const { return FinisheD || failed_; }

  // ParkingGuide
  eng::SceneObject* guideArrow() const override { return Helper.get(); }
  bool levelNumberAdvanced() const override { return FinisheD; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  eng::Sequence<> startUp();
  eng::Sequence<> finishCheck();
  void finish();
  void keepBestTime();
  void stopLevelSounds();
  void freezeVehicle();
  void failCommon();

  bool failed_ = false;
};
