#include "platform/net/web_client.h"

#include <algorithm>

#include "platform/core/engine.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_fetch.h"
#else
#include "platform/net/curl_get.h"
#endif
#include "platform/net/web_address.h"
#include "platform/replay/session_tape.h"
#include "platform/settings/settings.h"

namespace eng {

namespace {

void complete(Promise<WebResponse>& p, WebResult r) {
  if (r.error == WebError::None) {
    p.succeed(std::move(r.response));
  } else {
    p.fail(static_cast<int>(r.error), std::move(r.message));
  }
}

}  // namespace

std::string_view webErrorName(WebError e) {
  switch (e) {
    case WebError::None:
      return "None";
    case WebError::Offline:
      return "Offline";
    case WebError::BadAddress:
      return "BadAddress";
    case WebError::ConnectionFailed:
      return "ConnectionFailed";
    case WebError::TimedOut:
      return "TimedOut";
    case WebError::HttpStatus:
      return "HttpStatus";
    case WebError::TooLarge:
      return "TooLarge";
    case WebError::Canceled:
      return "Canceled";
    case WebError::Other:
      return "Other";
  }
  return "?";
}

// An empty result means the address is accepted; otherwise it is the reason, which get() puts in
// front of the address in its message.
std::string WebClient::checkAddress(std::string_view url) {
  if (url.empty()) return "no address";
  if (webSchemeLength(url) == 0) return "only http and https addresses are fetched";
  return {};
}

WebClient::WebClient(Engine& e)
    : engine_(e),
      poster_(e.system<MainThreadDispatcher>().poster()),
      stop_(std::make_shared<std::atomic<bool>>(false)) {}

// The flag is raised before any join, so all requests can give up at the same time instead of one
// after another.
WebClient::~WebClient() {
  stop_->store(true);
  for (auto& r : running_)
    if (r->thread.joinable()) r->thread.join();
}

int WebClient::inFlight() const {
#ifdef __EMSCRIPTEN__
  return detail::browserGetsInFlight();
#else
  return static_cast<int>(std::count_if(running_.begin(), running_.end(),
                                        [](const auto& r) { return !r->done.load(); }));
#endif
}

// The join is short, because setting done is the last thing a request's thread does.
void WebClient::reap() {
  std::erase_if(running_, [](const std::unique_ptr<Running>& r) {
    if (!r->done.load()) return false;
    r->thread.join();
    return true;
  });
}

// Posts each answer whose frame has been reached and drops it from the list. It runs ahead of the
// dispatcher's drain, so the tasks complete in that same frame.
void WebClient::beforeUpdate() {
  const long now = engine_.time().frameCount();
  std::erase_if(due_, [&](Due& d) {
    if (d.frame > now) return false;
    poster_.post([p = std::move(d.promise), r = std::move(d.result)]() mutable {
      complete(p, std::move(r));
    });
    return true;
  });
}

// Needs a SessionTape in the engine, which get() has checked. A request the tape does not know
// gets frame 0, so it is due at once and fails as Offline.
Task<WebResponse> WebClient::replayed(uint64_t request, const std::string& url) {
  Promise<WebResponse> promise(poster_);
  SessionTape& tape = *engine_.findSystem<SessionTape>();
  std::optional<WebAnswer> a = tape.answerFor(request, url);
  if (!a) a = WebAnswer{request, 0, url, {WebError::Offline, "not in the recording", {}}};
  due_.push_back(Due{a->frame, promise, std::move(a->result)});
  // Asked before this frame's drain (a fixed step's request), it may be due in this frame.
  beforeUpdate();
  return promise.task();
}

Task<WebResponse> WebClient::get(const std::string& url, WebGetOptions options) {
  reap();
  // Counted before any early return, so a request has the same number in a recording and in its
  // replay, whatever answers it.
  const uint64_t request = requests_++;
  SessionTape* tape = engine_.findSystem<SessionTape>();
  if (tape && tape->mode() == SessionTape::Mode::Replaying) return replayed(request, url);
  Promise<WebResponse> promise(poster_);
  const Settings& s = Settings::instance();
  // The engine outlives every job its queue runs: the queue drops them once it is gone.
  Engine* engine = &engine_;
  // Runs on the main thread, from the queue: the tape is told of the answer just before the task
  // completes.
  const auto finish = [engine, request, url](Promise<WebResponse>& p, WebResult r) {
    if (auto* t = engine->findSystem<SessionTape>()) t->webAnswered(request, url, r);
    complete(p, std::move(r));
  };
  // Even an answer known at once goes through the queue, so the task is never completed inside
  // get().
  const auto answerNow = [&](WebResult r) {
    poster_.post([promise, r = std::move(r), finish]() mutable { finish(promise, std::move(r)); });
    return promise.task();
  };
  if (std::string why = checkAddress(url); !why.empty())
    return answerNow({WebError::BadAddress, why + ": " + url, {}});
  if (options.timeoutMs <= 0) options.timeoutMs = s.getInt("net.timeoutMs");
  // A stand-in answers in place of the network, so being offline does not reach it.
  if (transport_) return answerNow(transport_(url, options));
  if (s.getBool("net.offline")) return answerNow({WebError::Offline, "offline (net.offline)", {}});

#ifdef __EMSCRIPTEN__
  detail::browserGet(
      url, options.timeoutMs, options.maxBytes, stop_,
      [promise, poster = poster_](WebResult r) mutable {
        poster.post([promise, r = std::move(r)]() mutable { complete(promise, std::move(r)); });
      });
#else
  auto running = std::make_unique<Running>();
  // The pointer stays good while running_ grows, because each Running has its own heap allocation,
  // and it is freed only after its thread is joined.
  std::atomic<bool>* done = &running->done;
  running->thread = std::thread([url, options, promise, done, stop = stop_, poster = poster_,
                                 finish] {
    WebResult r = detail::curlGet(url, options.timeoutMs, options.maxBytes, *stop);
    poster.post([promise, r = std::move(r), finish]() mutable { finish(promise, std::move(r)); });
    // Set after the post: once inFlight() no longer counts this request, its answer is already in
    // the queue.
    done->store(true);
  });
  running_.push_back(std::move(running));
#endif
  return promise.task();
}

}  // namespace eng
