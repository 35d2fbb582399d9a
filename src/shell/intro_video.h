#pragma once
// What the two intro-video handlers share (starting_video_handler.h in a gameplay scene,
// main_menu_video_handler.h in the main menu): a video with a skip button that, on the first
// viewing, shows only after a countdown of the remote skip_time seconds, and on later viewings at
// once; at its end or on a skip the objects of the normal screen come on and the handler's object
// switches off. Each handler says what differs: its events, its saved key, its ads and sound.
//
// Start (first update): the rectangle banner hides and the bottom banner shows; the video's end
// reaches EndReached; the start event is logged. With the remote SkipButton 1: the key set, the
// timer hides and the later-viewing button shows; else the countdown runs. Any other SkipButton:
// no skip button at all. The time scale becomes 1.
// Countdown (real time, so it runs while paused): the timer shows with ": " + x, x from skip_time
// down to 1, one a second; then the key is saved 1, the timer hides, and skipButtonNew shows when
// the remote SkipButtonType is non-zero, else skipButtonOld. A skip_time of 0 or less shows the
// button at once and saves the key all the same.
//
// Scene fields: videoPlayer, skipButtonOld, skipButtonNew, skipButtonTimer, countdownText,
// gameplayStuff. Operations: SkipVideo, EndReached (bound to a video's end: takes the player).
// State: countdownRunning.
#include <vector>

#include "base/saved_keys.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"
#include "platform/media/video_player.h"
#include "platform/ui/text.h"

class IntroVideo : public eng::Component {
 public:
  template <class T>
  static void describeShared(eng::TypeBuilder& t) {
    t.field("videoPlayer", &T::videoPlayer)
        .field("skipButtonOld", &T::skipButtonOld)
        .field("skipButtonNew", &T::skipButtonNew)
        .field("skipButtonTimer", &T::skipButtonTimer)
        .field("countdownText", &T::countdownText)
        .field("gameplayStuff", &T::gameplayStuff)
        .state("countdownRunning", &T::countdownRunning)
        .op("SkipVideo", &T::SkipVideo)
        .op("EndReached", &T::EndReached);
  }

  eng::Ref<eng::VideoPlayer> videoPlayer;
  eng::ObjectRef skipButtonOld, skipButtonNew, skipButtonTimer;
  eng::Ref<eng::Text> countdownText;
  std::vector<eng::ObjectRef> gameplayStuff;

  virtual void SkipVideo() = 0;
  virtual void EndReached(eng::VideoPlayer* vidPlayer) = 0;

  bool countdownRunning() const { return isRunning(countdown_); }

 protected:
  // What a handler does differently.
  virtual const IntKey& countdownKey() const = 0;
  virtual const char* startEvent() const = 0;
  // Logged when the countdown starts; none when null.
  virtual const char* countdownEvent() const = 0;
  // The skip button of a later viewing.
  virtual eng::ObjectRef laterSkipButton() const = 0;
  // After the shared start: what the handler does to the sound.
  virtual void afterStart() {}

  void onStart() override;
  void onDestroy() override;
  void showGameplayStuff();
  void finish();

 private:
  eng::TimedSequence<> SkipCountdown();

  eng::SequenceHandle countdown_;
  eng::ListenerId endListener_ = 0;
};
