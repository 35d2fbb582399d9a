#pragma once
// The central manager of a gameplay scene ("Gameplay", "CamperVanMode", "ParkingMode"), one per
// scene, with one mode flag set: isGangsterMode, isCamperMode or isParkingMode. It reads the
// saved level of each mode, starts the quest timer in the quest modes, owns the flows that end or
// leave the play (level complete and failed, pause, retry, home, mode switches, level unlocks),
// watches the fuel of the vehicle driven, runs the reward chest and the rate prompt, and points
// the route guidance at fuel stations, quest destinations and a level's goal.
//
// `Instance` is the manager created last (the next scene's replaces it; it reads none once its
// component is gone). Where a flow branches on the mode, the flags are tested in the order the
// operation states; the orders differ and are kept.
//
// Scene start (onStart), in order: outside parking mode the kit's driving flag is cleared (the
// player starts on foot); the three saved levels are read (a gangster level of 11 or more is
// taken down by 10 in memory only); fuelStations is taken from this object; HideBanner, then
// ShowSmartBanner; drawPath is taken from this object; outside parking mode the quest manager's
// StartQuestTimer runs with the remote questServeTimer; the character's animator and object
// become thirdPersonAnimator and ActivePlayer; the review handler, if any, prepares a review.
//
// The vehicle kit: while enabled the manager hears the enter and exit sequence. Seated: the HUD
// takes the vehicle's components and shows the vehicle controls, SetActiveVehicle(vehicle),
// then the current quest's get-in part is checked. Out with the door shut: SetActiveVehicle(none)
// and the HUD shows the controls that go with the camera. SetActiveVehicle(none) puts the
// character back as ActivePlayer ("the vehicle while driving, else the character").
//
// Low-fuel watch (every frame): with a tank below 0.5 and no refuel under way, the game pauses
// (time scale 0) and the low-fuel panel and warning show; a tank at 0.5 or more hides the
// warning. On foot nothing is watched.
//
// Waits: the toast and the chest use real time (they run while paused); the level-complete and
// refill sequences and the delayed calls use game time. Ad callbacks hold a reference to the
// manager and do nothing once it is gone.
//
// Reaching later libraries: the quest manager (Seam<QuestFlow>), the level manager
// (Seam<LevelFlow>), the level holder (Seam<LevelSetup>), the route guidance on this object
// (RouteGuide) and the player's fleet (PlayerVehiclesController). A missing one makes the step
// that needs it do nothing.
//
// Hooks: onCreate, onEnable, onStart, onUpdate, onDisable.
// Scene fields: the mode flags, refuelSpeed, thirdPersonController, controllerCamera, the panels
// and objects named below, sprites (sprite names the chest may reveal).
// State: the level counters, highestUnlocked, coinstemp, the flags, currentCarController,
// currentFuelSystem, ActivePlayer, thirdPersonAnimator, drawPath, fuelStations, timeScale.
// Operations: see describe; the ones taking a Reward or a VideoPlayer are ad and video callbacks.
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "fuel/fuel_stations.h"
#include "fuel/fuel_system.h"
#include "fuel/refuel_host.h"
#include "platform/core/component.h"
#include "platform/core/event_hub.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/media/animator.h"
#include "platform/media/audio.h"
#include "platform/media/video_player.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicles/third_person_controller.h"
#include "platform/vehicles/vehicle_controller.h"
#include "services/ad_calls.h"

class RouteGuide;
namespace eng {
class CarComponents;
}

class GameManager : public eng::Component, public RefuelHost {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<GameManager> Instance;

  // ---- mode and progress ----
  bool isParkingMode = false;
  bool isCamperMode = false;
  bool isGangsterMode = false;
  int currentGangsterLevel = 0;
  int currentCamperLevel = 0;
  int currentParkingLevel = 0;
  int highestUnlocked = 0;
  int coinstemp = 0;
  bool inCutscene = false;
  bool questJustCompleted = false;
  bool isGoingToRefuel = false;
  bool isRefuling = false;
  bool isLevelFail = false;
  bool RewardRecieved = false;
  float refuelSpeed = 1;

  // ---- the vehicle and the player ----
  eng::Ref<eng::VehicleController> currentCarController;
  eng::Ref<FuelSystem> currentFuelSystem;
  eng::ObjectRef ActivePlayer;
  eng::Ref<eng::ThirdPersonController> thirdPersonController;
  eng::Ref<eng::Animator> thirdPersonAnimator;
  eng::ObjectRef controllerCamera;
  eng::Ref<FuelStations> fuelStations;

