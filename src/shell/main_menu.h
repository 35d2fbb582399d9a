#pragma once
// The main menu scene's panel switch: the menu, the mode selection, the vehicle customisation,
// the character selection, the exit confirmation and the rate prompt; the button sound, the
// banners and interstitials at fixed moments, the privacy policy and the store pages.
//
// `instance` is the first menu created while none is live. When enabled: the rectangle banner
// hides, the bottom banner shows, the time scale is 1. Every frame the back key opens the exit
// confirmation (ExitGame) unless it is open already.
//
// Panels of other parts of the game (the garage and vehicle select, the character selection and
// name, the parking level list) come as templates and scenes of their own: their menu buttons go
// through a PanelSlot (panel_slot.h), which shows the button disabled until the template or scene
// exists. The character selection is the one MainMenu switches itself (SwitchToRobotSelection):
// its objects are scene fields, and CharacterSelectionShown on the hub (base/game_events.h) tells
// the character library to bring its player up to date.
//
// Scene fields: mainMenu, modeSelectPanel, loadingPanel, exitPanel, dailyRewardManager,
// RateUsPanel, customizationPanel, colorPicker, RobotSelectionController, PlayerSelectionCamera,
// PlayerSelectionWindow, PlayerSelectionPlayer, vehicleRoot (the garage's vehicles, shown with the
// menu), videoPlayer, skipButton, videoPlayerParent, mainMenuStuff.
// Operations: ModeSelectPanel, MainMenuPanel, CustomizeVehiclesPanel, SwitchToRobotSelection,
// ExitGame, ExitGameNo, ExitGameYes, RateUs, SetRateUsStars(int), GameStart, LoadLevel(string),
// MoreGames, PrivacyPolicy, SkipVideo, selectDrivingType(int), PlayButtonSound, DisableAllPanels.
// Hooks: onCreate, onEnable, onUpdate. Missing objects make their step do nothing.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/media/video_player.h"

class MainMenu : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<MainMenu> instance;

  eng::ObjectRef mainMenu, modeSelectPanel, loadingPanel, exitPanel, dailyRewardManager;
  eng::ObjectRef RateUsPanel, customizationPanel, colorPicker;
  eng::ObjectRef RobotSelectionController, PlayerSelectionCamera, PlayerSelectionWindow,
      PlayerSelectionPlayer;
  eng::ObjectRef vehicleRoot;
  eng::Ref<eng::VideoPlayer> videoPlayer;
  eng::ObjectRef skipButton, videoPlayerParent;
  std::vector<eng::ObjectRef> mainMenuStuff;

  void ModeSelectPanel();
  void MainMenuPanel();
  void CustomizeVehiclesPanel();
  void SwitchToRobotSelection();
  void ExitGame();
  void ExitGameNo();
  void ExitGameYes();
  void RateUs();
  void SetRateUsStars(int stars);
  void GameStart();
  void LoadLevel(std::string name);
  void MoreGames();
  void PrivacyPolicy();
  void SkipVideo();
  void selectDrivingType(int a);
  void PlayButtonSound();
  void DisableAllPanels();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;

 private:
  void hideCharacterSelection();
  void openPage(const char* setting);
};
