#pragma once
// Records the session an engine plays: every input told from outside (Input's tap), each frame's
// length and world hash, the network's answers (through a SessionTape it adds), and every
// `entriesEvery` frames the world's entries, as changes since the last time.
//
// Made once the engine is set up, before its first frame. The settings, the seed and the saved
// keys are taken when the session starts: at its first input or frame, so what a tool sets up
// before then (a saved key, a seed) is the recording's start. Call finish() after the last frame.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/system.h"
#include "platform/replay/recording.h"
#include "platform/replay/world_hash.h"

namespace eng {

class Engine;
class PrefsStore;

// Every setting that differs from its default, as "key=value", but for the folders of the
// machine it ran on (the data and scenes folders), which a replay chooses for itself.
std::vector<std::string> changedSettings();
// The saved keys of a store, in key order.
std::vector<SavedValue> savedValues(const PrefsStore& prefs);

class SessionRecorder : public System {
 public:
  static constexpr int kEntriesEvery = 250;

  SessionRecorder(Engine& e, PrefsStore& prefs, std::string version,
                  int entriesEvery = kEntriesEvery);
  ~SessionRecorder() override;

  // After the other systems' frame work and the scene loads: the frame's world as it stays.
  void endOfFrame() override;
  int order() const override { return 2000; }

  // True once the session has started (its first input or frame).
  bool started() const { return started_; }
  // The recording, with the final hash and the last frame's entries. Once, after the last frame.
  // Inputs told after the last frame were taken by no frame: a session ends with a frame, and
  // `why` says so when it did not (the recording is then empty).
  Recording finish(std::string& why);

 private:
  void start();
  void takeEntries(RecordedFrame& f);

  Engine& engine_;
  PrefsStore& prefs_;
  int entriesEvery_;
  bool started_ = false;
  // The input model may go before or after this in the engine's teardown: the tap asks this.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Recording rec_;
  std::vector<InputEvent> pending_;
  WorldHasher hasher_;
  std::unordered_map<uint32_t, uint32_t> lastEntries_;
};

}  // namespace eng
