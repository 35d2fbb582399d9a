/*
 * Unlocks modes by counting watched videos and loads the chosen mode's scene, with or without an
 * ad first. The saved counts decide the locks, and LevelLockStatus brings buttons, locks and texts
 * up to date after each change. ModeLoading, the delayed start and StopRewardedSequence all end in
 * loadSelected, where modeLoadAsked_ lets one load through. SwitchToCamperMode goes to CamperMode
 * directly and does not touch that flag. Both ways reach loadMode, which refuses a scene that is
 * not in the build.
 */
#include "shell/mode_selection.h"

#include <string>

#include "base/saved_keys.h"
#include "base/scene_names.h"
#include "base/show_object.h"
#include "platform/ads/ad_service.h"
#include "platform/analytics/analytics_log.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/settings/settings.h"
#include "services/ad_calls.h"
#include "services/orvalle_data_manager.h"
#include "shell/scene_in_build.h"

void ModeSelection::describe(eng::TypeBuilder& t) {
  using M = ModeSelection;
  t.field("ModeSelectionPanel", &M::ModeSelectionPanel)
      .field("loading", &M::loading)
      .field("startButton", &M::startButton)
      .field("GangsterModeButton", &M::GangsterModeButton)
      .field("ParkingModeButton", &M::ParkingModeButton)
      .field("GangsterModeLock", &M::GangsterModeLock)
      .field("ParkingModeLock", &M::ParkingModeLock)
      .field("GangsterWatchedText", &M::GangsterWatchedText)
      .field("GangsterToWatchText", &M::GangsterToWatchText)
      .field("ParkingWatchedText", &M::ParkingWatchedText)
      .field("ParkingToWatcheext", &M::ParkingToWatcheext)
      .field("GangsterWatchedVideo", &M::GangsterWatchedVideo)
      .field("ParkingWatchedVideo", &M::ParkingWatchedVideo)
      .field("selectedMode", &M::selectedMode)
      .field("CountdownPanel", &M::CountdownPanel)
      .field("loadingCountdownText", &M::loadingCountdownText)
      .field("parkingPanelTemplate", &M::parkingPanelTemplate)
      .state("loadingSequenceRunning", &M::loadingSequenceRunning)
      .op("SwitchToCamperMode", &M::SwitchToCamperMode)
      .op("startGamePlay", &M::startGamePlay)
      .op("StartRewardedInterstitialLoading", &M::StartRewardedInterstitialLoading)
      .op("StopRewardedSequence", &M::StopRewardedSequence)
      .op("GangsterVideoWatchPressed", &M::GangsterVideoWatchPressed)
      .op("ParkingVideoWatchPressed", &M::ParkingVideoWatchPressed)
      .op("BackPressed", &M::BackPressed)
      .op("LevelLockStatus", &M::LevelLockStatus)
      .op("CamperMode", &M::CamperMode)
      .op("GangsterMode", &M::GangsterMode)
      .op("DelayedLoading", &M::DelayedLoading)
      .op("AddGangsterVideoWatched", &M::AddGangsterVideoWatched)
      .op("AddParkingVideoWatched", &M::AddParkingVideoWatched);
}

void ModeSelection::onEnable() {
  LevelLockStatus();
  eng::AnalyticsLog::instance().log("Mode_Selection");
}

void ModeSelection::onStart() {
  adCalls().ShowSmartBanner();
}

bool ModeSelection::parkingBuilt() {
  return engine().hasTemplate(parkingPanelTemplate) ||
         sceneInBuild(engine(), SceneNames::ParkingMode);
}

namespace {

// The lock object shows only the video lock. A mode that is unlocked but not built shows no lock,
// yet its button stays off.
void setLock(eng::Button* button, const eng::ObjectRef& lock, bool locked, bool built) {
  if (button) button->interactable = !locked && built;
  showObject(lock, locked);
}

void setText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (eng::Text* text = t.get()) text->text = s;
}

}  // namespace

