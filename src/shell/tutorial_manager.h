#pragma once
// The first-time tutorial of a gameplay scene: an offer (start or skip), then the parts of
// `tutorials` one after another, each moved on by its button, a TutorialTrigger or the gas
// station's tutorial trigger; finished or skipped, it is saved ("TutorialComplete" 1), the
// objects of normal play come on and the quest countdown starts.
//
// `instance` is the first manager created while none is live; it holds the seams the libraries
// below ask through (base/): FuelTutorial (the gas station moves the tutorial on) and
// TutorialPlayer (the route line starts at currentPlayer while the game manager follows nobody).
//
// Start (first update): CamperVanTutorial ? CheckForTutorial : CamperVanEndTutorial; the bottom
// banner. CheckForTutorial offers the tutorial (tutorialStartPanel) when it is due and the remote
// showTutorial is non-zero; else it is not played: enableAfterCompletion on,
// disableAfterCompletion off, the player (the game manager's ActivePlayer, else currentPlayer) to
// playerStartingPosition, the countdown (QuestCountdownDue with the remote questServeTimer, when
// a quest manager listens), this object off. CamperVanEndTutorial does the same but switches the
// object off only when a quest manager listens.
// Due: "TutorialComplete" 0, or set by this very visit's first-run marker (SetPrefs.PrefValue
// 1, which marks the key when the scene is made, before this reads it).
//
// Part sequence (PlayTutorialPart, for currentTutorial): past the last part CompleteTutorial;
// else "Tutorial Part: i" logged; the route line off and cleared; with resetVehicleControls the
// pedals and steering to zero and the vehicle stop; disableObjsAtStart hidden after disableDelay;
// stepDelay waited; with canFadeScreen (stepDelay - 1) more, at least a frame, then the fader;
// objectsToEnableDisable on; the button moves the part on (its handler: not interactable, next
// part, the previous button's handlers removed and it interactable again); in an objective part
// fadingUi on and the text set; "TUT_PT_i"; the objective shown with the route line on it. A
// part may start while the one before still waits: both run to their ends.
// Vehicle stop: the vehicle's brakePower and stiffness become 99999 and 20 with the handbrake
// held until its speed is below 3, then its own values come back. A stop asked for while one runs
// is not started (it would take 99999 and 20 for the vehicle's own); a manager switched off
// mid-stop gives the vehicle its values back.
// CompleteTutorial: the key saved (the visit's first-run marker no longer undoes it on Home),
// "TUT_END", the current part's button off and its fadingUi hidden, the skip button and the
// start panel hidden, the route line off, the objects of normal play switched, the countdown,
// this object off. SkipTutorial: the key saved, "TUT_SKIP", "G1" = 0, the rectangle banner, the
// loading panel, the scene loaded again (which then does not offer the tutorial).
//
// Hooks: onCreate, onStart, onDisable, onDestroy. Scene fields: showTutorial, CamperVanTutorial,
// currentTutorial, tutorials, loadingPanel, fader, tutorialStartPanel, tutorialSkipButton,
// playerStartingPosition, enableAfterCompletion, disableAfterCompletion, currentPlayer, minimap,
// trafficManager, playerCamera, vehicleCamera. State: vehicleStopRunning.
// Operations: StartTutorial, SkipTutorial, PlayTutorialPart, IncreamentCurrentTutorial,
// CompleteTutorial, CheckForTutorial, CamperVanEndTutorial.
#include <vector>

#include "base/fuel_tutorial.h"
#include "base/tutorial_player.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"
#include "platform/vehicles/vehicle_controller.h"
#include "shell/tutorial.h"

class TutorialManager : public eng::Component, public FuelTutorial, public TutorialPlayer {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<TutorialManager> instance;

  bool showTutorial = false;
  bool CamperVanTutorial = false;
  int currentTutorial = 0;
  std::vector<Tutorial> tutorials;
  eng::ObjectRef loadingPanel, fader, tutorialStartPanel, tutorialSkipButton;
  eng::ObjectRef playerStartingPosition;
  std::vector<eng::ObjectRef> enableAfterCompletion, disableAfterCompletion;
  eng::ObjectRef currentPlayer;
  eng::ObjectRef minimap, trafficManager, playerCamera, vehicleCamera;

  void StartTutorial();
  void SkipTutorial();
  void PlayTutorialPart();
  void IncreamentCurrentTutorial();
  void CompleteTutorial();
  void CheckForTutorial();
  void CamperVanEndTutorial();

  bool vehicleStopRunning() const { return isRunning(stop_); }

  // FuelTutorial, TutorialPlayer
  bool tutorialShowing() const override { return showTutorial; }
  void advanceTutorial() override;
  eng::SceneObject* tutorialPlayer() const override { return currentPlayer.get(); }

 protected:
  void onCreate() override;
  void onStart() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  eng::TimedSequence<> PartSequence();
  eng::TimedSequence<> VehicleStop(eng::Ref<eng::VehicleController> vehicle);
  void onPartButton(int part);
  bool due() const;
  void notPlayed();
  void switchPlayObjects();
  bool startCountdown();
  void restoreVehicle();

  eng::SequenceHandle stop_;
  eng::Ref<eng::VehicleController> stopping_;
  float keptBrakePower_ = 0, keptStiffness_ = 0;
};
