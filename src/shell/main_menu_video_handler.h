#pragma once
// The main menu's intro video (intro_video.h has the shared behaviour), switched on by the
// FlowHandler unless GameFlowType is 2. Its start event is "MAIN_VID_START", its key
// "maincutscenplay", no countdown event; a later viewing shows skipButtonNew when the remote
// SkipButtonType is non-zero, else skipButtonOld. It leaves the sound alone.
// EndReached: "MAIN_VID_FINISH", gameplayStuff on (the menu), no ad; with GameFlowType 1 the
// mode selection opens (MainMenu::instance->ModeSelectPanel); the handler's object off.
// SkipVideo: gameplayStuff on, a rewarded ad (no callbacks, no availability check); with
// GameFlowType 1 the mode selection; "MENU_VID_SKIP"; off.
#include "shell/intro_video.h"

class MainMenuVideoHandler : public IntroVideo {
 public:
  static void describe(eng::TypeBuilder& t) { describeShared<MainMenuVideoHandler>(t); }

  void SkipVideo() override;
  void EndReached(eng::VideoPlayer* vidPlayer) override;

 protected:
  const IntKey& countdownKey() const override { return SavedKeys::maincutscenplay; }
  const char* startEvent() const override { return "MAIN_VID_START"; }
  const char* countdownEvent() const override { return nullptr; }
  eng::ObjectRef laterSkipButton() const override;
};
