/*
 * Forwards back key and acceleration reads to the engine's Input system, and stamps each vibration
 * request with the frame count and unscaled time.
 */
#include "platform/input/device.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace eng {

void Device::vibrate() {
  vibrations_.push_back(Vibration{engine_.time().frameCount(), engine_.time().unscaledTime()});
}

bool Device::backKeyDown() const {
  return engine_.system<Input>().keyDown(Input::kBackKey);
}

Vec3 Device::acceleration() const {
  return engine_.system<Input>().acceleration();
}

}  // namespace eng
