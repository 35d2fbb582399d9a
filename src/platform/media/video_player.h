#pragma once
// A video player, modelled headless: a named clip of a known length whose playback time
// advances each frame by game time (stops during a pause) or by real time, as configured.
// Reaching the end raises the end event once: the code listeners in the order they were added,
// then the operations bound in scene data. A looping video raises it at the end of every pass
// and plays on; any other stops there, holding its last frame.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/listener_list.h"
#include "platform/core/op_binding.h"

namespace eng {

enum class VideoTimeSource { GameTime = 0, RealTime = 1 };
inline EnumInfo describeEnum(VideoTimeSource) {
  static constexpr EnumValue values[] = {{"GameTime", 0}, {"RealTime", 1}};
  return {"VideoTimeSource", values};
}

// Scene fields: clip, clipLength, playOnAwake (true), isLooping, playbackSpeed (1, at least 0),
// timeSource (0 GameTime, 1 RealTime), onEnd (bindings). State: isPlaying, isPaused, time,
// endCount.
class VideoPlayer : public Component {
 public:
  static void describe(TypeBuilder& t);

  std::string clip;         // the clip's name; a player without one plays nothing
  float clipLength = 0;     // seconds; zero or less ends at the first frame
  bool playOnAwake = true;  // plays each time the player becomes enabled and active
  bool isLooping = false;
  float playbackSpeed = 1;
  VideoTimeSource timeSource = VideoTimeSource::GameTime;
  std::vector<OpBinding> onEnd;  // operations bound in scene data

  // Plays from the current time, or from the start when the end was reached.
  void play();
  void pause();
  // Stops and rewinds to the start.
  void stop();
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  // Seconds into the clip, within [0, clipLength]. Moving the time away from the end lets the
  // end be reached (and raised) again.
  double time() const { return time_; }
  void setTime(double t);
  int endCount() const { return endCount_; }  // times the end event was raised

  // Listeners of the end event receive this player.
  ListenerId addEndListener(std::function<void(VideoPlayer&)> fn) {
    return endListeners_.add(std::move(fn));
  }
  bool removeEndListener(ListenerId id) { return endListeners_.remove(id); }
  void removeAllEndListeners() { endListeners_.clear(); }
  std::size_t endListenerCount() const { return endListeners_.size(); }

 protected:
  void onEnable() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  void raiseEnd();

  double time_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool ended_ = false;
  int endCount_ = 0;
  ListenerList<VideoPlayer&> endListeners_;
};

}  // namespace eng
