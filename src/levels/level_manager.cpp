/*
 * Drives play in the parking mode: picks a level, seats the player in a car, runs the countdown
 * and closes one level into the next. onStart loads _level from the saved key,
 * InitiateSpecificQuest turns it into currentQuest, and CompleteQuest clears that, steps _level
 * and serves again. Destination parts call SelectCar while they are set up, and it reads _level,
 * so the index must be settled before a level is shown. The panel handlers share the time scale,
 * which the countdown's end sets to 0 and the resuming handlers set back to 1.
 */
#include "levels/level_manager.h"

#include <string>

#include "audio/sound_manager.h"
#include "base/game_events.h"
#include "base/saved_keys.h"
#include "base/show_object.h"
#include "core/game_manager.h"
#include "core/game_ui.h"
#include "levels/level.h"
#include "levels/level_part.h"
#include "platform/analytics/analytics_log.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/vehicles/driving_input.h"
#include "platform/vehicles/vehicle_camera.h"
#include "platform/vehicles/vehicle_drive_status.h"
#include "services/orvalle_data_manager.h"

using L = LevelManager;

// The casts pick one overload each, as the bare member address would be ambiguous; both forms
// register under the same name. countdownRunning and countdownLeft are bound to methods, not to
// stored fields.
void LevelManager::describe(eng::TypeBuilder& t) {
  t.field("Levels", &L::Levels)
      .field("Cars", &L::Cars)
      .field("VCam", &L::VCam)
      .field("LevelTimer", &L::LevelTimer)
      .field("countdownText", &L::countdownText)
      .field("TimesUpPanel", &L::TimesUpPanel)
      .field("FillStars", &L::FillStars)
      .field("ObstaclesCollisionPanel", &L::ObstaclesCollisionPanel)
      .field("ParkingLevelFillBarPanel", &L::ParkingLevelFillBarPanel)
      .field("FillBar", &L::FillBar)
      .field("LevelCompleteRewardedPanel", &L::LevelCompleteRewardedPanel)
      .field("RewardedPanel", &L::RewardedPanel)
      .field("LevelFailedPanel", &L::LevelFailedPanel)
      .field("questCompleteToast", &L::questCompleteToast)
      .field("objectiveHint", &L::objectiveHint)
      .field("objectiveHintText", &L::objectiveHintText)
      .field("DisableInCutscene", &L::DisableInCutscene)
      .field("cutscenePanel", &L::cutscenePanel)
      .field("skipButton", &L::skipButton)
      .state("_level", &L::_level)
      .state("currentQuest", &L::currentQuest)
      .state("isQuestBeingServed", &L::isQuestBeingServed)
      .state("CurrentCar", &L::CurrentCar)
      .state("VcamIndex", &L::VcamIndex)
      .state("ObstaclesCollisionCOunter", &L::ObstaclesCollisionCOunter)
      .state("countdownRunning", &L::countdownRunning)
      .state("countdownLeft", &L::countdownLeft)
      .op("ShowNewQuestButton", &L::ShowNewQuestButton)
      .op("InitiateSpecificQuest", &L::InitiateSpecificQuest)
      .op("InitiateRandomQuest", &L::InitiateRandomQuest)
      .op("ServeQuestAccordingly", &L::ServeQuestAccordingly)
      .op("SelectCar", &L::SelectCar)
      .op("EnableCarCam", &L::EnableCarCam)
      .op("StopLevelCountdown", &L::StopLevelCountdown)
      .op("ShowRewardedAdToResume", &L::ShowRewardedAdToResume)
      .op("ResumeLevelAfterAdCompletion",
          static_cast<void (L::*)()>(&L::ResumeLevelAfterAdCompletion))
      .op("ResumeLevelAfterAdCompletion",
          static_cast<void (L::*)(Reward)>(&L::ResumeLevelAfterAdCompletion))
      .op("LevelFailedPanelEnable", &L::LevelFailedPanelEnable)
      .op("ShowRewardedAdAtObstaclesOnYes", &L::ShowRewardedAdAtObstaclesOnYes)
      .op("ResetCollisionCounter", static_cast<void (L::*)()>(&L::ResetCollisionCounter))
      .op("ResetCollisionCounter", static_cast<void (L::*)(Reward)>(&L::ResetCollisionCounter))
      .op("OnClickNo_LevelFailedPanel", &L::OnClickNo_LevelFailedPanel)
      .op("EnableParkingFillBar", &L::EnableParkingFillBar)
      .op("DisableParkingFillBar", &L::DisableParkingFillBar)
      .op("UpdateParkingFillAmount", &L::UpdateParkingFillAmount)
      .op("LevelCompleteNextWithRewarded", &L::LevelCompleteNextWithRewarded)
      .op("NextLevel", &L::NextLevel)
      .op("LevelCompletePanelNo", &L::LevelCompletePanelNo)
      .op("RewaredConfirmationPanel", &L::RewaredConfirmationPanel)
      .op("CompleteQuest", &L::CompleteQuest)
      .op("DisableLevelEnv", &L::DisableLevelEnv)
      .op("StopCurrentCutscene", &L::StopCurrentCutscene);
}

