#include "core/game_manager.h"

#include "core/game_ui.h"
#include "core/level_numbers.h"
#include "core/quest_flow.h"
#include "core/route_guide.h"
#include "core/saved_keys.h"
#include "core/seam.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/driving_input.h"
#include "platform/vehicles/vehicle_events.h"
#include "services/orvalle_data_manager.h"
#include "services/review_handler.h"

void GameManager::describe(eng::TypeBuilder& t) {
  t.field("isParkingMode", &GameManager::isParkingMode)
      .field("isCamperMode", &GameManager::isCamperMode)
      .field("isGangsterMode", &GameManager::isGangsterMode)
      .rule("isGangsterMode", &GameManager::modeFault)
      .field("refuelSpeed", &GameManager::refuelSpeed)
      .atLeast(0)
      .field("thirdPersonController", &GameManager::thirdPersonController)
      .field("controllerCamera", &GameManager::controllerCamera)
      .field("PauseMenu", &GameManager::PauseMenu)
      .field("LevelCompletePanel", &GameManager::LevelCompletePanel)
      .field("LevelFailedPanal", &GameManager::LevelFailedPanal)
      .field("loadingPanel", &GameManager::loadingPanel)
      .field("rateUsPanel", &GameManager::rateUsPanel)
      .field("rateUsStars", &GameManager::rateUsStars)
      .field("QuestCompleteToast", &GameManager::QuestCompleteToast)
      .field("carRefueledToast", &GameManager::carRefueledToast)
      .field("RewardButton1", &GameManager::RewardButton1)
      .field("RewardButton2", &GameManager::RewardButton2)
      .field("RewardButton3", &GameManager::RewardButton3)
      .field("RewardEffects", &GameManager::RewardEffects)
      .field("RewardEffectsCam", &GameManager::RewardEffectsCam)
      .field("ChestLocked", &GameManager::ChestLocked)
      .field("ChestUnlocked", &GameManager::ChestUnlocked)
      .field("RewardImage", &GameManager::RewardImage)
      .field("sprites", &GameManager::sprites)
      .field("TotalCashText", &GameManager::TotalCashText)
      .field("refuelingInitiatorBtn", &GameManager::refuelingInitiatorBtn)
      .field("refulingPanel", &GameManager::refulingPanel)
      .field("lowFuelPanel", &GameManager::lowFuelPanel)
      .field("lowFuelWarning", &GameManager::lowFuelWarning)
      .field("TrafficeSpawner", &GameManager::TrafficeSpawner)
      .field("parkingBarObject", &GameManager::parkingBarObject)
      .field("parkingFillBar", &GameManager::parkingFillBar)
      .field("PickSound", &GameManager::PickSound)
      .field("DropSound", &GameManager::DropSound)
      .field("currentLevel", &GameManager::currentLevel)
      .field("videoPlayer", &GameManager::videoPlayer)
      .field("game_data", &GameManager::game_data)
      .field("blank_img", &GameManager::blank_img)
      .state("currentGangsterLevel", &GameManager::currentGangsterLevel)
      .state("currentCamperLevel", &GameManager::currentCamperLevel)
      .state("currentParkingLevel", &GameManager::currentParkingLevel)
      .state("highestUnlocked", &GameManager::highestUnlocked)
      .state("coinstemp", &GameManager::coinstemp)
      .state("inCutscene", &GameManager::inCutscene)
      .state("questJustCompleted", &GameManager::questJustCompleted)
      .state("isGoingToRefuel", &GameManager::isGoingToRefuel)
      .state("isRefuling", &GameManager::isRefuling)
      .state("isLevelFail", &GameManager::isLevelFail)
      .state("RewardRecieved", &GameManager::RewardRecieved)
      .state("currentCarController", &GameManager::currentCarController)
      .state("currentFuelSystem", &GameManager::currentFuelSystem)
      .state("ActivePlayer", &GameManager::ActivePlayer)
      .state("thirdPersonAnimator", &GameManager::thirdPersonAnimator)
      .state("drawPath", &GameManager::drawPathObject)
      .state("fuelStations", &GameManager::fuelStations)
      .state("timeScale", &GameManager::timeScale);

  using G = GameManager;
  t.op("LevelComplete", &G::LevelComplete)
      .op("rateusClose", &G::rateusClose)
      .op("LevelFailed", &G::LevelFailed)
      .op("QuestCompleteToastRoutine", &G::QuestCompleteToastRoutine)
      .op("UnlockNextLevel", &G::UnlockNextLevel)
      .op("UnlockNextLevel1", &G::UnlockNextLevel1)
      .op("StartLevelAfterCS", static_cast<void (G::*)()>(&G::StartLevelAfterCS))
      .op("StartLevelAfterCS", static_cast<void (G::*)(eng::VideoPlayer*)>(&G::StartLevelAfterCS))
      .op("EnableParkingTimer", &G::EnableParkingTimer)
      .op("DisableParkingTimer", &G::DisableParkingTimer)
      .op("UpdateParkingFillAmount", &G::UpdateParkingFillAmount)
      .op("RefuelingInitiator", &G::RefuelingInitiator)
      .op("UpdateCoins", &G::UpdateCoins)
      .op("Continue", &G::Continue)
      .op("levelCompleteRestart", &G::levelCompleteRestart)
      .op("RestartStartLevel", &G::RestartStartLevel)
      .op("Retry", &G::Retry)
      .op("Home", &G::Home)
      .op("Pause", &G::Pause)
      .op("Resume", &G::Resume)
      .op("DisableObjectiveSceen", &G::DisableObjectiveSceen)
      .op("GetRandomRewardFromChest", &G::GetRandomRewardFromChest)
      .op("DisableRewardPromp", &G::DisableRewardPromp)
      .op("SetRateUsValue", &G::SetRateUsValue)
      .op("RateUsPrompt", &G::RateUsPrompt)
      .op("levelCompleteAdsShowMedRect", &G::levelCompleteAdsShowMedRect)
      .op("ResetVahicle", &G::ResetVahicle)
      .op("selectDrivingType", &G::selectDrivingType)
      .op("DisableVehicleAndControls", &G::DisableVehicleAndControls)
      .op("EnableVehicleAndControls", &G::EnableVehicleAndControls)
      .op("LookAtTarget", &G::LookAtTarget)
      .op("GotoParkingMode", &G::GotoParkingMode)
      .op("LoadParkingMode", static_cast<void (G::*)()>(&G::LoadParkingMode))
      .op("LoadParkingMode", static_cast<void (G::*)(Reward)>(&G::LoadParkingMode))
      .op("GotoCamperMode", &G::GotoCamperMode)
      .op("LoadCamperMode", static_cast<void (G::*)()>(&G::LoadCamperMode))
      .op("LoadCamperMode", static_cast<void (G::*)(Reward)>(&G::LoadCamperMode))
      .op("GotoGameplayMode", &G::GotoGameplayMode)
      .op("LoadGameplay", static_cast<void (G::*)()>(&G::LoadGameplay))
      .op("LoadGameplay", static_cast<void (G::*)(Reward)>(&G::LoadGameplay))
      .op("ShowRefuelingPanel", &G::ShowRefuelingPanel)
      .op("HideRefuelingPanel", &G::HideRefuelingPanel)
      .op("SetRefueling", &G::SetRefueling)
      .op("ShowFuelLowPanel", &G::ShowFuelLowPanel)
      .op("HideFuelLowPanel", &G::HideFuelLowPanel)
      .op("RefillByShowingAd", &G::RefillByShowingAd)
      .op("RefillFuel", &G::RefillFuel)
      .op("SetNearestFuelStationAsTarget", &G::SetNearestFuelStationAsTarget)
      .op("RefuelAllVehicles", static_cast<void (G::*)()>(&G::RefuelAllVehicles))
      .op("RefuelAllVehicles", static_cast<void (G::*)(Reward)>(&G::RefuelAllVehicles))
      .op("GetCoins", &G::GetCoins)
      .op("ShowLevelCompleteAd", &G::ShowLevelCompleteAd)
      .op("HideRefueledToast", &G::HideRefueledToast)
      .op("delayedDisableRateUs", &G::delayedDisableRateUs);
}

