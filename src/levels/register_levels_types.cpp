/*
 * Adds the levels' component types to the type registry, each under the name given as its string.
 */
#include "levels/register_levels_types.h"

#include "levels/game_play_cut_scene.h"
#include "levels/level.h"
#include "levels/level_loader.h"
#include "levels/level_manager.h"
#include "levels/level_part.h"
#include "levels/level_stuff.h"
#include "levels/level_time.h"
#include "levels/levels_destination_point1.h"
#include "levels/mission.h"
#include "levels/mission_checkpoint.h"
#include "levels/mission_manager.h"
#include "platform/core/type_registry.h"

void registerLevelsTypes(eng::TypeRegistry& r) {
  // The "levels" key lets the additions run once per registry; a repeated call returns before
  // adding a type twice.
  if (!r.once("levels")) return;
  // A new component type needs its line here, along with its header above, to be known to the
  // registry by name.
  r.add<LevelManager>("LevelManager");
  r.add<Level>("Level");
  r.add<LevelPart>("LevelPart");
  r.add<LevelsDestinationPoint1>("LevelsDestinationPoint1");
  r.add<LevelStuff>("LevelStuff");
  r.add<Game_play_cutScene>("Game_play_cutScene");
  r.add<Mission>("Mission");
  r.add<MissionCheckpoint>("MissionCheckpoint");
  r.add<MissionManager>("MissionManager");
  r.add<LevelLoader>("LevelLoader");
  r.add<LevelTime>("LevelTime");
}
