/*
 * Adds the component types of the controls to a type registry under their names, behind a guard so
 * that a repeated call does not add them again.
 */
#include "controls/register_controls_types.h"

#include "controls/battery_choice.h"
#include "controls/camera_choice.h"
#include "controls/controls_panel.h"
#include "controls/left_handed_mirror.h"
#include "controls/still_screen.h"
#include "controls/touch_choice.h"
#include "controls/touch_controls_switch.h"
#include "platform/core/type_registry.h"

void registerControlsTypes(eng::TypeRegistry& r) {
  // The key "controls" stands for the whole group, so a type added below is covered by the same
  // guard.
  if (!r.once("controls")) return;
  r.add<ControlsPanel>("ControlsPanel");
  r.add<BatteryChoice>("BatteryChoice");
  r.add<CameraChoice>("CameraChoice");
  r.add<StillScreen>("StillScreen");
  r.add<TouchControlsSwitch>("TouchControlsSwitch");
  r.add<LeftHandedMirror>("LeftHandedMirror");
  r.add<TouchChoice>("TouchChoice");
}
