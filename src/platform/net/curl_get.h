#pragma once
// The one place that speaks libcurl. Blocking: call it off the main thread.
#include <atomic>
#include <string>

#include "platform/net/web_client.h"

namespace eng::detail {

// GET `url` within `timeoutMs`; gives up early once `stop` is set.
WebResult curlGet(const std::string& url, int timeoutMs, size_t maxBytes,
                  const std::atomic<bool>& stop);

}  // namespace eng::detail
