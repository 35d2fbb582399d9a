/*
 * Runs the shared part of an intro video: the start sets the banners, listens for the video's end
 * and chooses between a countdown and a ready skip button. The derived handler supplies the key,
 * the events and the reaction to an end or skip, for which showGameplayStuff and finish are its
 * helpers.
 */
#include "shell/intro_video.h"

#include <string>

#include "base/show_object.h"
#include "platform/analytics/analytics_log.h"
#include "platform/core/engine.h"
#include "services/ad_calls.h"
#include "services/orvalle_data_manager.h"

void IntroVideo::onStart() {
  adCalls().HideBanner();
  adCalls().ShowSmartBanner();
  if (eng::VideoPlayer* v = videoPlayer.get()) {
    // A Ref instead of a bare this: if the component has gone when the video ends, the call is
    // skipped.
    const eng::Ref<IntroVideo> self(this);
    endListener_ = v->addEndListener([self](eng::VideoPlayer& p) {
      if (self) self->EndReached(&p);
    });
  }
  eng::AnalyticsLog::instance().log(startEvent());
  if (OrvalleDataManager::current().SkipButton == 1) {
    if (countdownKey().get() != 0) {
      showObject(skipButtonTimer, false);
      showObject(laterSkipButton(), true);
    } else {
      countdown_ = startSequence(SkipCountdown());
    }
  }
  afterStart();
  engine().time().setTimeScale(1);
}

void IntroVideo::onDestroy() {
  if (eng::VideoPlayer* v = videoPlayer.get()) v->removeEndListener(endListener_);
}

eng::TimedSequence<> IntroVideo::SkipCountdown() {
  showObject(skipButtonTimer, true);
  showObject(skipButtonOld, false);
  showObject(skipButtonNew, false);
  if (const char* e = countdownEvent()) eng::AnalyticsLog::instance().log(e);
  for (int x = OrvalleDataManager::current().skip_time; x > 0; --x) {
    if (eng::Text* t = countdownText.get()) t->text = ": " + std::to_string(x);
    co_await eng::wait::realSeconds(1);
  }
  // Set only after the last second, so a countdown cut short does not save the key here.
  countdownKey().set(1);
  showObject(skipButtonTimer, false);
  showObject(OrvalleDataManager::current().SkipButtonType != 0 ? skipButtonNew : skipButtonOld,
             true);
}

void IntroVideo::showGameplayStuff() {
  for (const eng::ObjectRef& o : gameplayStuff) showObject(o, true);
}

void IntroVideo::finish() {
  object().setActive(false);
}
