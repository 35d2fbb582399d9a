#pragma once
// What the network answered a session, kept so a replay gets the same answers on the same
// frames: each web request's answer with the frame it reached the game on (a thread of its own
// fetches it, so the frame depends on the network and the machine). The ad stand-in needs no
// tape: it decides from its settings and the seeded random source, both in the recording.
//
// An engine that records or replays holds one (engine.addSystem<SessionTape>(mode)); the web
// client asks engine.findSystem<SessionTape>() and does as before when there is none.
// - Recording: the client tells it each answer (webAnswered); the recorder takes what came in
//   each frame (takeWeb) and writes it down.
// - Replaying: the replayer gives it the recording's answers, all of them at the start
//   (replayWeb: a request asked on one frame may be answered many frames later); the client
//   takes the answer to each request by its number (answerFor) and completes it on the recorded
//   frame. A request the recording does not have (another address, one more than it has) gets a
//   failed answer, and the first such is kept as the tape's fault: the replay has left the
//   recording.
// Main thread only.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/system.h"
#include "platform/net/web_client.h"

namespace eng {

class Engine;

struct WebAnswer {
  uint64_t request = 0;  // 0 for the session's first request
  long frame = 0;        // the frame whose main-thread drain completed it
  std::string url;
  WebResult result;
};
bool operator==(const WebAnswer& a, const WebAnswer& b);

class SessionTape : public System {
 public:
  enum class Mode { Recording, Replaying };
  SessionTape(Engine& e, Mode mode) : engine_(e), mode_(mode) {}
  Mode mode() const { return mode_; }

  // ---- recording ----
  void webAnswered(uint64_t request, const std::string& url, const WebResult& result);
  std::vector<WebAnswer> takeWeb();

  // ---- replaying ----
  void replayWeb(std::vector<WebAnswer> answers);
  // The recording's answer to request number `request` for `url`; none, with the fault set,
  // when the recording has no such request.
  std::optional<WebAnswer> answerFor(uint64_t request, const std::string& url);
  // Where the replay first left the recording's answers; empty while it follows them.
  const std::string& fault() const { return fault_; }

 private:
  void failOnce(std::string why);
  Engine& engine_;
  Mode mode_;
  std::vector<WebAnswer> web_;
  std::deque<WebAnswer> replayWeb_;
  std::string fault_;
};

}  // namespace eng
