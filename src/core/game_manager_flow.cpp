// GameManager: the flows that end or leave the play of a scene, the level counters, the
// cutscene-started level and the small vehicle operations.
#include <memory>
#include <optional>
#include <string>

#include "audio/sound_manager.h"
#include "base/coin_balance.h"
#include "base/game_events.h"
#include "base/level_numbers.h"
#include "base/level_setup.h"
#include "base/saved_keys.h"
#include "base/scene_load.h"
#include "base/scene_names.h"
#include "base/seam.h"
#include "base/show_object.h"
#include "core/game_manager.h"
#include "core/set_prefs.h"
#include "platform/analytics/analytics_log.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/driving_input.h"
#include "platform/vehicles/mobile_car_controller.h"
#include "platform/vehicles/mobile_controls.h"

namespace {

void logEvent(const std::string& name) {
  eng::AnalyticsLog::instance().log(name);
}

}  // namespace

// ---- level complete and failed ----

void GameManager::LevelComplete() {
  // One completion saves its level and pays once, whichever way reaches here first: the level's
  // own end, or the rate dialog handing the flow back after it (rateusClose). The next completion
  // is of the next level, once UnlockNextLevel has moved the mode's counter on.
  const int level = modeLevel();
  if (completedLevel_ == level) return;
  completedLevel_ = level;
  startSequence(levelCompleteSequence());
}

// The flags are tested in a fixed order, camper first, so a scene with more than one set counts as
// the earlier mode. With none set the answer is 0, and LevelComplete then takes such completions
// for one and the same level.
int GameManager::modeLevel() const {
  if (isCamperMode) return currentCamperLevel;
  if (isGangsterMode) return currentGangsterLevel;
  if (isParkingMode) return currentParkingLevel;
  return 0;
}

// Safe to reach after the level's own end has already run LevelComplete: the level number is then
// already in completedLevel_, so the banner is asked for but nothing is saved or paid again.
void GameManager::rateusClose() {
  adCalls().ShowRectBanner();
  LevelComplete();
}

// Runs only through LevelComplete, whose guard keeps it to one run for a level; started directly
// it would pay the reward again. The panel, the ads and the freezing of the vehicle come before
// the frame's wait, the saving and paying after it.
eng::Sequence<> GameManager::levelCompleteSequence() {
  showObject(LevelCompletePanel, true);
  adCalls().ShowBestInterstitial({});
  adCalls().ShowRectBanner();
  freezeCurrentVehicle();
  co_await eng::wait::nextFrame();
  // Camper mode is the only one whose counter moves here. The step is taken from the stored
  // number, not from currentCamperLevel, so the result rests on what UnlockNextLevel or
  // saveLevelGoneOnTo stored last.
  if (isCamperMode) {
    logEvent("CVS_LvlNo_" + std::to_string(camperEventLevel()) + "_LC");
    SavedKeys::CamperLevelNum.set(level_numbers::next(SavedKeys::CamperLevelNum.get()));
  }
  // Without a current level setup there is no reward to read, so nothing is earned and the cash
  // text keeps what it showed.
  if (LevelSetup* level = Seam<LevelSetup>::current()) {
    const int coins = CoinBalance::earn(level->levelReward());
    if (eng::Text* cash = TotalCashText.get()) cash->setText(std::to_string(coins));
  }
  adCalls().ShowRectBanner();
  // The call is made by name, so renaming ShowLevelCompleteAd means changing this string as well.
  invoke(eng::Name("ShowLevelCompleteAd"), 2);
}

void GameManager::ShowLevelCompleteAd() {
  adCalls().ShowBestInterstitial([] {});
}

void GameManager::levelCompleteAdsShowMedRect() {
  adCalls().ShowRectBanner();
}

// Acts at once instead of through a sequence, and neither pays nor touches a level counter: the
// stored progress stays what it was before the attempt.
void GameManager::LevelFailed() {
  if (isCamperMode) logEvent("CVS_LvlNo_" + std::to_string(camperEventLevel()) + "_LF");
  adCalls().ShowRectBanner();
  showObject(LevelFailedPanal, true);
  isLevelFail = true;
  adCalls().ShowBestInterstitial({});
  freezeCurrentVehicle();
}

// ---- panel buttons ----

void GameManager::reloadScene() {
  loadSceneNamed(engine().activeScene().name);
}

void GameManager::loadSceneNamed(const std::string& scene) {
  // The loading panel is up already (each button shows it first, as the flows say); a refused
  // load takes it down again.
  startSequence(loadBehindPanel(engine(), scene, loadingPanel, "GameManager"));
}

// The shared way out of the scene for the mode switches and the two restarts. The loading panel
// goes up first because loadSceneNamed relies on it being shown and only takes it down again when
// the load is refused.
void GameManager::leaveFor(const std::string& scene) {
  showObject(loadingPanel, true);
  adCalls().HideBanner();
  adCalls().ShowSmartBanner();
  loadSceneNamed(scene);
}

void GameManager::Retry() {
  // Retry can follow a Pause, which leaves the time scale at 0, so the scale is put back before
  // the scene is loaded again.
  engine().time().setTimeScale(1);
  showObject(loadingPanel, true);
  adCalls().ShowSmartBanner();
  reloadScene();
}

