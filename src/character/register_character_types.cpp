/*
 * Registers the four character components under their type names; the once("character") guard
 * makes a repeated call on the same registry return before adding them.
 */
#include "character/register_character_types.h"

#include "character/color_picker.h"
#include "character/name_manager.h"
#include "character/robot_selection.h"
#include "character/robot_stats.h"
#include "platform/core/type_registry.h"

void registerCharacterTypes(eng::TypeRegistry& r) {
  if (!r.once("character")) return;
  r.add<RobotStats>("RobotStats");
  r.add<RobotSelection>("RobotSelection");
  r.add<ColorPicker>("ColorPicker");
  r.add<NameManager>("NameManager");
}
