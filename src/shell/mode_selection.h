#pragma once
// The mode-selection panel: the camper mode is always open; the gangster and parking modes are
// locked until the player has watched the remote number of rewarded videos for each
// (gangsterVidToWatch, parkingVidToWatch; counted in "GangsterModeVideos", "ParkingModeVideos").
// Choosing a mode shows the loading panel, optionally after a rewarded ad, then loads its scene.
//
// When enabled: LevelLockStatus, analytics "Mode_Selection"; when first updated: the bottom
// banner. A mode whose scene is not in the build (yet) keeps its button not interactable whatever
// its lock says, so no button leads to a refused load; ParkingModeButton counts as built when
// the parking level list (parkingPanelTemplate) or the "ParkingMode" scene exists.
//
// Mode loading (StartRewardedInterstitialLoading): the loading panel and the rectangle banner,
// 1 s, then with ModeLoadingRewarded = 1 and a rewarded ad available the ad is shown and the mode
// loads when it closes; otherwise at once (selectedMode 1 the camper mode, 0 the gangster mode,
// other values nothing); ModeSelectionPanel hides. An ad that does not come on screen within the
// "ads.timeoutSeconds" setting (real time) is given up, and the mode loads all the same; one that
// does is waited for until it closes. The mode loads once.
//
// Hooks: onEnable, onStart. Scene fields: ModeSelectionPanel, loading, startButton,
// GangsterModeButton, ParkingModeButton, GangsterModeLock, ParkingModeLock, GangsterWatchedText,
// GangsterToWatchText, ParkingWatchedText, ParkingToWatcheext, GangsterWatchedVideo,
// ParkingWatchedVideo, selectedMode, CountdownPanel, loadingCountdownText, parkingPanelTemplate
// ("ParkingLevelList"). State: loadingSequenceRunning.
// Operations: SwitchToCamperMode, startGamePlay, StartRewardedInterstitialLoading(int),
// StopRewardedSequence, GangsterVideoWatchPressed, ParkingVideoWatchPressed, BackPressed,
// LevelLockStatus, CamperMode, GangsterMode, DelayedLoading, AddGangsterVideoWatched,
// AddParkingVideoWatched.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class ModeSelection : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::ObjectRef ModeSelectionPanel, loading, startButton;
  eng::Ref<eng::Button> GangsterModeButton, ParkingModeButton;
  eng::ObjectRef GangsterModeLock, ParkingModeLock;
  eng::Ref<eng::Text> GangsterWatchedText, GangsterToWatchText, ParkingWatchedText,
      ParkingToWatcheext;
  int GangsterWatchedVideo = 0;
  int ParkingWatchedVideo = 0;
  int selectedMode = 0;
  eng::SequenceHandle loadingSequence;
  eng::ObjectRef CountdownPanel;
  eng::Ref<eng::Text> loadingCountdownText;
  std::string parkingPanelTemplate = "ParkingLevelList";

  void SwitchToCamperMode();
  void startGamePlay();
  void StartRewardedInterstitialLoading(int modeNumber);
  void StopRewardedSequence();
  void GangsterVideoWatchPressed();
  void ParkingVideoWatchPressed();
  void BackPressed();
  void LevelLockStatus();
  void CamperMode();
  void GangsterMode();
  // startGamePlay's delayed call: the selected mode.
  void DelayedLoading();
  void AddGangsterVideoWatched();
  void AddParkingVideoWatched();

  bool loadingSequenceRunning() const { return isRunning(loadingSequence); }

 protected:
  void onEnable() override;
  void onStart() override;

 private:
  eng::TimedSequence<> ModeLoading();
  void loadSelected();
  void loadMode(std::string_view scene);
  bool anyRewardedAvailable();
  bool parkingBuilt();

  bool modeLoadAsked_ = false;
};
