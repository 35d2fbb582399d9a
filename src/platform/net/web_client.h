#pragma once
// Web GET requests, off the main thread.
//
// Contract:
// - get(url) takes http and https addresses only. The request runs on a thread of its own; its
//   task completes on the main thread (at a MainThreadDispatcher drain): succeeded with the
//   response for a 2xx answer, failed otherwise with a WebError code and a message ("HTTP 500",
//   "connection refused", ...). A request never waits longer than its time-out.
// - "net.offline" makes every request fail at once with WebError::Offline, as with no network.
// - setTransport() answers requests without the network (tests, scenarios): the transport runs
//   on the main thread inside get() and its answer completes the task at the next drain.
// - Destroying the client (with its engine) stops the requests still running within a moment and
//   waits for their threads; their tasks never complete.
// - A session being recorded or replayed (replay/session_tape.h): each answer is told to the
//   tape as it completes a task; in a replay the answers come from the tape instead, each on the
//   frame it came on in the recording, and nothing goes out to the network or the transport.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/async/main_thread_dispatcher.h"
#include "platform/async/task.h"
#include "platform/core/system.h"

namespace eng {

class Engine;

enum class WebError {
  None = 0,
  Offline = 1,
  BadAddress = 2,
  ConnectionFailed = 3,  // refused, no route, name not found
  TimedOut = 4,
  HttpStatus = 5,  // an answer that is not 2xx
  TooLarge = 6,
  Canceled = 7,
  Other = 8,
};
std::string_view webErrorName(WebError e);

struct WebResponse {
  int status = 0;  // HTTP status; 0 when no answer came
  std::string body;
};

struct WebResult {
  WebError error = WebError::None;
  std::string message;
  WebResponse response;
};

struct WebGetOptions {
  int timeoutMs = 0;                  // 0: the "net.timeoutMs" setting
  size_t maxBytes = 4 * 1024 * 1024;  // a longer body fails with TooLarge
};

class WebClient : public System {
 public:
  using Transport = std::function<WebResult(const std::string& url, const WebGetOptions& o)>;

  explicit WebClient(Engine& e);
  ~WebClient() override;

  Task<WebResponse> get(const std::string& url, WebGetOptions options = {});
  // An empty transport goes back to the network.
  void setTransport(Transport t) { transport_ = std::move(t); }
  // Requests whose threads are still running.
  int inFlight() const;
  // A request still running: its answer is not in the main thread's queue yet.
  bool busyOffThread() const override { return inFlight() > 0; }

  // Hands a replay's answers due this frame to the main thread's queue, before it drains.
  void beforeUpdate() override;
  int order() const override { return MainThreadDispatcher::kOrder - 50; }

  // Why an address is not one to fetch; empty when it is.
  static std::string checkAddress(std::string_view url);

 private:
  struct Running {
    std::thread thread;
    std::atomic<bool> done{false};
  };
  void reap();
  Task<WebResponse> replayed(uint64_t request, const std::string& url);

  struct Due {
    long frame;
    Promise<WebResponse> promise;
    WebResult result;
  };
  Engine& engine_;
  uint64_t requests_ = 0;
  std::vector<Due> due_;
  MainThreadPoster poster_;
  Transport transport_;
  std::shared_ptr<std::atomic<bool>> stop_;
  std::vector<std::unique_ptr<Running>> running_;
};

}  // namespace eng
