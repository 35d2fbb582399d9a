#pragma once
// The browser build's main loop: the page calls `frame` once per display refresh until it says
// false. In the browser it never returns: the game goes on after main has ended, as a page's
// script does. Elsewhere it is not called.
#include <functional>

namespace fe {

void runBrowserLoop(std::function<bool()> frame);

}  // namespace fe
