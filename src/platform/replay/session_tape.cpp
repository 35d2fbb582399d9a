/*
 * Keeps web answers while recording and gives recorded ones back by request number while
 * replaying. The two directions use separate lists, and only webAnswered looks at the mode. Both
 * ways answerFor can fail go through failOnce, which stamps the engine's current frame on the
 * message.
 */
#include "platform/replay/session_tape.h"

#include "platform/core/engine.h"

namespace eng {

bool operator==(const WebAnswer& a, const WebAnswer& b) {
  return a.request == b.request && a.frame == b.frame && a.url == b.url &&
         a.result.error == b.result.error && a.result.message == b.result.message &&
         a.result.response.status == b.result.response.status &&
         a.result.response.body == b.result.response.body;
}

void SessionTape::webAnswered(uint64_t request, const std::string& url, const WebResult& result) {
  if (mode_ == Mode::Recording)
    web_.push_back(WebAnswer{request, engine_.time().frameCount(), url, result});
}

std::vector<WebAnswer> SessionTape::takeWeb() {
  return std::exchange(web_, {});
}

void SessionTape::replayWeb(std::vector<WebAnswer> answers) {
  for (WebAnswer& a : answers) replayWeb_.push_back(std::move(a));
}

void SessionTape::failOnce(std::string why) {
  // A later fault never replaces the first, so the text keeps the earliest frame.
  if (fault_.empty())
    fault_ = "frame " + std::to_string(engine_.time().frameCount()) + ": " + std::move(why);
}

std::optional<WebAnswer> SessionTape::answerFor(uint64_t request, const std::string& url) {
  // In the order they came, which need not be the order they were asked in.
  for (auto it = replayWeb_.begin(); it != replayWeb_.end(); ++it) {
    if (it->request != request) continue;
    WebAnswer a = std::move(*it);
    // Erased before the address is compared, so a mismatched answer is used up too and cannot be
    // handed out later.
    replayWeb_.erase(it);
    if (a.url != url) {
      failOnce("web request " + std::to_string(request) + " asks for " + url +
               ", the recording's for " + a.url);
      return std::nullopt;
    }
    return a;
  }
  failOnce("web request " + std::to_string(request) + " (" + url +
           ") has no answer in the recording");
  return std::nullopt;
}

}  // namespace eng
