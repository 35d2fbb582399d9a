#pragma once
// The browser's fetch in libcurl's place, for the build without threads: the request runs in
// the browser and `done` is called on the main loop when it ends. Where the runtime cannot make
// requests (node) it fails at once, inside the call.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/web_client.h"

namespace eng::detail {

// GET `url` within `timeoutMs`. Once `stop` is set, `done` is no longer called.
void browserGet(const std::string& url, int timeoutMs, size_t maxBytes,
                std::shared_ptr<std::atomic<bool>> stop, std::function<void(WebResult)> done);
// Requests started and not yet ended.
int browserGetsInFlight();

}  // namespace eng::detail
