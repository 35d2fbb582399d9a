#include "frontend/browser_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page hears of each frame drawn and the milliseconds it took (the first one takes its
// loading card away; the figures read the times).
EM_JS(void, dtFrameDrawn, (double ms), {
  if (Module['drivetownFrame']) Module['drivetownFrame'](ms);
});
#endif

namespace fe {

#ifdef __EMSCRIPTEN__
void runBrowserLoop(std::function<bool()> frame) {
  // Lives as long as the page: the loop may call it at any later time.
  auto* held = new std::function<bool()>(std::move(frame));
  emscripten_set_main_loop_arg(
      [](void* f) {
        const double start = emscripten_get_now();
        const bool more = (*static_cast<std::function<bool()>*>(f))();
        dtFrameDrawn(emscripten_get_now() - start);
        if (!more) emscripten_cancel_main_loop();
      },
      held, 0, true);
}
#else
void runBrowserLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}
#endif

}  // namespace fe