namespace {

void logEvent(const std::string& name) {
  eng::AnalyticsLog::instance().log(name);
}

// The number comes from the saved key, not from _level, which may have been reduced or wrapped by
// the time a level is logged.
std::string levelEvent(const char* suffix) {
  return "P_M_L_" + std::to_string(SavedKeys::HighestParkinglevelUnlocked.get()) + suffix;
}

}  // namespace

void LevelManager::onCreate() {
  // A second manager returns before listen(), so it never subscribes and one event is not handled
  // twice.
  if (LevelManager* first = instance.get(); first && first != this) {
    eng::Log::info("LevelManager on " + object().path() +
                   ": the first one stays, this copy removes itself");
    engine().destroy(&object());
    return;
  }
  instance = this;
  listen();
}

Level* LevelManager::current() {
  LevelManager* lm = instance.get();
  return lm ? lm->currentQuest.get() : nullptr;
}

// Subscribed from creation to the end: the game manager's toast may end while this manager is
// disabled, and a disabled manager still serves its scene's levels.
void LevelManager::listen() {
  eng::EventHub& hub = engine().events();
  promptDismissed_ = hub.subscribe<RewardPromptDismissed>([this](const RewardPromptDismissed& e) {
    if (!e.parkingMode) return;
    showObject(RewardedPanel, false);
    showObject(LevelCompleteRewardedPanel, true);
  });
  restartPressed_ = hub.subscribe<LevelRestartPressed>(
      [this](const LevelRestartPressed&) { showObject(LevelCompleteRewardedPanel, false); });
  goalMet_ = hub.subscribe<PartGoalMet>([this](const PartGoalMet&) {
    if (Level* level = currentQuest.get()) level->StartNextQuestPart();
  });
}

void LevelManager::onStart() {
  // Should a rejected copy still reach its start, it must not touch the time scale, the saved keys
  // or the banner.
  if (instance.get() != this) return;
  // A countdown that ran out leaves the scale at 0; play must not begin frozen.
  engine().time().setTimeScale(1);
  if (SoundManager* sound = SoundManager::instance.get())
    if (eng::AudioSource* ring = sound->callRingingSound.get()) ring->stop();
  SavedKeys::AllUnlockLevels.set(SavedKeys::ParkingLevelNumber.get());
  // InitiateSpecificQuest plays _level and does not read this key again, so the start button must
  // come after onStart.
  _level = SavedKeys::HighestParkinglevelUnlocked.get();
  adCalls().ShowSmartBanner();
}

// ---- serving ----

void LevelManager::ShowNewQuestButton() {
  InitiateSpecificQuest();
}

