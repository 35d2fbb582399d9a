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
// ShowSmartBanner; outside parking mode QuestCountdownDue goes up the hub with the remote
// questServeTimer (the quest manager's StartQuestTimer); the character's animator and object
// become thirdPersonAnimator and ActivePlayer; the review handler, if any, prepares a review.
// drawPath is the route line beside this manager, which says so itself when it is created.
//
// The vehicle kit: while enabled the manager hears the enter and exit sequence. Seated: the HUD
// takes the vehicle's components and shows the vehicle controls, SetActiveVehicle(vehicle), then
// PlayerSeated goes up the hub (a get-in part of the current quest is checked). Out with the door
// shut: SetActiveVehicle(none) and the HUD shows the controls that go with the camera.
// SetActiveVehicle(none) puts the character back as ActivePlayer ("the vehicle while driving,
// else the character").
//
// Fuel is the fuel watch's (fuel/fuel_watch.h), a part of this manager: the low-fuel watch runs in
// this manager's frame, and the fields and operations of the fuel flows (refuelSpeed, the fuel
// panels, isGoingToRefuel, currentFuelSystem, fuelStations, RefillFuel, ...) are the watch's under
// this manager's names.
//
// Waits: the toast and the chest use real time (they run while paused); the level-complete and
// refill sequences and the delayed calls use game time. Ad callbacks hold a reference to the
// manager and do nothing once it is gone.
//
// Reaching the libraries above (base/game_events.h): the quest manager and the level manager hear
// what happened on the hub (QuestCountdownDue, PlayerSeated, RewardPromptDismissed,
// RefuelingPanelClosed, LevelRestartPressed); the route line hears RouteTo and FaceRouteTarget;
// the rate dialogs tell this manager RateDialogDone. The level holder is read through
// Seam<LevelSetup>; the player's fleet is PlayerVehiclesController. A missing one makes the step
// that needs it do nothing.
//
// The reward chest (core/reward_chest.h) and the star rating prompt (core/rate_prompt.h) are
// parts too, named in this manager's data the same way.
//
// Hooks: onCreate, onEnable, onStart, onUpdate (the fuel watch), onDisable.
//
// Scene fields: the mode flags, refuelSpeed, thirdPersonController, controllerCamera, the panels
// and objects named below and those of the parts, sprites (sprite names the chest may reveal).
// State: the level counters, highestUnlocked, coinstemp, the flags, currentCarController,
// currentFuelSystem, ActivePlayer, thirdPersonAnimator, drawPath (the object of the route line
// beside this manager), fuelStations, timeScale.
// Operations: see describe; the ones taking a Reward or a VideoPlayer are ad and video callbacks.
#include <optional>
#include <string>
#include <vector>

#include "base/event_manager.h"
#include "core/rate_prompt.h"
#include "core/reward_chest.h"
#include "fuel/fuel_watch.h"
#include "platform/core/component.h"
#include "platform/core/event_hub.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"
#include "platform/media/animator.h"
#include "platform/media/audio.h"
#include "platform/media/video_player.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicles/third_person_controller.h"
#include "platform/vehicles/vehicle_controller.h"
#include "services/ad_calls.h"

namespace eng {
class CarComponents;
}

class GameManager : public eng::Component {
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
  bool isLevelFail = false;

  // ---- the vehicle and the player ----
  eng::Ref<eng::VehicleController> currentCarController;
  eng::ObjectRef ActivePlayer;
  eng::Ref<eng::ThirdPersonController> thirdPersonController;
  eng::Ref<eng::Animator> thirdPersonAnimator;
  eng::ObjectRef controllerCamera;
  // The route line beside this manager (it says so itself when it is created), for scripts.
  eng::Ref<eng::Component> drawPath;

  // ---- concerns with owners of their own, named in this manager's data ----
  FuelWatch fuel;     // the low-fuel watch and refuelling: its state and panels
  RewardChest chest;  // the reward prompt's chest: RewardButton1..3, sprites, RewardRecieved
  RatePrompt rating;  // the star rating prompt: rateUsPanel, rateUsStars

  // ---- panels and objects ----
  eng::ObjectRef PauseMenu, LevelCompletePanel, LevelFailedPanal, loadingPanel;
  eng::ObjectRef QuestCompleteToast;
  eng::Ref<eng::Text> TotalCashText;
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
  // Saves the mode's in-memory level (gangster tested first, then camper, then parking), as
  // levelCompleteRestart does: the quest manager calls it once the next quest is chained, so a
  // restart or a relaunch offers the quest the player went on to.
  void saveLevelGoneOnTo();
  void StartLevelAfterCS();
  void StartLevelAfterCS(eng::VideoPlayer* player);
  void EnableParkingTimer();
  void DisableParkingTimer();
  void UpdateParkingFillAmount(float fill);
  void RefuelingInitiator(bool show) { fuel.RefuelingInitiator(show); }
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
  void GetRandomRewardFromChest(int buttonIndex) { chest.openChest(*this, buttonIndex); }
  void DisableRewardPromp();
  void SetRateUsValue(int stars);
  void RateUsPrompt() { rating.offerPrompt(); }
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
  void ShowRefuelingPanel() { fuel.ShowRefuelingPanel(); }
  void HideRefuelingPanel() { fuel.HideRefuelingPanel(ActivePlayer.get()); }
  void SetRefueling(bool on) { fuel.SetRefueling(on); }
  void ShowFuelLowPanel() { fuel.ShowFuelLowPanel(); }
  void HideFuelLowPanel() { fuel.HideFuelLowPanel(); }
  void RefillByShowingAd() { fuel.RefillByShowingAd(); }
  void RefillFuel() { fuel.RefillFuel(); }
  void SetNearestFuelStationAsTarget() { fuel.SetNearestFuelStationAsTarget(playerObject()); }
  void RefuelAllVehicles();
  void RefuelAllVehicles(Reward);
  int GetCoins() { return coinstemp; }
  bool isGoingToRefuel() const { return fuel.isGoingToRefuel; }
  FuelSystem* currentFuelSystem() const { return fuel.currentFuelSystem.get(); }

  // ---- callbacks and delayed calls ----
  void ShowLevelCompleteAd();
  void HideRefueledToast() { fuel.showRefueledToast(false); }
  void delayedDisableRateUs() { rating.hidePrompt(); }

  // What the player controls now: the vehicle driven, else ActivePlayer.
  eng::SceneObject* playerObject() const;
  // The object of the route line beside this manager (drawPath), or none.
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
  void onRateDialogDone(bool rated);
  void onVehicleLeft();
  void reloadScene();
  void loadSceneNamed(const std::string& scene);
  // The current level of the mode the scene plays (0 with no mode set).
  int modeLevel() const;
  // The loading panel, the bottom banner alone, then an asynchronous load of `scene`.
  void leaveFor(const std::string& scene);
  void freezeCurrentVehicle();
  void startLevelAfterCutscene(eng::SceneObject* videoObject);

  eng::Sequence<> levelCompleteSequence();
  eng::Sequence<> questCompleteToast();

  eng::Subscription coins_, entered_, exited_, rated_;
  // The mode's level whose completion has run (LevelComplete), or none yet this visit.
  std::optional<int> completedLevel_;
};