// Stores no level itself; the reloaded scene finds whatever counters were stored before. The event
// name carries the Mode key's text: with Mode "A" and event level 3 it is CVSA_LvlNo_3_NP.
void GameManager::Continue() {
  showObject(loadingPanel, true);
  if (isCamperMode)
    logEvent("CVS" + SavedKeys::Mode.get() + "_LvlNo_" + std::to_string(camperEventLevel()) +
             "_NP");
  reloadScene();
}

// The counter has to be stored before the load begins. If UnlockNextLevel ran on level 4, it
// stored 4 and moved the current counter to next(4); this call then stores next(4).
void GameManager::levelCompleteRestart() {
  saveLevelGoneOnTo();
  leaveFor(engine().activeScene().name);
}

void GameManager::saveLevelGoneOnTo() {
  if (isGangsterMode)
    SavedKeys::GangsterLevelNum.set(currentGangsterLevel);
  else if (isCamperMode)
    SavedKeys::CamperLevelNum.set(currentCamperLevel);
  else if (isParkingMode)
    SavedKeys::ParkingLevelNum.set(currentParkingLevel);
}

void GameManager::RestartStartLevel() {
  // Raised ahead of the load, while the scene's own subscribers are still there to hear it.
  engine().events().raise(LevelRestartPressed{});
  leaveFor(engine().activeScene().name);
}

void GameManager::Home() {
  // Driving is switched off and the tutorial mark taken back only where a SetPrefs exists;
  // elsewhere Home just logs and loads the menu.
  if (SetPrefs* marker = SetPrefs::Instance.get()) {
    engine().system<eng::DrivingInput>().driving = false;
    // This visit marked the tutorial done only because it was the first: leaving through Home
    // offers it again next time.
    if (marker->PrefValue == 1) SavedKeys::TutorialComplete.set(0);
  }
  showObject(loadingPanel, true);
  if (isCamperMode) logEvent("CVS_LvlNo_" + std::to_string(camperEventLevel()) + "_HP");
  adCalls().HideBanner();
  loadSceneNamed(std::string(SceneNames::MainMenu));
}

void GameManager::Pause() {
  showObject(PauseMenu, true);
  logEvent("PAUSE");
  adCalls().ShowRectBanner();
  adCalls().ShowBestInterstitial({});
  // Resume, Retry, DisableObjectiveSceen and GamePlayUI::normalTimeSpeed each set the scale back
  // to 1. The scale from before the pause is not remembered, so a scene running at another speed
  // comes back at 1.
  engine().time().setTimeScale(0);
}

void GameManager::Resume() {
  adCalls().HideBanner();
  showObject(PauseMenu, false);
  adCalls().ShowSmartBanner();
  engine().time().setTimeScale(1);
}

// Only lets time run again; the objective panel itself is not hidden here.
void GameManager::DisableObjectiveSceen() {
  engine().time().setTimeScale(1);
}

// ---- mode switches ----

void GameManager::GotoParkingMode() {
  LoadParkingMode();
}
// The Reward argument is not read: whichever reward arrives, the same mode is loaded. The camper
// and gameplay overloads work the same way.
void GameManager::LoadParkingMode(Reward) {
  LoadParkingMode();
}
void GameManager::LoadParkingMode() {
  leaveFor(std::string(SceneNames::ParkingMode));
}

void GameManager::GotoCamperMode() {
  LoadCamperMode();
}
void GameManager::LoadCamperMode(Reward) {
  LoadCamperMode();
}
void GameManager::LoadCamperMode() {
  leaveFor(std::string(SceneNames::CamperVanMode));
}

void GameManager::GotoGameplayMode() {
  LoadGameplay();
}
void GameManager::LoadGameplay(Reward) {
  LoadGameplay();
}
void GameManager::LoadGameplay() {
  leaveFor(std::string(SceneNames::Gameplay));
}

// ---- level counters ----

void GameManager::UnlockNextLevel() {
  // The level just finished is saved, not the next one; levelCompleteRestart saves that.
  if (isCamperMode) {
    // The finished level has to be stored before the counter moves. With currentCamperLevel at 4,
    // highestUnlocked and the stored number become 4 and the counter becomes next(4). The other
    // two modes follow the same order with their own counters.
    highestUnlocked = currentCamperLevel;
    SavedKeys::CamperLevelNum.set(currentCamperLevel);
    currentCamperLevel = level_numbers::next(currentCamperLevel);
  } else if (isParkingMode) {
    highestUnlocked = currentParkingLevel;
    SavedKeys::ParkingLevelNum.set(currentParkingLevel);
    currentParkingLevel = level_numbers::next(currentParkingLevel);
  } else if (isGangsterMode) {
    highestUnlocked = currentGangsterLevel;
    SavedKeys::GangsterLevelNum.set(currentGangsterLevel);
    currentGangsterLevel = level_numbers::next(currentGangsterLevel);
  }
  SavedKeys::save();
}