void LevelManager::InitiateSpecificQuest() {
  engine().time().setTimeScale(1);
  startCountdown();
  // A saved 13 becomes 3, while 10 is not reduced. With 10 levels, 10 therefore fails the range
  // check below and plays level 0, as does 25, which is only brought down to 15.
  if (_level > 10) {
    _level -= 10;
  } else if (auto* view = engine().findComponent<eng::VehicleCamera>()) {
    view->SetView(0);
  }
  const int count = static_cast<int>(Levels.size());
  if (_level < 0 || _level >= count) {
    // The menu stores whatever level its button stood for; a scene with fewer levels starts over
    // rather than reading past its list.
    eng::Log::warning("LevelManager: level " + std::to_string(_level) + " is not among the " +
                      std::to_string(count) + " levels; level 0 is played");
    _level = 0;
  }
  // An empty list also ends up with _level 0 above, so this return is what keeps Levels[0] from
  // being read.
  if (count == 0) return;
  eng::SceneObject* levelObject = Levels[_level].get();
  showObject(levelObject, true);
  // Set before StartQuest, so that anything asking current() while the level starts finds this
  // level and not the previous one.
  currentQuest = levelObject ? levelObject->getComponent<Level>() : nullptr;
  if (Level* level = currentQuest.get()) level->StartQuest();
  logEvent(levelEvent("_ST"));
}

void LevelManager::InitiateRandomQuest() {
  if (Levels.empty()) return;
  // The index is only a candidate: InitiateSpecificQuest applies its own reduction and range check
  // to it.
  _level = eng::random().range(0, static_cast<int>(Levels.size()));
  InitiateSpecificQuest();
}

// Wraps the index after CompleteQuest has stepped it: with 10 levels, finishing index 9 gives 10,
// which becomes 0. Only a level whose ServingType is 0 starts by itself; for another type _level
// stays ready for a later InitiateSpecificQuest.
void LevelManager::ServeQuestAccordingly() {
  if (_level >= static_cast<int>(Levels.size())) _level = 0;  // the list starts over
  isQuestBeingServed = true;
  if (Levels.empty()) return;
  eng::SceneObject* levelObject = Levels[_level].get();
  const Level* level = levelObject ? levelObject->getComponent<Level>() : nullptr;
  if (level && level->ServingType == 0) InitiateSpecificQuest();
}

// Closes the current level and serves the next within the same call. By the time it returns,
// currentQuest may already be the new level and isQuestBeingServed is true again, so clean-up of
// the old level has to come before this call.
void LevelManager::CompleteQuest() {
  eng::Log::info("Quest Complete");
  currentQuest = nullptr;
  SavedKeys::ParkingLevelNumber.set(SavedKeys::ParkingLevelNumber.get() + 1);
  isQuestBeingServed = false;
  GameManager* gm = GameManager::Instance.get();
  if (gm) gm->questJustCompleted = true;
  adCalls().HideBanner();
  adCalls().ShowSmartBanner();
  // Logged before UnlockNextLevel1 moves the unlock keys on, so the closing event carries the
  // closed level's number.
  logEvent(levelEvent("_CM"));
  ++_level;
  if (gm) gm->UnlockNextLevel1();
  ServeQuestAccordingly();
}

// Takes the car from the part under way and falls back to CurrentCar when there is no level or
// part. It depends on currentQuest, which CompleteQuest clears.
void LevelManager::DisableLevelEnv() {
  const Level* level = currentQuest.get();
  const LevelPart* part = level ? level->currentQuestPart.get() : nullptr;
  const int carIndex = part ? part->CurrentCarIndex : CurrentCar;
  showObject(car(carIndex), false);
  ObstaclesCollisionCOunter = 0;
  // The view is hidden before VcamIndex goes back to 0; the other way round, a car on view 2 would
  // keep that view drawn.
  showObject(carView(carIndex, VcamIndex), false);
  VcamIndex = 0;
  hideStars();
}

// ---- car and camera ----

eng::SceneObject* LevelManager::car(int index) const {
  if (index < 0 || index >= static_cast<int>(Cars.size())) return nullptr;
  return Cars[index].get();
}

// Both indexes are checked, so callers may ask for a view that a car does not have and get null.
eng::SceneObject* LevelManager::carView(int carIndex, int view) const {
  if (carIndex < 0 || carIndex >= static_cast<int>(VCam.size())) return nullptr;
  const std::vector<eng::ObjectRef>& views = VCam[carIndex].Car_VCam;
  if (view < 0 || view >= static_cast<int>(views.size())) return nullptr;
  return views[view].get();
}

