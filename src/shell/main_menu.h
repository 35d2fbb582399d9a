#pragma once
// The main menu scene's panel switch: the menu, the mode selection, the vehicle customisation,
// the character selection, the exit confirmation and the rate prompt; the button sound, the
// banners and interstitials at fixed moments, the privacy policy and the store pages.
//
// `instance` is the first menu created while none is live. When enabled: the rectangle banner
// hides, the bottom banner shows, the time scale is 1. Every frame the back key opens the exit
// confirmation (ExitGame) unless it is open already, or a panel shown over the menu took the key
// for its own back button (eng::BackKey): the key then leaves the panel and does no more.
//
// The menu's panels: the vehicle customisation is the showroom's panel (customizationPanel, with
// the showroom's colour picker, colorPicker, and its turning vehicles, vehicleRoot, which stand
// behind the menu); the character selection is the selection's objects (RobotSelectionController,
// PlayerSelectionCamera, PlayerSelectionWindow, PlayerSelectionPlayer). The showroom stands behind
// the menu from the start, so its panel is hidden when the menu is created, until its button. The
// colour picker is switched by its showPicker, on the hub (ColorPickerWanted): off with the
// panels, on with the vehicle customisation. The menu hears its panels ask for it on the hub:
// MainMenuPanelWanted (the showroom's and the selection's back) shows the menu, and
// ModeSelectPanelWanted (past the selection's last row) the mode selection. Showing the selection
// tells the character library (CharacterSelectionShown), which brings its player up to date.
//
// The panels of other parts that the design's menu does not switch itself (the vehicle select,
// the parking level list) go through a PanelSlot (panel_slot.h).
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
#include "platform/core/event_hub.h"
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
  void showColorPicker(bool on);
  void openPage(const char* setting);

  eng::Subscription menuWanted_, modesWanted_;
};
