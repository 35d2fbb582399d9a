/*
 * Handles the pause menu's buttons by switching objects, making ad calls and setting the engine's
 * time scale. Pause sets that scale to 0, and Resume, Retry and Exit each set it back to 1.
 */
#include "core/pause_men.h"

#include "base/scene_names.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "services/ad_calls.h"

void PauseMen::describe(eng::TypeBuilder& t) {
  t.field("PauseMenu", &PauseMen::PauseMenu)
      .field("steeringWheel", &PauseMen::steeringWheel)
      .op("Pause", &PauseMen::Pause)
      .op("Resume", &PauseMen::Resume)
      .op("Retry", &PauseMen::Retry)
      .op("Exit", &PauseMen::Exit)
      .op("SetFalse", &PauseMen::SetFalse)
      .op("SetTrue", &PauseMen::SetTrue);
}

void PauseMen::Pause() {
  showObject(PauseMenu, true);
  showObject(steeringWheel, false);
  adCalls().ShowBestInterstitial({});
  adCalls().HideSmartBanner();
  engine().time().setTimeScale(0);
}

void PauseMen::Resume() {
  showObject(PauseMenu, false);
  showObject(steeringWheel, true);
  engine().time().setTimeScale(1);
  adCalls().ShowSmartBanner();
}

void PauseMen::Retry() {
  showObject(PauseMenu, false);
  // The time scale belongs to the engine, not to this menu, so it is restored before the scene is
  // loaded again.
  engine().time().setTimeScale(1);
  engine().loadScene(engine().activeScene().name);
}

void PauseMen::Exit() {
  engine().time().setTimeScale(1);
  engine().loadScene(std::string(SceneNames::MainMenu));
}

// Acts on the object passed in, not on this component's own fields.
void PauseMen::SetFalse(eng::ObjectRef obj) {
  showObject(obj, false);
}

void PauseMen::SetTrue(eng::ObjectRef obj) {
  showObject(obj, true);
}