void LevelManager::SelectCar(int index) {
  // A car left from an earlier part stays where it is, but no longer answers the pedals nor
  // draws its view over the chosen one's.
  for (int other = 0; other < static_cast<int>(Cars.size()); ++other) {
    if (other == index) continue;
    // Three is the view count EnableCarCam wraps at; the two limits must change together.
    for (int v = 0; v < 3; ++v) showObject(carView(other, v), false);
    if (eng::SceneObject* left = car(other))
      if (auto* status = left->getComponent<eng::VehicleDriveStatus>();
          status && status->vehicleStatus == eng::VehicleStatus::Player)
        status->vehicleStatus = eng::VehicleStatus::EmptyOff;
  }
  // EnableCarCam works on CurrentCar, so this has to be set before the view is chosen below.
  CurrentCar = index;
  eng::SceneObject* chosen = car(index);
  showObject(chosen, true);
  // This tests _level after InitiateSpecificQuest has reduced it, so a saved 13 counts as level 3
  // here. EnableCarCam steps on from the current VcamIndex: from 0 it shows view 1.
  if (_level == 3 || _level == 4)
    EnableCarCam(1);
  else
    showObject(carView(index, VcamIndex), true);
  if (chosen) {
    // LevelPart::setUpDestination reads ActivePlayer right after SelectCar to know which car to
    // move to the start.
    if (GameManager* gm = GameManager::Instance.get()) gm->ActivePlayer = chosen;
    seatPlayerIn(*chosen);
  }
  if (GameUI* ui = GameUI::instance.get()) ui->DisplayVehicleUI();
}

// The parking mode has no one to walk to a car: the player starts in it, so the vehicle kit is
// told so as its enter sequence would leave it.
void LevelManager::seatPlayerIn(eng::SceneObject& chosen) {
  if (auto* status = chosen.getComponent<eng::VehicleDriveStatus>())
    status->vehicleStatus = eng::VehicleStatus::Player;
  engine().system<eng::DrivingInput>().driving = true;
}

// The old view is hidden while VcamIndex still names it. From view 1 a step of 1 gives 2, and the
// next gives 0. Going past the end gives 0, not a remainder: 2 plus 2 is 0, not 1.
void LevelManager::EnableCarCam(int step) {
  showObject(carView(CurrentCar, VcamIndex), false);
  VcamIndex = VcamIndex + step < 3 ? VcamIndex + step : 0;
  showObject(carView(CurrentCar, VcamIndex), true);
}

// ---- countdown and time-up panel ----

bool LevelManager::countdownRunning() const {
  // The handle stays set after a countdown has run out by itself, so holding one is not enough and
  // the sequence is asked too.
  return LevelStopCortine && isRunning(LevelStopCortine);
}

void LevelManager::startCountdown() {
  // One countdown at a time: a level that ended on a cutscene part left its own running.
  StopLevelCountdown();
  LevelStopCortine = startSequence(countdown());
}

// Ends only the sequence: LevelTimer's visibility and countdownLeft_ stay as they were. A call
// with no countdown started does nothing.
void LevelManager::StopLevelCountdown() {
  if (LevelStopCortine) stopSequence(LevelStopCortine);
  LevelStopCortine = {};
}

eng::Sequence<> LevelManager::countdown() {
  showObject(LevelTimer, true);
  showObject(LevelFailedPanel, false);
  countdownLeft_ = OrvalleDataManager::current().ParkingLevel_time;
  // From 90 the text runs from 90 down to 1; 0 is not written, because the panel takes over. A
  // time of 0 or less skips the loop and shows the panel straight away.
  while (countdownLeft_ > 0) {
    if (eng::Text* text = countdownText.get()) text->setText(std::to_string(countdownLeft_));
    co_await eng::wait::seconds(1);
    --countdownLeft_;
  }
  showObject(LevelTimer, false);
  showObject(TimesUpPanel, true);
  // Comes after the last wait, as waits count game time and would not finish at scale 0.
  engine().time().setTimeScale(0);
}