void ModeSelection::LevelLockStatus() {
  const ServerGameData& remote = OrvalleDataManager::current();
  // With 3 videos to watch and 2 saved, 2 < 3 keeps the mode locked; the third makes 3 < 3 false
  // and opens it. A remote number of 0 leaves it open from the start.
  setLock(GangsterModeButton.get(), GangsterModeLock,
          SavedKeys::GangsterModeVideos.get() < remote.gangsterVidToWatch,
          sceneInBuild(engine(), SceneNames::Gameplay));
  setLock(ParkingModeButton.get(), ParkingModeLock,
          SavedKeys::ParkingModeVideos.get() < remote.parkingVidToWatch, parkingBuilt());
  setText(GangsterToWatchText, "/" + std::to_string(remote.gangsterVidToWatch));
  setText(GangsterWatchedText, std::to_string(GangsterWatchedVideo));
  setText(ParkingToWatcheext, "/" + std::to_string(remote.parkingVidToWatch));
  setText(ParkingWatchedText, std::to_string(ParkingWatchedVideo));
}

bool ModeSelection::anyRewardedAvailable() {
  return adCalls().IsBestRewardedAvailable() || adCalls().IsBestRewardedInterstitialAvailable();
}

void ModeSelection::GangsterVideoWatchPressed() {
  // Any one of the three ad kinds is enough to go on; with none available the press does nothing.
  if (!anyRewardedAvailable() && !adCalls().IsBestInterstitialAvailable()) return;
  const eng::Ref<ModeSelection> self(this);
  // Either of the first two callbacks counts a video, and the last only refreshes the locks. Each
  // tests the Ref, as the panel may be gone by the time the ad answers.
  adCalls().ShowBestTierRewarded(
      [self](Reward) {
        if (self) self->AddGangsterVideoWatched();
      },
      [self] {
        if (self) self->AddGangsterVideoWatched();
      },
      [self] {
        if (self) self->LevelLockStatus();
      });
}

void ModeSelection::ParkingVideoWatchPressed() {
  if (!anyRewardedAvailable() && !adCalls().IsBestInterstitialAvailable()) return;
  const eng::Ref<ModeSelection> self(this);
  adCalls().ShowBestTierRewarded(
      [self](Reward) {
        if (self) self->AddParkingVideoWatched();
      },
      [self] {
        if (self) self->AddParkingVideoWatched();
      },
      [self] {
        if (self) self->LevelLockStatus();
      });
}

void ModeSelection::AddGangsterVideoWatched() {
  const int n = SavedKeys::GangsterModeVideos.get() + 1;
  GangsterWatchedVideo = n;
  // The new count is saved before the refresh, because LevelLockStatus reads the lock state from
  // the saved key and not from the field.
  SavedKeys::GangsterModeVideos.set(n);
  LevelLockStatus();
}

void ModeSelection::AddParkingVideoWatched() {
  const int n = SavedKeys::ParkingModeVideos.get() + 1;
  ParkingWatchedVideo = n;
  SavedKeys::ParkingModeVideos.set(n);
  LevelLockStatus();
}

void ModeSelection::SwitchToCamperMode() {
  showObject(loading, true);
  adCalls().ShowRectBanner();
  // The call is given by name, so renaming CamperMode means changing this string too. It loads the
  // camper mode whatever selectedMode says.
  invoke("CamperMode", 2.5f);
}

void ModeSelection::startGamePlay() {
  showObject(loading, true);
  adCalls().ShowRectBanner();
  invoke("DelayedLoading", 2.5f);
}

void ModeSelection::DelayedLoading() {
  loadSelected();
}

void ModeSelection::loadMode(std::string_view scene) {
  if (!sceneInBuild(engine(), scene)) {
    // The button is not offered then; a binding that calls anyway leaves the menu as it is.
    showObject(loading, false);
    eng::Log::warning("ModeSelection: " + std::string(scene) + " is not in the build yet");
    return;
  }
  engine().loadScene(std::string(scene));
}

