#pragma once
// The loading scene (build position 1): a timed sequence of status lines over a progress bar
// while every ad format is preloaded and a review ticket prepared, then the scene the remote
// GameFlowType chooses.
//
// Loading sequence (game seconds, from the first update; the time scale is set to 1 first):
//   0 s "GENERATING ENVIORNMENT"; 3 s "LOADING VEHICLES"; 8 s "INITIALIZING NPCS";
//   11 s the H and M rewarded videos load; 13 s the H and M rewarded interstitials;
//   15 s the L rewarded video and interstitial, "GENERATING QUESTS";
//   18 s the three interstitials, and the review ticket is requested;
//   19 s LoadScenesAccordingToFlow(GameFlowType), "CAMPER VAN READY TO START".
// Beside it, every timedWaitForAppOpen / 3 whole seconds: "LOCATING RESOURCES", "UPDATING USER
// INTERFACE", "WAITING FOR RESOURCES" (the later writer of a frame wins). The slider grows by
// the frame time / 15 each frame, full after 15 s.
//
// LoadScenesAccordingToFlow(flow): 3, 4 and 5 open "CamperVanMode", "ParkingMode" and "Gameplay"
// for a new player ("FirstRun" 0), else "MainMenu"; every other value "MainMenu". The scene loads
// asynchronously and replaces this one when it is ready. A mode scene that is not in the build
// (yet) opens the main menu instead, with a warning, so the player is not left here.
//
// Hooks: onStart, onUpdate. Scene fields: timepassStrings, sld, timedWaitForAppOpen (15, at least
// 0), haveOpenTimeCompleted (true; nothing reads it). Operations: LoadScenesAccordingToFlow(int).
// State: sceneAsked (the scene the flow chose, once asked).
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

class SplashScript : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::Text> timepassStrings;
  eng::Ref<eng::Slider> sld;
  int timedWaitForAppOpen = 15;
  bool haveOpenTimeCompleted = true;

  void LoadScenesAccordingToFlow(int flowType);
  // The scene the flow sends a player to, "FirstRun" read now.
  static std::string sceneForFlow(int flowType);

  const std::string& sceneAsked() const { return sceneAsked_; }

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  eng::TimedSequence<> Loading();
  eng::TimedSequence<> StatusTexts();
  void status(const char* text);

  std::string sceneAsked_;
};
