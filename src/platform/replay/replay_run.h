#pragma once
// Replays a recording headless on a fresh engine, as drive's runs start: the process settings at
// their defaults with the recording's on top, its seed, an empty data folder of the run's own
// (removed afterwards) holding its saved keys. The process settings are put back afterwards.
#include <functional>
#include <string>
#include <vector>

#include "platform/replay/recording.h"
#include "platform/replay/session_replayer.h"

namespace eng {

class Engine;
class PrefsStore;

struct ReplayRunOptions {
  std::string scenesFolder;
  // Run with the fresh engine and store before the first frame, as a scenario run's are.
  std::vector<std::function<void(Engine&, PrefsStore&)>> prepares;
  bool toTheEnd = false;  // run every frame even after the divergence is named
  // False: the frames run with their inputs, unchecked (what the game costs without the hash).
  bool check = true;
};

ReplayResult replayRecording(const Recording& r, const ReplayRunOptions& o);

}  // namespace eng
