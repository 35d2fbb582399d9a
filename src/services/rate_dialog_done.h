#pragma once
// Hands the flow back from a rate prompt to the scene's game manager: RateDialogDone on the hub
// (base/game_events.h). With nobody listening (no game manager in the running scenes) nothing
// follows, and a warning in the log says why.
namespace eng {
class Engine;
}

void rateDialogDone(eng::Engine& e, bool rated);
