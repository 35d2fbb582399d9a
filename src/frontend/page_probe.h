#pragma once
// What a page's tests may ask the running game in the browser build (dt_where, dt_position):
// where a UI object is drawn, so a test can tap it as a player would (the tap itself comes
// through the browser's touch events), and where an object stands. Read only.
namespace eng {
class Engine;
}

namespace fe {

// The game the probe answers for; the browser build's main loop sets it.
void attachPageProbe(eng::Engine* engine);

}  // namespace fe
