/*
 * Switches the main menu's screens by showing and hiding scene objects. The panel operations clear
 * the other panels through DisableAllPanels and then show their own; two of them can also be asked
 * for by an event. The exit and rating panels work differently: they open over whatever is showing
 * and close through their own operations. The remaining operations hand their work to shared
 * services such as ads, sound, scene loading and the browser.
 */
#include "shell/main_menu.h"

#include "audio/sound_manager.h"
#include "base/game_events.h"
#include "base/saved_keys.h"
#include "base/show_object.h"
#include "platform/analytics/analytics_log.h"
#include "platform/core/engine.h"
#include "platform/input/device.h"
#include "platform/os/system_browser.h"
#include "platform/settings/settings.h"
#include "platform/ui/back_key.h"
#include "platform/vehicles/mobile_controls.h"
#include "services/ad_calls.h"
#include "services/review_handler.h"

void MainMenu::describe(eng::TypeBuilder& t) {
  using M = MainMenu;
  t.field("mainMenu", &M::mainMenu)
      .field("modeSelectPanel", &M::modeSelectPanel)
      .field("loadingPanel", &M::loadingPanel)
      .field("exitPanel", &M::exitPanel)
      .field("dailyRewardManager", &M::dailyRewardManager)
      .field("RateUsPanel", &M::RateUsPanel)
      .field("customizationPanel", &M::customizationPanel)
      .field("colorPicker", &M::colorPicker)
      .field("RobotSelectionController", &M::RobotSelectionController)
      .field("PlayerSelectionCamera", &M::PlayerSelectionCamera)
      .field("PlayerSelectionWindow", &M::PlayerSelectionWindow)
      .field("PlayerSelectionPlayer", &M::PlayerSelectionPlayer)
      .field("vehicleRoot", &M::vehicleRoot)
      .field("videoPlayer", &M::videoPlayer)
      .field("skipButton", &M::skipButton)
      .field("videoPlayerParent", &M::videoPlayerParent)
      .field("mainMenuStuff", &M::mainMenuStuff)
      .op("ModeSelectPanel", &M::ModeSelectPanel)
      .op("MainMenuPanel", &M::MainMenuPanel)
      .op("CustomizeVehiclesPanel", &M::CustomizeVehiclesPanel)
      .op("SwitchToRobotSelection", &M::SwitchToRobotSelection)
      .op("ExitGame", &M::ExitGame)
      .op("ExitGameNo", &M::ExitGameNo)
      .op("ExitGameYes", &M::ExitGameYes)
      .op("RateUs", &M::RateUs)
      .op("SetRateUsStars", &M::SetRateUsStars)
      .op("GameStart", &M::GameStart)
      .op("LoadLevel", &M::LoadLevel)
      .op("MoreGames", &M::MoreGames)
      .op("PrivacyPolicy", &M::PrivacyPolicy)
      .op("SkipVideo", &M::SkipVideo)
      .op("selectDrivingType", &M::selectDrivingType)
      .op("PlayButtonSound", &M::PlayButtonSound)
      .op("DisableAllPanels", &M::DisableAllPanels);
}

void MainMenu::onCreate() {
  // A menu created while another holds instance does not replace it, yet still subscribes to both
  // events below.
  if (!instance) instance = this;
  menuWanted_ = engine().events().subscribe<MainMenuPanelWanted>(
      [this](const MainMenuPanelWanted&) { MainMenuPanel(); });
  modesWanted_ = engine().events().subscribe<ModeSelectPanelWanted>(
      [this](const ModeSelectPanelWanted&) { ModeSelectPanel(); });
  // The showroom behind the menu carries the customisation panel: it waits for its button.
  showObject(customizationPanel, false);
}

void MainMenu::onEnable() {
  adCalls().HideBanner();
  adCalls().ShowSmartBanner();
  engine().time().setTimeScale(1);
}

void MainMenu::onUpdate() {
  if (!engine().system<eng::Device>().backKeyDown()) return;
  // A panel over the menu that took the key has gone back already; the key does no more.
  if (const auto* router = engine().findSystem<eng::BackKeyRouter>(); router && router->tookKey())
    return;
  // While the exit panel is visible the key does nothing here, so a second press does not replay
  // the sound. An unset panel, or one under an inactive parent, counts as not visible and ExitGame
  // runs.
  const eng::SceneObject* exit = exitPanel.get();
  if (!(exit && exit->activeInHierarchy())) ExitGame();
}

// Silent when there is no SoundManager, so the operations that call it still work in a scene
// without one.
void MainMenu::PlayButtonSound() {
  if (SoundManager* s = SoundManager::instance.get()) s->PlaySound("Button");
}

