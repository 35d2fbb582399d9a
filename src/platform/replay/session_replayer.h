#pragma once
// Plays a recording again on an engine set up as the recording says (replay_setup in drive and
// play: its settings applied, its seed, its saved keys in an empty data folder) and checks each
// frame's world hash against the recorded one.
//
// The first frame whose hash differs is where the replay left the recording. To say what
// differs, the replay runs on to the next frame whose entries the recording holds and compares
// the world's entries there with the recording's: the first one in the world's order whose
// value differs (or that the recording lacks) is named by its object and field. A difference
// that is gone again by then is reported by its frame only.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/replay/recording.h"
#include "platform/replay/world_hash.h"

namespace eng {

class Engine;
class PrefsStore;

struct ReplayResult {
  long frames = 0;         // frames run
  uint64_t finalHash = 0;  // the world hash after the last frame run
  bool diverged = false;
  long firstFrame = 0;  // the first frame whose hash differed (1 for the first frame)
  std::string report;   // where and what, for a person; empty when it followed throughout
};

class SessionReplayer {
 public:
  SessionReplayer(Engine& e, PrefsStore& prefs, const Recording& r);
  ~SessionReplayer();

  // Runs the next frame (its inputs, then the frame) and checks it; false once every frame ran.
  bool step();
  // Runs every frame left; stops early once the divergence is named, unless `toTheEnd`.
  ReplayResult run(bool toTheEnd = false);
  const ReplayResult& result() const { return result_; }
  // Off: frames run without their hashes checked (nor divergences found).
  void setChecking(bool on) { checking_ = on; }
  long frame() const { return next_; }
  size_t frameCount() const { return rec_.frames.size(); }
  // The inputs that come before the next frame.
  const RecordedFrame* nextFrame() const {
    return next_ < static_cast<long>(rec_.frames.size()) ? &rec_.frames[next_] : nullptr;
  }

 private:
  void check(const RecordedFrame& f);
  void nameDifference();

  Engine& engine_;
  PrefsStore& prefs_;
  const Recording& rec_;
  WorldHasher hasher_;
  long next_ = 0;
  bool named_ = false;
  bool checking_ = true;
  ReplayResult result_;
  std::unordered_map<uint32_t, uint32_t> recorded_;  // the recording's entries, as of now
};

// Applies a recording's settings to the process's settings (those it does not name keep their
// values); the settings this build refuses, each with why, empty when there were none. And,
// once the store is open, its saved keys.
std::vector<std::string> applyRecordedSettings(const Recording& r);
void writeRecordedSaves(const Recording& r, PrefsStore& prefs);

}  // namespace eng
