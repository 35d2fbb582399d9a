#pragma once
// A scene change behind a loading panel: the panel shows, the scene loads asynchronously, and a
// load that is refused (a scene not in the build, broken data) takes the panel down again with a
// warning, so the scene that keeps running is not left under it. A load that goes through ends
// the sequence with the old scene.
//
//   host.startSequence(loadBehindPanel(engine(), std::string(SceneNames::MainMenu), loadingPanel,
//                                      "GameManager"));
#include <string>

#include "platform/core/handle.h"
#include "platform/core/sequence.h"

namespace eng {
class Engine;
}

// `who` begins the warning ("GameManager: MainMenu could not be loaded ...").
eng::Sequence<> loadBehindPanel(eng::Engine& e, std::string scene, eng::ObjectRef panel,
                                std::string who);
