/*
 * Tells the device to hold a still screen while this component is enabled, pairing each hold with
 * a release.
 */
#include "controls/still_screen.h"

#include "platform/core/engine.h"
#include "platform/input/device.h"

void StillScreen::onEnable() {
  engine().system<eng::Device>().holdStillScreen(true);
}

void StillScreen::onDisable() {
  engine().system<eng::Device>().holdStillScreen(false);
}
