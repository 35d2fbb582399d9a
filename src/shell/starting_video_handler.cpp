/*
 * Closes the intro video in one of two ways, at its natural end or on a skip. Both paths bring the
 * gameplay objects on, start the sound manager's source again and call finish last; they differ in
 * the ad they may show and the event they log.
 */
#include "shell/starting_video_handler.h"

#include "audio/sound_manager.h"
#include "platform/analytics/analytics_log.h"
#include "platform/media/audio.h"
#include "services/ad_calls.h"
#include "services/orvalle_data_manager.h"

namespace {

// Null when no sound manager is live or it has no source, so callers test the result before use.
eng::AudioSource* mainSource() {
  SoundManager* s = SoundManager::instance.get();
  return s ? s->audioSource.get() : nullptr;
}

}  // namespace

void StartingVideoHandler::afterStart() {
  if (eng::AudioSource* a = mainSource()) a->stop();
}

void StartingVideoHandler::EndReached(eng::VideoPlayer*) {
  eng::AnalyticsLog::instance().log("VID_FINISH");
  showGameplayStuff();
  if (OrvalleDataManager::current().showEndVidAd == 1) adCalls().ShowBestInterstitial(nullptr);
  if (eng::AudioSource* a = mainSource()) a->play();
  finish();
}

void StartingVideoHandler::SkipVideo() {
  showGameplayStuff();
  AdCalls& ads = adCalls();
  if (ads.IsBestRewardedAvailable() || ads.IsBestRewardedInterstitialAvailable() ||
      ads.IsBestInterstitialAvailable())
    ads.ShowBestTierRewarded(nullptr, nullptr, nullptr);
  if (eng::AudioSource* a = mainSource()) a->play();
  eng::AnalyticsLog::instance().log("VID_SKIP");
  finish();
}