  // ---- panels and objects ----
  eng::ObjectRef PauseMenu, LevelCompletePanel, LevelFailedPanal, loadingPanel;
  eng::ObjectRef rateUsPanel;
  std::vector<eng::Ref<eng::Image>> rateUsStars;
  eng::ObjectRef QuestCompleteToast, carRefueledToast;
  eng::ObjectRef RewardButton1, RewardButton2, RewardButton3, RewardEffects, RewardEffectsCam;
  eng::ObjectRef ChestLocked, ChestUnlocked;
  eng::Ref<eng::Image> RewardImage;
  std::vector<std::string> sprites;
  eng::Ref<eng::Text> TotalCashText;
  eng::ObjectRef refuelingInitiatorBtn, refulingPanel, lowFuelPanel, lowFuelWarning;
  eng::ObjectRef TrafficeSpawner;
  eng::ObjectRef parkingBarObject;
  eng::Ref<eng::Image> parkingFillBar;
  eng::Ref<eng::AudioSource> PickSound, DropSound;
  eng::ObjectRef currentLevel;
  eng::Ref<eng::VideoPlayer> videoPlayer;
  eng::ObjectRef game_data, blank_img;

  // ---- called from code of other parts ----
  // The vehicle the player got into (its transform's object), or none when the player got out.
  void SetActiveVehicle(eng::SceneObject* vehicle);
  void LevelComplete();
  void rateusClose();
  void LevelFailed();
  void QuestCompleteToastRoutine();
  void UnlockNextLevel();
  void UnlockNextLevel1();
  void StartLevelAfterCS();
  void StartLevelAfterCS(eng::VideoPlayer* player);
  void EnableParkingTimer();
  void DisableParkingTimer();
  void UpdateParkingFillAmount(float fill);
  void RefuelingInitiator(bool show) override;
  void UpdateCoins(int coins);

  // ---- panel buttons ----
  void Continue();
  void levelCompleteRestart();
  void RestartStartLevel();
  void Retry();
  void Home();
  void Pause();
  void Resume();
  void DisableObjectiveSceen();
  void GetRandomRewardFromChest(int buttonIndex);
  void DisableRewardPromp();
  void SetRateUsValue(int stars);
  void RateUsPrompt();
  void levelCompleteAdsShowMedRect();
  void ResetVahicle();
  void selectDrivingType(int type);
  void DisableVehicleAndControls();
  void EnableVehicleAndControls();
  void LookAtTarget();

  // ---- mode switches ----
  void GotoParkingMode();
  void LoadParkingMode();
  void LoadParkingMode(Reward);
  void GotoCamperMode();
  void LoadCamperMode();
  void LoadCamperMode(Reward);
  void GotoGameplayMode();
  void LoadGameplay();
  void LoadGameplay(Reward);

  // ---- fuel ----
  void ShowRefuelingPanel();
  void HideRefuelingPanel();
  void SetRefueling(bool on);
  void ShowFuelLowPanel();
  void HideFuelLowPanel();
  void RefillByShowingAd();
  void RefillFuel();
  void SetNearestFuelStationAsTarget();
  void RefuelAllVehicles();
  void RefuelAllVehicles(Reward);
  int GetCoins() { return coinstemp; }

  // ---- callbacks and delayed calls ----
  void ShowLevelCompleteAd();
  void HideRefueledToast();
  void delayedDisableRateUs();

  // ---- RefuelHost, for the gas stations ----
  FuelSystem* refuelTank() const override { return currentFuelSystem.get(); }
  float refuelRate() const override { return refuelSpeed; }
  void refuelFinished() override { isGoingToRefuel = false; }

  // The route guidance on this object, or null.
  RouteGuide* drawPath() const;
  eng::ObjectRef drawPathObject() const;
  // The engine's time scale: 0 while a blocking panel is up, 1 otherwise (for scripts).
  float timeScale() const;
  // n of the analytics events: the current level of the mode + 1.
  long long camperEventLevel() const { return static_cast<long long>(currentCamperLevel) + 1; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  std::string modeFault() const;
  void onVehicleSeated(eng::SceneObject& vehicle, eng::CarComponents* fittings);
  void onVehicleLeft();
  void reloadScene();
  void loadSceneNamed(const std::string& scene);
  // The loading panel, the bottom banner alone, then an asynchronous load of `scene`.
  void leaveFor(const std::string& scene);
  void freezeCurrentVehicle();
  void pointRouteAt(eng::SceneObject* target);
  void startLevelAfterCutscene(eng::SceneObject* videoObject);

  eng::Sequence<> levelCompleteSequence();
  eng::Sequence<> refillSequence(eng::Ref<FuelSystem> tank);
  eng::Sequence<> questCompleteToast();
  eng::Sequence<> revealReward(int buttonIndex);

  eng::Ref<eng::Component> drawPath_;
  eng::Subscription coins_, entered_, exited_;
  eng::SequenceHandle refill_;
};
