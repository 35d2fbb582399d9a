/*
 * Tracks what the player controls in a gameplay scene and passes vehicle, coin and rating events
 * on to the HUD, the fuel watch and the level flows. Handlers subscribed in onEnable live until
 * onDisable. Getting in and getting out both go through SetActiveVehicle, which keeps the fuel
 * watch, currentCarController and ActivePlayer in step, and playerObject answers from those two
 * references. onStart fills in the level counters and the character, while onUpdate only runs the
 * fuel watch. describe publishes fields and operations, with those of the fuel, chest and rating
 * parts under this manager's name.
 */
#include "core/game_manager.h"

#include "base/game_events.h"
#include "base/level_numbers.h"
#include "base/saved_keys.h"
#include "core/game_ui.h"
#include "core/player_vehicles_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/driving_input.h"
#include "platform/vehicles/vehicle_events.h"
#include "services/orvalle_data_manager.h"
#include "services/review_handler.h"

// Entries with two member pointers reach through fuel, chest or rating to a field of that part, so
// scene data names it as if the manager held it. The atLeast(0) follows refuelSpeed and bounds
// that field.
void GameManager::describe(eng::TypeBuilder& t) {
  t.field("isParkingMode", &GameManager::isParkingMode)
      .field("isCamperMode", &GameManager::isCamperMode)
      .field("isGangsterMode", &GameManager::isGangsterMode)
      .rule("isGangsterMode", &GameManager::modeFault)
      .field("refuelSpeed", &GameManager::fuel, &FuelWatch::refuelSpeed)
      .atLeast(0)
      .field("thirdPersonController", &GameManager::thirdPersonController)
      .field("controllerCamera", &GameManager::controllerCamera)
      .field("PauseMenu", &GameManager::PauseMenu)
      .field("LevelCompletePanel", &GameManager::LevelCompletePanel)
      .field("LevelFailedPanal", &GameManager::LevelFailedPanal)
      .field("loadingPanel", &GameManager::loadingPanel)
      .field("rateUsPanel", &GameManager::rating, &RatePrompt::rateUsPanel)
      .field("rateUsStars", &GameManager::rating, &RatePrompt::rateUsStars)
      .field("QuestCompleteToast", &GameManager::QuestCompleteToast)
      .field("carRefueledToast", &GameManager::fuel, &FuelWatch::carRefueledToast)
      .field("RewardButton1", &GameManager::chest, &RewardChest::RewardButton1)
      .field("RewardButton2", &GameManager::chest, &RewardChest::RewardButton2)
      .field("RewardButton3", &GameManager::chest, &RewardChest::RewardButton3)
      .field("RewardEffects", &GameManager::chest, &RewardChest::RewardEffects)
      .field("RewardEffectsCam", &GameManager::chest, &RewardChest::RewardEffectsCam)
      .field("ChestLocked", &GameManager::chest, &RewardChest::ChestLocked)
      .field("ChestUnlocked", &GameManager::chest, &RewardChest::ChestUnlocked)
      .field("RewardImage", &GameManager::chest, &RewardChest::RewardImage)
      .field("sprites", &GameManager::chest, &RewardChest::sprites)
      .field("TotalCashText", &GameManager::TotalCashText)
      .field("refuelingInitiatorBtn", &GameManager::fuel, &FuelWatch::refuelingInitiatorBtn)
      .field("refulingPanel", &GameManager::fuel, &FuelWatch::refulingPanel)
      .field("lowFuelPanel", &GameManager::fuel, &FuelWatch::lowFuelPanel)
      .field("lowFuelWarning", &GameManager::fuel, &FuelWatch::lowFuelWarning)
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
      .state("isGoingToRefuel", &GameManager::fuel, &FuelWatch::isGoingToRefuel)
      .state("isRefuling", &GameManager::fuel, &FuelWatch::isRefuling)
      .state("isLevelFail", &GameManager::isLevelFail)
      .state("RewardRecieved", &GameManager::chest, &RewardChest::RewardRecieved)
      .state("currentCarController", &GameManager::currentCarController)
      .state("currentFuelSystem", &GameManager::fuel, &FuelWatch::currentFuelSystem)
      .state("ActivePlayer", &GameManager::ActivePlayer)
      .state("thirdPersonAnimator", &GameManager::thirdPersonAnimator)
      .state("drawPath", &GameManager::drawPathObject)
      .state("fuelStations", &GameManager::fuel, &FuelWatch::fuelStations)
      .state("timeScale", &GameManager::timeScale);

  using G = GameManager;
  // Overloaded operations are registered twice under one name, and the cast picks the overload,
  // since a bare pointer to an overloaded method would be ambiguous. HideRefueledToast has to keep
  // its name here, because RefuelAllVehicles(Reward) calls it later by that name.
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

// An empty string means no fault. The flags are added as numbers: parking and camper together give
// 2 and return the message, while one flag or none passes.
std::string GameManager::modeFault() const {
  const int set = int(isParkingMode) + int(isCamperMode) + int(isGangsterMode);
  return set > 1 ? "at most one of isParkingMode, isCamperMode and isGangsterMode is set" : "";
}

void GameManager::onCreate() {
  Instance = this;
  fuel.attach(*this);
}

// The handlers capture this manager, so the subscriptions are kept in members that onDisable can
// reset; a handler left subscribed could run on a manager that is disabled or gone.
void GameManager::onEnable() {
  coins_ = EventManager::UpdateCoins.subscribe([this](int coins) { UpdateCoins(coins); });
  eng::EventHub& hub = engine().events();
  entered_ = hub.subscribe<eng::VehicleEntered>(
      [this](const eng::VehicleEntered& e) { onVehicleSeated(*e.vehicle, e.fittings); });
  exited_ =
      hub.subscribe<eng::VehicleExited>([this](const eng::VehicleExited&) { onVehicleLeft(); });
  rated_ =
      hub.subscribe<RateDialogDone>([this](const RateDialogDone& e) { onRateDialogDone(e.rated); });
}

void GameManager::onDisable() {
  coins_.reset();
  entered_.reset();
  exited_.reset();
  rated_.reset();
}

// The mode flags must be set before this runs, since isParkingMode decides whether the driving
// flag is cleared and the quest countdown is raised. In the wrap below, a gangster level of 10
// stays 10 and 11 becomes 1.
void GameManager::onStart() {
  if (!isParkingMode) engine().system<eng::DrivingInput>().driving = false;
  currentGangsterLevel =
      level_numbers::fromSaved(SavedKeys::GangsterLevelNum.get(), "GangsterLevelNum");
  currentCamperLevel = level_numbers::fromSaved(SavedKeys::CamperLevelNum.get(), "CamperLevelNum");
  currentParkingLevel =
      level_numbers::fromSaved(SavedKeys::ParkingLevelNum.get(), "ParkingLevelNum");
  fuel.fuelStations = object().getComponent<FuelStations>();
  // The gangster chain repeats from its eleventh quest; the saved value keeps counting.
  if (currentGangsterLevel >= 11) currentGangsterLevel -= 10;
  adCalls().HideBanner();
  adCalls().ShowSmartBanner();
  if (!isParkingMode)
    engine().events().raise(QuestCountdownDue{OrvalleDataManager::current().questServeTimer});
  if (eng::ThirdPersonController* character = thirdPersonController.get()) {
    // The animator the controller names wins; its children are searched only when it names none.
    // Without a character, thirdPersonAnimator and ActivePlayer keep the values they had.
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

eng::ObjectRef GameManager::drawPathObject() const {
  eng::Component* c = drawPath.get();
  return c ? &c->object() : nullptr;
}

// The two references can differ: a vehicle without a VehicleController leaves currentCarController
// null, and ActivePlayer then still gives the vehicle's object.
eng::SceneObject* GameManager::playerObject() const {
  if (eng::VehicleController* vehicle = currentCarController.get()) return &vehicle->object();
  return ActivePlayer.get();
}

// Switches control between a vehicle and the character on foot. The fuel watch is told before the
// branch, so it hears of getting out (null) as well as getting in.
void GameManager::SetActiveVehicle(eng::SceneObject* vehicle) {
  fuel.follow(vehicle);
  if (!vehicle) {
    // Cleared so that playerObject falls through to ActivePlayer and freezeCurrentVehicle leaves
    // the vehicle just left alone.
    currentCarController = nullptr;
    // The player controls the character again, as at the scene's start.
    eng::ThirdPersonController* character = thirdPersonController.get();
    ActivePlayer = character ? &character->object() : nullptr;
    return;
  }
  // The component is looked up on the object passed in, so callers have to pass the object that
  // carries the VehicleController, not one of its children.
  currentCarController = vehicle->getComponent<eng::VehicleController>();
  ActivePlayer = vehicle;
}

void GameManager::onVehicleSeated(eng::SceneObject& vehicle, eng::CarComponents* fittings) {
  // The HUD takes the vehicle's components before it shows the vehicle controls. Without a HUD
  // only this block is skipped: the vehicle still becomes active and PlayerSeated still goes out.
  if (GameUI* ui = GameUI::instance.get()) {
    ui->UpdateVehicleComponents();
    ui->DisplayVehicleUI();
  }
  SetActiveVehicle(&vehicle);
  // Raised last, so that a listener reading ActivePlayer or currentCarController finds the new
  // vehicle and not the state from before.
  engine().events().raise(PlayerSeated{&vehicle, fittings});
}

void GameManager::onRateDialogDone(bool rated) {
  if (rated)
    LevelComplete();
  else
    rateusClose();
}

// The vehicle is dropped before the HUD chooses its controls, so HUD code that asks the manager
// finds no current vehicle.
void GameManager::onVehicleLeft() {
  SetActiveVehicle(nullptr);
  if (GameUI* ui = GameUI::instance.get()) ui->EnableRelevantUI();
}

void GameManager::onUpdate() {
  fuel.watch();
}

// A kinematic body no longer answers to forces or collisions, so physics stops moving the vehicle.
// Nothing here sets it back. With no current vehicle, or one without a rigidbody, the call does
// nothing.
void GameManager::freezeCurrentVehicle() {
  eng::VehicleController* vehicle = currentCarController.get();
  if (!vehicle) return;
  if (eng::Rigidbody* body = vehicle->rigidbody()) body->setIsKinematic(true);
}

// Replaces the amount and adds nothing: 50 followed by 80 leaves 80. GetCoins returns this copy,
// and no saved key is written here.
void GameManager::UpdateCoins(int coins) {
  coinstemp = coins;
}

void GameManager::RefuelAllVehicles() {
  if (PlayerVehiclesController* fleet = PlayerVehiclesController::Instance.get())
    fuel.RefuelAllVehicles(fleet->playerVehicles);
}

// The form used as an ad callback. The reward's content is not read; its arrival alone triggers
// the refuelling and the toast.
void GameManager::RefuelAllVehicles(Reward) {
  RefuelAllVehicles();
  fuel.showRefueledToast(true);
  // The wait is four seconds of game time, so a pause that stops game time keeps the toast up
  // longer.
  invoke(eng::Name("HideRefueledToast"), 4);
}
