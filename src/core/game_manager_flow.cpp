// GameManager: the flows that end or leave the play of a scene, the level counters, the
// cutscene-started level and the small vehicle operations.
#include <string>
#include "core/show_object.h"

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/level_flow.h"
#include "core/level_numbers.h"
#include "core/level_setup.h"
#include "core/route_guide.h"
#include "core/saved_keys.h"
#include "core/seam.h"
#include "core/set_prefs.h"
#include "platform/analytics/analytics_log.h"
#include "platform/core/engine.h"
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
  startSequence(levelCompleteSequence());
}

void GameManager::rateusClose() {
  adCalls().ShowRectBanner();
  LevelComplete();
}

eng::Sequence<> GameManager::levelCompleteSequence() {
  showObject(LevelCompletePanel, true);
  adCalls().ShowBestInterstitial({});
  adCalls().ShowRectBanner();
  freezeCurrentVehicle();
  co_await eng::wait::nextFrame();
  if (isCamperMode) {
    logEvent("CVS_LvlNo_" + std::to_string(camperEventLevel()) + "_LC");
    SavedKeys::CamperLevelNum.set(level_numbers::next(SavedKeys::CamperLevelNum.get()));
  }
  if (LevelSetup* level = Seam<LevelSetup>::current()) {
    const int coins = SavedKeys::Coins.get() + level->levelReward();
    if (eng::Text* cash = TotalCashText.get()) cash->setText(std::to_string(coins));
    SavedKeys::Coins.set(coins);
  }
  adCalls().ShowRectBanner();
  invoke(eng::Name("ShowLevelCompleteAd"), 2);
}

void GameManager::ShowLevelCompleteAd() {
  adCalls().ShowBestInterstitial([] {});
}

void GameManager::levelCompleteAdsShowMedRect() {
  adCalls().ShowRectBanner();
}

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
  engine().loadSceneAsync(scene);
}

void GameManager::leaveFor(const std::string& scene) {
  showObject(loadingPanel, true);
  adCalls().HideBanner();
  adCalls().ShowSmartBanner();
  loadSceneNamed(scene);
}

void GameManager::Retry() {
  engine().time().setTimeScale(1);
  showObject(loadingPanel, true);
  adCalls().ShowSmartBanner();
  reloadScene();
}

void GameManager::Continue() {
  showObject(loadingPanel, true);
  if (isCamperMode)
    logEvent("CVS" + SavedKeys::Mode.get() + "_LvlNo_" + std::to_string(camperEventLevel()) +
             "_NP");
  reloadScene();
}

void GameManager::levelCompleteRestart() {
  if (isGangsterMode)
    SavedKeys::GangsterLevelNum.set(currentGangsterLevel);
  else if (isCamperMode)
    SavedKeys::CamperLevelNum.set(currentCamperLevel);
  else if (isParkingMode)
    SavedKeys::ParkingLevelNum.set(currentParkingLevel);
  leaveFor(engine().activeScene().name);
}

void GameManager::RestartStartLevel() {
  if (LevelFlow* levels = Seam<LevelFlow>::current()) {
    if (eng::SceneObject* panel = levels->levelCompleteRewardedPanel()) panel->setActive(false);
  }
  leaveFor(engine().activeScene().name);
}

void GameManager::Home() {
  if (SetPrefs* marker = SetPrefs::Instance.get()) {
    engine().system<eng::DrivingInput>().driving = false;
    // This visit marked the tutorial done only because it was the first: leaving through Home
    // offers it again next time.
    if (marker->PrefValue == 1) SavedKeys::TutorialComplete.set(0);
  }
  showObject(loadingPanel, true);
  if (isCamperMode) logEvent("CVS_LvlNo_" + std::to_string(camperEventLevel()) + "_HP");
  adCalls().HideBanner();
  loadSceneNamed("MainMenu");
}

void GameManager::Pause() {
  showObject(PauseMenu, true);
  logEvent("PAUSE");
  adCalls().ShowRectBanner();
  adCalls().ShowBestInterstitial({});
  engine().time().setTimeScale(0);
}

