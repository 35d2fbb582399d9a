#include "controls/register_controls_types.h"

#include "controls/controls_panel.h"
#include "platform/core/type_registry.h"

void registerControlsTypes(eng::TypeRegistry& r) {
  if (!r.once("controls")) return;
  r.add<ControlsPanel>("ControlsPanel");
}
