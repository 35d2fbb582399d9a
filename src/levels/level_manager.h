#pragma once
// Runs the numbered levels of the parking mode ("ParkingMode"): the level chosen in the menu
// ("HighestParkinglevelUnlocked") starts when the scene's start button is pressed
// (ShowNewQuestButton), with its car and camera view, a countdown from the remote
// ParkingLevel_time, the obstacle counter (three hits stop play) and the destination bar. A level
// (Level) is a chain of parts (LevelPart); when the last is done it pays 500 coins, the game
// manager's toast and reward prompt run, and the level-complete panel's buttons close it
// (CompleteQuest), which counts it in "ParkingLevelNumber", moves the unlock keys on through the
// game manager (UnlockNextLevel1) and starts the next level at once.
//
// `instance` is the first manager created while none is live; a later one destroys its own object.
// From its creation it hears on the hub (base/game_events.h): RewardPromptDismissed in the
// parking mode (RewardedPanel gives way to LevelCompleteRewardedPanel), LevelRestartPressed
// (LevelCompleteRewardedPanel hides before the reload) and PartGoalMet (the current level's next
// part: the destination zone, scene wiring).
//
// Start (onStart): time scale 1, the ringing stopped, "AllUnlockLevels" = "ParkingLevelNumber",
// _level = "HighestParkinglevelUnlocked", bottom banner.
//
// InitiateSpecificQuest: time scale 1; a countdown already running stops and a new one starts
// (LevelStopCortine); a _level above 10 is taken down by 10, else the kit's vehicle camera (if
// any) goes back to view 0; a _level that is still not an index of Levels (the menu stored more
// levels than the scene has) wraps to 0, with a warning, as ServeQuestAccordingly wraps; then the
// level is shown and started, and "P_M_L_"<saved HighestParkinglevelUnlocked>"_ST" is logged.
//
// Countdown: LevelTimer shows, LevelFailedPanel hides; countdownText shows the seconds left from
// ParkingLevel_time, one a second of game time; at 0 LevelTimer hides, TimesUpPanel shows and
// the time scale goes to 0. A level's completion stops it too (a level may end on a cutscene).
//
// SelectCar(i): car i of Cars is shown and becomes the game manager's ActivePlayer and the car
// the vehicle kit drives (its status Player, the kit's driving flag set: in this mode the player
// starts in the car); levels 3 and 4 start on the car's second camera view (EnableCarCam(1)),
// the others on view VcamIndex; the HUD shows the vehicle controls. A car chosen earlier stays
// where it is, but its views hide and it is no longer the player's (one car answers the pedals,
// one view is drawn). EnableCarCam(n) steps the view by n, back to 0 from 3.
//
// Panels: the time-up panel's continue (ShowRewardedAdToResume: an ad if one of the three kinds
// is available, then a new full countdown either way) and fail (LevelFailedPanelEnable); the
// obstacle panel's continue (ShowRewardedAdAtObstaclesOnYes: the same offer, then
// ResetCollisionCounter) and fail (OnClickNo_LevelFailedPanel); the level-complete panel's
// LevelCompleteNextWithRewarded (DisableLevelEnv, an interstitial), NextLevel,
// LevelCompletePanelNo and RewaredConfirmationPanel, each ending in CompleteQuest. Analytics:
// "P_M_L_"<saved HighestParkinglevelUnlocked>"_CM" when a level is closed.
//
// Cutscene parts hide DisableInCutscene and show cutscenePanel and skipButton; StopCurrentCutscene
// (the skip button) ends one early, offering an ad, and does nothing outside a cutscene part.
//
// Hooks: onCreate, onStart.
// Scene fields: Levels, Cars, VCam (one Vcam per car), LevelTimer, countdownText, TimesUpPanel,
// FillStars, ObstaclesCollisionPanel, ParkingLevelFillBarPanel, FillBar,
// LevelCompleteRewardedPanel, RewardedPanel, LevelFailedPanel, questCompleteToast, objectiveHint,
// objectiveHintText, DisableInCutscene, cutscenePanel, skipButton.
// State: _level, currentQuest, isQuestBeingServed, CurrentCar, VcamIndex,
// ObstaclesCollisionCOunter, countdownRunning, countdownLeft.
// Operations: see describe; the forms taking a Reward are ad callbacks.
// A missing panel, car, view, game manager, HUD or sound manager makes the step that needs it do
// nothing.
#include <vector>

#include "levels/vcam.h"
#include "platform/core/component.h"
#include "platform/core/event_hub.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ad_calls.h"

class Level;

class LevelManager : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<LevelManager> instance;

  std::vector<eng::ObjectRef> Levels;
  int _level = 0;
  eng::Ref<Level> currentQuest;
  bool isQuestBeingServed = false;

  std::vector<eng::ObjectRef> Cars;
  int CurrentCar = 0;
  std::vector<Vcam> VCam;
  int VcamIndex = 0;

  eng::ObjectRef LevelTimer;
  eng::Ref<eng::Text> countdownText;
  eng::ObjectRef TimesUpPanel;
  eng::SequenceHandle LevelStopCortine;

  int ObstaclesCollisionCOunter = 0;
  std::vector<eng::ObjectRef> FillStars;
  eng::ObjectRef ObstaclesCollisionPanel;

  eng::ObjectRef ParkingLevelFillBarPanel;
  eng::Ref<eng::Image> FillBar;

  eng::ObjectRef LevelCompleteRewardedPanel, RewardedPanel, LevelFailedPanel;
  eng::ObjectRef questCompleteToast, objectiveHint;
  eng::Ref<eng::Text> objectiveHintText;

  std::vector<eng::ObjectRef> DisableInCutscene;
  eng::ObjectRef cutscenePanel, skipButton;

  // The instance's current level, or null.
  static Level* current();

  // ---- serving ----
  void ShowNewQuestButton();
  void InitiateSpecificQuest();
  void InitiateRandomQuest();
  void ServeQuestAccordingly();
  void CompleteQuest();
  void DisableLevelEnv();

  // ---- car and camera ----
  void SelectCar(int index);
  void EnableCarCam(int step);

  // ---- countdown and time-up panel ----
  void StopLevelCountdown();
  void ShowRewardedAdToResume();
  void ResumeLevelAfterAdCompletion();
  void ResumeLevelAfterAdCompletion(Reward);
  void LevelFailedPanelEnable();

  // ---- obstacle panel ----
  void ShowRewardedAdAtObstaclesOnYes();
  void ResetCollisionCounter();
  void ResetCollisionCounter(Reward);
  void OnClickNo_LevelFailedPanel();

  // ---- destination bar ----
  void EnableParkingFillBar();
  void DisableParkingFillBar();
  void UpdateParkingFillAmount(float fill);

  // ---- level-complete panel ----
  void LevelCompleteNextWithRewarded();
  void NextLevel();
  void LevelCompletePanelNo();
  void RewaredConfirmationPanel();

  void StopCurrentCutscene();

  bool countdownRunning() const;
  int countdownLeft() const { return countdownLeft_; }
  // The view object `view` of car `car`, or null.
  eng::SceneObject* carView(int car, int view) const;
  // The car object at `index` of Cars, or null.
  eng::SceneObject* car(int index) const;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void listen();
  void startCountdown();
  eng::Sequence<> countdown();
  void offerAd();
  void hideStars();
  void seatPlayerIn(eng::SceneObject& car);

  int countdownLeft_ = 0;
  eng::Subscription promptDismissed_, restartPressed_, goalMet_;
};
