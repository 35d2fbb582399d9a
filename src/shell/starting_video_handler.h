#pragma once
// The intro video of a gameplay scene (intro_video.h has the shared behaviour). Its start event
// is "VID_START", its countdown's "CutSceneStart", its key "cutscenplay"; a later viewing shows
// skipButtonOld. It stops the sound manager's one-shot source at start and plays it again at the
// end or on a skip.
// EndReached: "VID_FINISH", gameplayStuff on, the best interstitial when the remote
// showEndVidAd is 1, the handler's object off.
// SkipVideo: gameplayStuff on, a rewarded ad (ShowBestTierRewarded with no callbacks) only when
// a rewarded video, a rewarded interstitial or an interstitial is available, "VID_SKIP", off.
#include "shell/intro_video.h"

class StartingVideoHandler : public IntroVideo {
 public:
  static void describe(eng::TypeBuilder& t) { describeShared<StartingVideoHandler>(t); }

  void SkipVideo() override;
  void EndReached(eng::VideoPlayer* vidPlayer) override;

 protected:
  const IntKey& countdownKey() const override { return SavedKeys::cutscenplay; }
  const char* startEvent() const override { return "VID_START"; }
  const char* countdownEvent() const override { return "CutSceneStart"; }
  eng::ObjectRef laterSkipButton() const override { return skipButtonOld; }
  void afterStart() override;
};
