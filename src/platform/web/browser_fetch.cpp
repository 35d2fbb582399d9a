/*
 * Runs a GET through Emscripten's fetch and turns its outcome into a WebResult. browserGet puts
 * what the answer will need into a heap-allocated BrowserRequest and hands it over as userData;
 * both callbacks lead to finish, which builds the result, closes the fetch, calls done unless
 * stopped, and frees the request.
 */
#include "platform/web/browser_fetch.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <chrono>
#include <cstring>

// The runtime's fetch goes through XMLHttpRequest, which a page has and node does not.
EM_JS(int, dtCanRequest, (), { return typeof XMLHttpRequest != 'undefined' ? 1 : 0; });

namespace eng::detail {
namespace {

int inFlight = 0;

struct BrowserRequest {
  std::shared_ptr<std::atomic<bool>> stop;
  std::function<void(WebResult)> done;
  size_t maxBytes = 0;
  int timeoutMs = 0;
  std::chrono::steady_clock::time_point started;
};

WebResult resultOf(const emscripten_fetch_t* f, const BrowserRequest& r, bool ok) {
  WebResult out;
  out.response.status = f->status;
  // Checked before the body is copied. The limit itself is allowed: with maxBytes 1000, an answer
  // of 1000 bytes passes and one of 1001 is TooLarge.
  if (ok && f->numBytes > r.maxBytes) {
    out.error = WebError::TooLarge;
    out.message = "the answer is longer than " + std::to_string(r.maxBytes) + " bytes";
    return out;
  }
  if (f->status == 0) {
    // The browser tells no reason for a request that got no answer; the clock tells a time-out.
    const auto waited = std::chrono::steady_clock::now() - r.started;
    // With a limit of 5000 ms, no answer after 5003 ms counts as TimedOut, and after 200 ms as
    // ConnectionFailed.
    const bool late = waited >= std::chrono::milliseconds(r.timeoutMs);
    out.error = late ? WebError::TimedOut : WebError::ConnectionFailed;
    out.message = late ? "timed out after " + std::to_string(r.timeoutMs) + " ms"
                       : "no answer (refused, blocked or no network)";
    return out;
  }
  // Copied before the status is judged, so a 404 carries its body along with the HttpStatus error.
  if (f->data && f->numBytes > 0)
    out.response.body.assign(f->data, static_cast<size_t>(f->numBytes));
  if (f->status < 200 || f->status > 299) {
    out.error = WebError::HttpStatus;
    out.message = "HTTP " + std::to_string(f->status);
  }
  return out;
}

void finish(emscripten_fetch_t* f, bool ok) {
  auto* r = static_cast<BrowserRequest*>(f->userData);
  // Lowered before done runs, so done no longer counts this request and may start another.
  --inFlight;
  // The body has to be copied out before the close, which releases the fetch and its data.
  WebResult result = resultOf(f, *r, ok);
  emscripten_fetch_close(f);
  // A stopped request skips only the call; its fetch and its BrowserRequest are still released.
  if (!r->stop->load()) r->done(std::move(result));
  delete r;
}

}  // namespace

void browserGet(const std::string& url, int timeoutMs, size_t maxBytes,
                std::shared_ptr<std::atomic<bool>> stop, std::function<void(WebResult)> done) {
  if (!dtCanRequest()) {
    done({WebError::ConnectionFailed, "no web requests here (no XMLHttpRequest)", {}});
    return;
  }
  auto* r = new BrowserRequest{std::move(stop), std::move(done), maxBytes, timeoutMs,
                               std::chrono::steady_clock::now()};
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(timeoutMs);
  attr.userData = r;
  attr.onsuccess = [](emscripten_fetch_t* f) { finish(f, true); };
  attr.onerror = [](emscripten_fetch_t* f) { finish(f, false); };
  // Counted before the start, so a callback can never lower the count ahead of this.
  ++inFlight;
  emscripten_fetch(&attr, url.c_str());
}

int browserGetsInFlight() {
  return inFlight;
}

}  // namespace eng::detail
