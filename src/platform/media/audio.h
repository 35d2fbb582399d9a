#pragma once
// Audio clips and sources, modelled headless: a source "plays" for its clip's length in game
// time (or forever when looping). A front end may attach real sound output to these.
//
// Time is game time throughout, so a paused game (time scale 0) holds every sound where it is:
// a clip started during the pause is still playing when the pause ends. Pitch does not change a
// clip's duration here.
#include "platform/core/component.h"
#include "platform/media/audio_clip.h"

namespace eng {

// Scene fields: clip, loop (written through setLoop), playOnAwake, volume (1, from 0 to 1), pitch
// (1, from -3 to 3), stereoPan (0, from -1 to 1), mute, spatialBlend (0, from 0 to 1),
// minDistance (1, above 0), maxDistance (500, above 0). State: isPlaying, isPaused, time,
// playCount.
class AudioSource : public Component {
 public:
  static void describe(TypeBuilder& t);

  AudioClipPtr clip;
  bool playOnAwake = false;  // plays each time the source becomes enabled and active
  float volume = 1;
  float pitch = 1;
  float stereoPan = 0;  // -1 left .. 1 right
  bool mute = false;
  // 0: heard alike wherever the listener is (music, clicks); 1: fades with the distance from the
  // listener and pans to its side. Values between mix the two.
  float spatialBlend = 0;
  float minDistance = 1;    // full volume up to here, then falling as minDistance / distance
  float maxDistance = 500;  // silent beyond

  bool loop() const { return loop_; }
  // Turning looping off lets the pass under way finish; turning it on does not bring back a
  // clip that has already ended.
  void setLoop(bool on);

  // Plays `clip` from its start (a source without a clip stays silent).
  void play();
  // Plays a clip once over whatever the source is playing; several may overlap.
  void playOneShot(const AudioClipPtr& c);
  // Stops the clip and every one-shot.
  void stop();
  // Holds everything where it is until unPause (play starts over instead).
  void pause();
  void unPause();
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  float time() const;  // seconds into the clip; 0 when not playing
  // Every play and one-shot counts, so two one-shots in one frame count as two.
  int playCount() const { return playCount_; }
  // The clip of the last play or one-shot (null before any).
  const AudioClipPtr& lastPlayed() const { return lastPlayed_; }
  // The clip started by play() still sounds: not stopped, and looping or not yet at its end.
  // One-shots aside; a paused clip counts.
  bool clipPlaying() const;

  // For a front end that mixes real sound: each play and one-shot, numbered by playCount right
  // after it. The latest kRecentPlays are kept, so a mixer that looks once a frame hears them all.
  struct PlayEvent {
    int serial = 0;
    AudioClipPtr clip;
    bool oneShot = false;
    double time = 0;  // game time of the start
  };
  static constexpr size_t kRecentPlays = 16;
  const std::vector<PlayEvent>& recentPlays() const { return recentPlays_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  double now() const;
  bool loop_ = false;
  double startedAt_ = -1;      // game time at which the clip's start played
  double oneShotsUntil_ = -1;  // game time at which the last one-shot ends
  double pausedAt_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  void recordPlay(const AudioClipPtr& c, bool oneShot);
  int playCount_ = 0;
  AudioClipPtr lastPlayed_;
  std::vector<PlayEvent> recentPlays_;
};

}  // namespace eng