// Leaves exitPanel, RateUsPanel, vehicleRoot and the character selection objects as they are; a
// caller that needs those changed does it itself.
void MainMenu::DisableAllPanels() {
  showObject(mainMenu, false);
  showObject(PlayerSelectionWindow, false);
  showObject(modeSelectPanel, false);
  showObject(customizationPanel, false);
  showObject(dailyRewardManager, false);
  showObject(loadingPanel, false);
  showColorPicker(false);
}

// The picker is switched by an event that carries its reference, not by showObject; with no picker
// set, nothing is raised.
void MainMenu::showColorPicker(bool on) {
  if (colorPicker) engine().events().raise(ColorPickerWanted{colorPicker, on});
}

void MainMenu::hideCharacterSelection() {
  showObject(RobotSelectionController, false);
  showObject(PlayerSelectionCamera, false);
}

// The shows must come last, since mainMenu is among the panels DisableAllPanels turns off.
void MainMenu::MainMenuPanel() {
  DisableAllPanels();
  hideCharacterSelection();
  showObject(vehicleRoot, true);
  showObject(mainMenu, true);
}

void MainMenu::ModeSelectPanel() {
  hideCharacterSelection();
  DisableAllPanels();
  showObject(modeSelectPanel, true);
}

void MainMenu::CustomizeVehiclesPanel() {
  DisableAllPanels();
  showObject(customizationPanel, true);
  // Has to follow DisableAllPanels, which raises the same event with false; the last one raised
  // leaves the picker on.
  showColorPicker(true);
}

void MainMenu::SwitchToRobotSelection() {
  adCalls().ShowBestInterstitial(nullptr);
  DisableAllPanels();
  showObject(RobotSelectionController, true);
  showObject(PlayerSelectionCamera, true);
  showObject(PlayerSelectionWindow, true);
  showObject(PlayerSelectionPlayer, true);
  // Raised once the selection objects have been shown, so the announcement does not run ahead of
  // the screen it describes.
  engine().events().raise(CharacterSelectionShown{});
  eng::AnalyticsLog::instance().log("PlayerSelect");
}

// Asks for the ad and nothing else; changing the scene is left to LoadLevel.
void MainMenu::GameStart() {
  adCalls().ShowBestInterstitial(nullptr);
}

void MainMenu::LoadLevel(std::string name) {
  PlayButtonSound();
  engine().loadScene(name);
}

void MainMenu::ExitGame() {
  showObject(exitPanel, true);
  PlayButtonSound();
}

void MainMenu::ExitGameNo() {
  // The same hide and show pair as in onEnable, so declining to quit asks for the menu's usual
  // bottom banner again.
  adCalls().HideBanner();
  adCalls().ShowSmartBanner();
  showObject(exitPanel, false);
  PlayButtonSound();
}

void MainMenu::ExitGameYes() {
  PlayButtonSound();
  engine().system<eng::Device>().requestQuit();
}

void MainMenu::RateUs() {
  PlayButtonSound();
  showObject(RateUsPanel, true);
}

// The star count is not used: 1 and 5 run the same steps. LaunchFlowOperation spends a held ticket
// or, with none, only requests one, so no review appears from that call. The key is saved and the
// panel hidden without waiting for the review, and also when there is no ReviewHandler.
void MainMenu::SetRateUsStars(int) {
  if (ReviewHandler* review = ReviewHandler::instance.get()) review->LaunchFlowOperation();
  SavedKeys::RateUs.set(1);
  showObject(RateUsPanel, false);
}

// Takes the name of a setting, not an address; the address is looked up at each call.
void MainMenu::openPage(const char* setting) {
  PlayButtonSound();
  // The browser refuses anything but a plain http or https address, and logs why.
  engine().system<eng::SystemBrowser>().open(eng::Settings::instance().getString(setting));
}

void MainMenu::MoreGames() {
  openPage("urls.moreGames");
}

void MainMenu::PrivacyPolicy() {
  openPage("urls.privacy");
}

// Does not go through DisableAllPanels, so a panel that is already open stays open beside the
// menu.
void MainMenu::SkipVideo() {
  showObject(mainMenu, true);
  for (const eng::ObjectRef& o : mainMenuStuff) showObject(o, true);
  showObject(videoPlayerParent, false);
  eng::AnalyticsLog::instance().log("VID_SKIP");
  if (SoundManager* s = SoundManager::instance.get()) s->ChangeBackgroundMusic("MainMenu");
}

void MainMenu::selectDrivingType(int a) {
  using Type = eng::MobileControllerType;
  auto& controls = engine().system<eng::MobileControls>();
  // 0 gives Gyro, 1 SteeringWheel and 2 TouchScreen; another number, such as 3 or -1, matches none
  // of the tests and the current type stays.
  if (a == 0) controls.controllerType = Type::Gyro;
  if (a == 1) controls.controllerType = Type::SteeringWheel;
  if (a == 2) controls.controllerType = Type::TouchScreen;
}
