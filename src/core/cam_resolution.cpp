#include "core/cam_resolution.h"

#include "platform/settings/settings.h"

void CamResolution::describe(eng::TypeBuilder&) {}

void CamResolution::onStart() {
  // The size asked for is the one the screen has (window.width, window.height): only full
  // screen changes.
  eng::Settings::instance().set("window.fullscreen", true);
}