void GameManager::Resume() {
  adCalls().HideBanner();
  showObject(PauseMenu, false);
  adCalls().ShowSmartBanner();
  engine().time().setTimeScale(1);
}

void GameManager::DisableObjectiveSceen() {
  engine().time().setTimeScale(1);
}

// ---- mode switches ----

void GameManager::GotoParkingMode() {
  LoadParkingMode();
}
void GameManager::LoadParkingMode(Reward) {
  LoadParkingMode();
}
void GameManager::LoadParkingMode() {
  leaveFor("ParkingMode");
}

void GameManager::GotoCamperMode() {
  LoadCamperMode();
}
void GameManager::LoadCamperMode(Reward) {
  LoadCamperMode();
}
void GameManager::LoadCamperMode() {
  leaveFor("CamperVanMode");
}

void GameManager::GotoGameplayMode() {
  LoadGameplay();
}
void GameManager::LoadGameplay(Reward) {
  LoadGameplay();
}
void GameManager::LoadGameplay() {
  leaveFor("Gameplay");
}

// ---- level counters ----

void GameManager::UnlockNextLevel() {
  // The level just finished is saved, not the next one; levelCompleteRestart saves that.
  if (isCamperMode) {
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

void GameManager::StartLevelAfterCS(eng::VideoPlayer* player) {
  if (isCamperMode)
    logEvent("CVS_LvlNo_" + level_numbers::shown(currentCamperLevel) + "_lvl_S");
  else if (isGangsterMode)
    logEvent("GANG_LvlNo_" + level_numbers::shown(currentGangsterLevel) + "_lvl_S");
  else if (isParkingMode)
    logEvent("PARK_LvlNo_" + level_numbers::shown(currentParkingLevel) + "_lvl_S");
  startLevelAfterCutscene(player ? &player->object() : nullptr);
  if (SoundManager* sound = SoundManager::instance.get()) sound->ChangeBackgroundMusic("Gameplay");
  coinstemp = SavedKeys::Coins.get();
}

void GameManager::startLevelAfterCutscene(eng::SceneObject* videoObject) {
  if (videoObject) videoObject->setActive(false);
  showObject(currentLevel, true);
  showObject(blank_img, false);
  showObject(game_data, true);
  LevelSetup* level = Seam<LevelSetup>::current();
  if (!level) return;
  if (eng::SceneObject* vehicle = level->levelVehicle()) {
    currentCarController = vehicle->getComponent<eng::VehicleController>();
    if (eng::SceneObject* spawn = level->levelSpawnPoint())
      vehicle->transform().setPositionAndRotation(spawn->transform().position(),
                                                  spawn->transform().rotation());
    vehicle->setActive(true);
  }
  if (RouteGuide* route = drawPath()) {
    route->setRouteTarget(level->lastWaypoint());
    route->setShowPath(true);
  }
}

// ---- small operations on the vehicle ----

void GameManager::LookAtTarget() {
  RouteGuide* route = drawPath();
  eng::VehicleController* vehicle = currentCarController.get();
  eng::SceneObject* target = route ? route->routeTarget() : nullptr;
  if (!vehicle || !target) return;
  const eng::Vec3 at = target->transform().position();
  const float height = drawPathObject()->transform().position().y;
  vehicle->transform().lookAt(eng::Vec3(at.x, height, at.z));
}

void GameManager::ResetVahicle() {
  LevelSetup* level = Seam<LevelSetup>::current();
  eng::SceneObject* vehicle = level ? level->levelVehicle() : nullptr;
  if (!vehicle) return;
  if (auto* controller = vehicle->getComponent<eng::MobileCarController>())
    controller->GroundCheck();
}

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
  if (eng::Image* fill = parkingFillBar.get()) fill->setFillAmount(0);
  showObject(parkingBarObject, false);
}

void GameManager::UpdateParkingFillAmount(float fill) {
  if (eng::Image* bar = parkingFillBar.get()) bar->setFillAmount(fill);
}