std::string GameManager::modeFault() const {
  const int set = int(isParkingMode) + int(isCamperMode) + int(isGangsterMode);
  return set > 1 ? "at most one of isParkingMode, isCamperMode and isGangsterMode is set" : "";
}

void GameManager::onCreate() {
  Instance = this;
  Seam<RefuelHost>::attach(*this, *this);
}

void GameManager::onEnable() {
  coins_ = EventManager::UpdateCoins.subscribe([this](int coins) { UpdateCoins(coins); });
  eng::EventHub& hub = engine().events();
  entered_ = hub.subscribe<eng::VehicleEntered>(
      [this](const eng::VehicleEntered& e) { onVehicleSeated(*e.vehicle, e.fittings); });
  exited_ =
      hub.subscribe<eng::VehicleExited>([this](const eng::VehicleExited&) { onVehicleLeft(); });
}

void GameManager::onDisable() {
  coins_.reset();
  entered_.reset();
  exited_.reset();
}

void GameManager::onStart() {
  if (!isParkingMode) engine().system<eng::DrivingInput>().driving = false;
  currentGangsterLevel =
      level_numbers::fromSaved(SavedKeys::GangsterLevelNum.get(), "GangsterLevelNum");
  currentCamperLevel = level_numbers::fromSaved(SavedKeys::CamperLevelNum.get(), "CamperLevelNum");
  currentParkingLevel =
      level_numbers::fromSaved(SavedKeys::ParkingLevelNum.get(), "ParkingLevelNum");
  fuelStations = object().getComponent<FuelStations>();
  // The gangster chain repeats from its eleventh quest; the saved value keeps counting.
  if (currentGangsterLevel >= 11) currentGangsterLevel -= 10;
  adCalls().HideBanner();
  adCalls().ShowSmartBanner();
  drawPath_ = dynamic_cast<eng::Component*>(object().getComponent<RouteGuide>());
  if (!isParkingMode) {
    if (QuestFlow* quests = Seam<QuestFlow>::current())
      quests->StartQuestTimer(OrvalleDataManager::current().questServeTimer);
  }
  if (eng::ThirdPersonController* character = thirdPersonController.get()) {
    thirdPersonAnimator = character->animator.get();
    if (!thirdPersonAnimator)
      thirdPersonAnimator = character->object().getComponentInChildren<eng::Animator>();
    ActivePlayer = &character->object();
  }
  if (ReviewHandler* review = ReviewHandler::instance.get()) review->RequestFlowOperation();
}