// Works from stored keys alone and leaves the manager's counters untouched. It reads
// ParkingLevelNumber, a different key from the ParkingLevelNum that UnlockNextLevel writes, so the
// two must not be swapped.
void GameManager::UnlockNextLevel1() {
  const int completed = SavedKeys::ParkingLevelNumber.get();
  SavedKeys::HighestParkinglevelUnlocked.set(completed);
  SavedKeys::AllUnlockLevels.set(completed);
  SavedKeys::save();
}

// ---- the cutscene-started level ----

void GameManager::StartLevelAfterCS() {
  eng::VideoPlayer* player = videoPlayer.get();
  startLevelAfterCutscene(player ? &player->object() : nullptr);
}

// The fuller start, for a caller that hands over the player: it adds the start event of the mode,
// the gameplay music and the coin note to the shared steps.
void GameManager::StartLevelAfterCS(eng::VideoPlayer* player) {
  if (isCamperMode)
    logEvent("CVS_LvlNo_" + level_numbers::shown(currentCamperLevel) + "_lvl_S");
  else if (isGangsterMode)
    logEvent("GANG_LvlNo_" + level_numbers::shown(currentGangsterLevel) + "_lvl_S");
  else if (isParkingMode)
    logEvent("PARK_LvlNo_" + level_numbers::shown(currentParkingLevel) + "_lvl_S");
  startLevelAfterCutscene(player ? &player->object() : nullptr);
  if (SoundManager* sound = SoundManager::instance.get()) sound->ChangeBackgroundMusic("Gameplay");
  // Keeps the stored coin total as it stands when the level starts; coins earned later do not
  // change this copy.
  coinstemp = SavedKeys::Coins.get();
}

void GameManager::startLevelAfterCutscene(eng::SceneObject* videoObject) {
  showObject(videoObject, false);
  showObject(currentLevel, true);
  showObject(blank_img, false);
  showObject(game_data, true);
  // Asked for after currentLevel is shown, so a setup that comes up with the level can be found.
  // Without one the start ends here, with no vehicle placed and no route raised.
  LevelSetup* level = Seam<LevelSetup>::current();
  if (!level) return;
  if (eng::SceneObject* vehicle = level->levelVehicle()) {
    // Later vehicle operations go through this handle. A vehicle without a controller leaves it
    // null, and LookAtTarget and the enable and disable pair then do nothing.
    currentCarController = vehicle->getComponent<eng::VehicleController>();
    // The vehicle is moved before it is made active, so it does not appear at its old place first.
    // With no spawn point it comes up where it already stands.
    if (eng::SceneObject* spawn = level->levelSpawnPoint())
      vehicle->transform().setPositionAndRotation(spawn->transform().position(),
                                                  spawn->transform().rotation());
    vehicle->setActive(true);
  }
  engine().events().raise(RouteTo{level->lastWaypoint(), RouteDraw::On});
}

// ---- small operations on the vehicle ----

void GameManager::LookAtTarget() {
  if (eng::VehicleController* vehicle = currentCarController.get())
    engine().events().raise(FaceRouteTarget{&vehicle->object()});
}

// Takes the vehicle from the level setup, not from currentCarController, so it can act before a
// cutscene start has set that handle. A vehicle without a MobileCarController is left alone.
void GameManager::ResetVahicle() {
  LevelSetup* level = Seam<LevelSetup>::current();
  eng::SceneObject* vehicle = level ? level->levelVehicle() : nullptr;
  if (!vehicle) return;
  if (auto* controller = vehicle->getComponent<eng::MobileCarController>())
    controller->GroundCheck();
}

// Accepts 0, 1 and 2; another number keeps the control type already chosen.
void GameManager::selectDrivingType(int type) {
  using Type = eng::MobileControllerType;
  auto& controls = engine().system<eng::MobileControls>();
  switch (type) {
    case 0:
      controls.controllerType = Type::Gyro;
      break;
    case 1:
      controls.controllerType = Type::SteeringWheel;
      break;
    case 2:
      controls.controllerType = Type::TouchScreen;
      break;
    default:
      break;
  }
}

// Switches off the vehicle's whole object and no HUD panel. The handle is kept, since
// EnableVehicleAndControls needs it to bring the same vehicle back.
void GameManager::DisableVehicleAndControls() {
  if (eng::VehicleController* vehicle = currentCarController.get())
    vehicle->object().setActive(false);
}

void GameManager::EnableVehicleAndControls() {
  if (eng::VehicleController* vehicle = currentCarController.get())
    vehicle->object().setActive(true);
}

// ---- the parking bar ----

void GameManager::EnableParkingTimer() {
  showObject(parkingBarObject, true);
}

void GameManager::DisableParkingTimer() {
  // Emptied before hiding, or the next EnableParkingTimer would bring the bar up with the last
  // fill still on it.
  if (eng::Image* fill = parkingFillBar.get()) fill->setFillAmount(0);
  showObject(parkingBarObject, false);
}

// The value goes to the image as given, without a clamp here, and does not show the bar;
// EnableParkingTimer does that.
void GameManager::UpdateParkingFillAmount(float fill) {
  if (eng::Image* bar = parkingFillBar.get()) bar->setFillAmount(fill);
}
