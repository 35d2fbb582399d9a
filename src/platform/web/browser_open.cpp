#include "platform/web/browser_open.h"

#include <emscripten/emscripten.h>

#include "platform/core/log.h"

// The address goes over as a string argument, never spliced into script text.
EM_JS(int, dtOpenBrowserTab, (const char* url), {
  if (typeof window == 'undefined' || !window.open) return -1;
  return window.open(UTF8ToString(url), '_blank', 'noopener') ? 1 : 0;
});

namespace eng::detail {

bool openBrowserTab(const std::string& url) {
  const int opened = dtOpenBrowserTab(url.c_str());
  if (opened < 0) {
    Log::error("browser: no page to open " + url + " from");
    return false;
  }
  if (opened == 0) Log::warning("browser: the page did not open a tab for " + url);
  // With noopener the browser hands back no window even when it opened one.
  return true;
}

}  // namespace eng::detail