float GameManager::timeScale() const {
  return engine().time().timeScale();
}

RouteGuide* GameManager::drawPath() const {
  return dynamic_cast<RouteGuide*>(drawPath_.get());
}

eng::ObjectRef GameManager::drawPathObject() const {
  eng::Component* c = drawPath_.get();
  return c ? &c->object() : nullptr;
}

void GameManager::SetActiveVehicle(eng::SceneObject* vehicle) {
  if (!vehicle) {
    currentCarController = nullptr;
    currentFuelSystem = nullptr;
    // The player controls the character again, as at the scene's start.
    eng::ThirdPersonController* character = thirdPersonController.get();
    ActivePlayer = character ? &character->object() : nullptr;
    return;
  }
  currentCarController = vehicle->getComponent<eng::VehicleController>();
  currentFuelSystem = vehicle->getComponent<FuelSystem>();
  ActivePlayer = vehicle;
}

void GameManager::onVehicleSeated(eng::SceneObject& vehicle, eng::CarComponents* fittings) {
  if (GameUI* ui = GameUI::instance.get()) {
    ui->UpdateVehicleComponents();
    ui->DisplayVehicleUI();
  }
  SetActiveVehicle(&vehicle);
  if (fittings) {
    if (QuestFlow* quests = Seam<QuestFlow>::current()) quests->vehicleEntered(*fittings);
  }
}

void GameManager::onVehicleLeft() {
  SetActiveVehicle(nullptr);
  if (GameUI* ui = GameUI::instance.get()) ui->EnableRelevantUI();
}

void GameManager::onUpdate() {
  FuelSystem* tank = currentFuelSystem.get();
  if (!tank) return;
  if (tank->fuelTank < 0.5f && !isGoingToRefuel) {
    engine().time().setTimeScale(0);
    isGoingToRefuel = true;
    if (eng::SceneObject* p = lowFuelPanel.get()) p->setActive(true);
    if (eng::SceneObject* w = lowFuelWarning.get()) w->setActive(true);
  } else if (tank->fuelTank >= 0.5f) {
    if (eng::SceneObject* w = lowFuelWarning.get()) w->setActive(false);
  }
}

void GameManager::freezeCurrentVehicle() {
  eng::VehicleController* vehicle = currentCarController.get();
  if (!vehicle) return;
  if (eng::Rigidbody* body = vehicle->rigidbody()) body->setIsKinematic(true);
}

void GameManager::pointRouteAt(eng::SceneObject* target) {
  RouteGuide* route = drawPath();
  if (!route || !target) return;
  route->setRouteTarget(target);
  route->setShowPath(true);
  route->refreshPath();
}

void GameManager::UpdateCoins(int coins) {
  coinstemp = coins;
}