// Returns nothing and passes on no outcome, so each caller carries on by itself whether or not an
// ad was shown.
void LevelManager::offerAd() {
  AdCalls& ads = adCalls();
  if (ads.IsBestRewardedAvailable() || ads.IsBestRewardedInterstitialAvailable() ||
      ads.IsBestInterstitialAvailable())
    ads.ShowBestTierRewarded({}, {}, {});
}

void LevelManager::ShowRewardedAdToResume() {
  offerAd();
  ResumeLevelAfterAdCompletion();
}

void LevelManager::ResumeLevelAfterAdCompletion(Reward) {
  ResumeLevelAfterAdCompletion();
}

// Restores the time scale before starting the countdown, whose one-second waits need game time to
// move.
void LevelManager::ResumeLevelAfterAdCompletion() {
  engine().time().setTimeScale(1);
  showObject(TimesUpPanel, false);
  startCountdown();
}

// Lifts the freeze left by the countdown's end, but unlike the resume path starts no new
// countdown.
void LevelManager::LevelFailedPanelEnable() {
  engine().time().setTimeScale(1);
  adCalls().ShowRectBanner();
  showObject(LevelFailedPanel, true);
}

// ---- obstacle panel ----

void LevelManager::hideStars() {
  for (const eng::ObjectRef& star : FillStars) showObject(star, false);
}

void LevelManager::ShowRewardedAdAtObstaclesOnYes() {
  offerAd();
  ResetCollisionCounter();
}

void LevelManager::ResetCollisionCounter(Reward) {
  ResetCollisionCounter();
}

// The counter and the stars are cleared together, as in DisableLevelEnv, so that neither carries
// over hits the other has forgotten.
void LevelManager::ResetCollisionCounter() {
  engine().time().setTimeScale(1);
  showObject(ObstaclesCollisionPanel, false);
  ObstaclesCollisionCOunter = 0;
  hideStars();
}

void LevelManager::OnClickNo_LevelFailedPanel() {
  engine().time().setTimeScale(1);
  showObject(ObstaclesCollisionPanel, false);
  adCalls().ShowRectBanner();
  showObject(LevelFailedPanel, true);
}

// ---- destination bar ----

void LevelManager::EnableParkingFillBar() {
  showObject(ParkingLevelFillBarPanel, true);
}

// The fill is emptied before hiding because EnableParkingFillBar only shows the panel; otherwise
// it would reopen with the last amount.
void LevelManager::DisableParkingFillBar() {
  if (eng::Image* bar = FillBar.get()) bar->setFillAmount(0);
  showObject(ParkingLevelFillBarPanel, false);
}

// The amount is handed on as given; nothing is clamped here.
void LevelManager::UpdateParkingFillAmount(float fill) {
  if (eng::Image* bar = FillBar.get()) bar->setFillAmount(fill);
}

// ---- level-complete panel ----

void LevelManager::LevelCompleteNextWithRewarded() {
  // Must run before CompleteQuest, which may start the next level at once; afterwards it would
  // hide the new level's car and view.
  DisableLevelEnv();
  adCalls().ShowBestInterstitial({});
  showObject(LevelCompleteRewardedPanel, false);
  CompleteQuest();
}

void LevelManager::NextLevel() {
  showObject(LevelCompleteRewardedPanel, false);
  CompleteQuest();
}

void LevelManager::LevelCompletePanelNo() {
  NextLevel();
}

// Closes the level straight from RewardedPanel, without going through LevelCompleteRewardedPanel.
void LevelManager::RewaredConfirmationPanel() {
  showObject(RewardedPanel, false);
  CompleteQuest();
}

// ---- cutscenes ----

void LevelManager::StopCurrentCutscene() {
  Level* level = currentQuest.get();
  LevelPart* part = level ? level->currentQuestPart.get() : nullptr;
  // A part can only be non-null when level is, so testing part first makes level->done() valid.
  if (!part || level->done() || part->levelType != LevelTypes::Cutscene) return;
  if (eng::VideoPlayer* video = part->videoPlayer.get()) {
    video->setTime(0);
    video->stop();
  }
  // The video is rewound and stopped first, because endCutscene advances the level and this part
  // may no longer be the current one afterwards.
  part->endCutscene();
  offerAd();
}
