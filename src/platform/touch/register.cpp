/*
 * Registers three touch controls under their type names; the once("touch") guard makes a repeated
 * call on the same registry return early.
 */
#include "platform/core/type_registry.h"
#include "platform/platform_types.h"
#include "platform/touch/steering_wheel.h"
#include "platform/touch/touch_button.h"
#include "platform/touch/touch_joystick.h"

namespace eng {

void registerTouchTypes(TypeRegistry& r) {
  if (!r.once("touch")) return;
  r.add<SteeringWheel>("SteeringWheel");
  r.add<TouchButton>("TouchButton");
  r.add<TouchJoystick>("TouchJoystick");
}

}  // namespace eng