void ModeSelection::CamperMode() {
  loadMode(SceneNames::CamperVanMode);
}

void ModeSelection::GangsterMode() {
  loadMode(SceneNames::Gameplay);
}

void ModeSelection::loadSelected() {
  if (modeLoadAsked_) return;
  // An unknown mode number returns before the flag is set, so it does not use up the one load.
  if (selectedMode != 0 && selectedMode != 1) return;
  modeLoadAsked_ = true;
  selectedMode == 1 ? CamperMode() : GangsterMode();
}

void ModeSelection::StartRewardedInterstitialLoading(int modeNumber) {
  selectedMode = modeNumber;
  // A second choice stops the sequence of the first, so that only one is left waiting; the new one
  // reads selectedMode as set above.
  stopSequence(loadingSequence);
  loadingSequence = startSequence(ModeLoading());
}

// Cuts the wait short and loads the selected mode now, unless a load was already asked for.
void ModeSelection::StopRewardedSequence() {
  stopSequence(loadingSequence);
  loadingSequence = {};
  loadSelected();
}

void ModeSelection::BackPressed() {
  showObject(startButton, false);
}

eng::TimedSequence<> ModeSelection::ModeLoading() {
  // The flag is cleared only here, so each run of this sequence may ask for one load, whoever asks
  // first: the ad's close, StopRewardedSequence or the timeout below.
  modeLoadAsked_ = false;
  showObject(loading, true);
  adCalls().ShowRectBanner();
  co_await eng::wait::seconds(1);
  // The mode number is tested too, since with any other value no load would follow the ad.
  const bool rewarded = anyRewardedAvailable() &&
                        OrvalleDataManager::current().ModeLoadingRewarded == 1 &&
                        (selectedMode == 0 || selectedMode == 1);
  if (!rewarded) {
    loadSelected();
    showObject(ModeSelectionPanel, false);
    co_return;
  }
  const eng::Ref<ModeSelection> self(this);
  // No reward is given here, so only the last callback is passed: it loads the mode once the ad is
  // done.
  adCalls().ShowBestTierRewarded(nullptr, nullptr, [self] {
    if (self) self->loadSelected();
  });
  showObject(ModeSelectionPanel, false);
  // The ad chosen may never come up (another ad on screen, a failed show): then no close comes
  // either. Real time, as the ad's own clock.
  const double timeout = eng::Settings::instance().getFloat("ads.timeoutSeconds");
  const auto onScreen = [this] { return engine().system<eng::AdService>().display().has_value(); };
  // With a time of 100 s and a timeout of 10 s, the wait ends at 110 s at the latest. The
  // predicate copies the deadline, so the new value set further down does not change this wait.
  double deadline = engine().time().unscaledTime() + timeout;
  auto shown = eng::wait::until([this, onScreen, deadline] {
    return modeLoadAsked_ || onScreen() || engine().time().unscaledTime() >= deadline;
  });
  co_await shown;
  // Reached in one of three ways: the load was asked for, an ad is on screen, or time ran out.
  // Only the second waits on, and without a time limit while the ad stays up.
  if (!modeLoadAsked_ && onScreen()) {
    auto closed = eng::wait::until([this, onScreen] { return modeLoadAsked_ || !onScreen(); });
    co_await closed;
    // The close reaches the game through the main-thread queue, a frame or so after the ad goes.
    deadline = engine().time().unscaledTime() + timeout;
    auto handed = eng::wait::until(
        [this, deadline] { return modeLoadAsked_ || engine().time().unscaledTime() >= deadline; });
    co_await handed;
  }
  // The usual end: the close callback has already asked for the load, so the warning and the load
  // below are only for an ad that never reported back.
  if (modeLoadAsked_) co_return;
  eng::Log::warning("ModeSelection: the rewarded ad did not come up within " +
                    std::to_string(timeout) + " s; loading the mode without it");
  loadSelected();
}
