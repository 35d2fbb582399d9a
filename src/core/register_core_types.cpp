#include "core/register_core_types.h"

#include "core/car_input.h"
#include "core/current_player.h"
#include "core/game_manager.h"
#include "core/game_ui.h"
#include "core/level_failed_on_collision.h"
#include "core/map_drag.h"
#include "core/player_collision.h"
#include "core/player_vehicles_controller.h"
#include "core/resetter.h"
#include "core/set_prefs.h"
#include "core/settings_loader.h"
#include "core/speed_over_detection.h"
#include "platform/core/type_registry.h"

void registerCoreTypes(eng::TypeRegistry& r) {
  if (!r.once("core")) return;
  // The game manager and the driving bridge.
  r.add<GameManager>("GameManager");
  r.add<CarInput>("CarInput");
  r.add<levelFailedOnCollision>("levelFailedOnCollision");
  r.add<PlayerCollision>("PlayerCollision");
  r.add<SpeedOverDetection>("SpeedOverDetection");
  r.add<Resetter>("Resetter");
  r.add<CurrentPlayer>("CurrentPlayer");
  r.add<SetPrefs>("SetPrefs");
  r.add<SettingsLoader>("SettingsLoader");
  r.add<PlayerVehiclesController>("PlayerVehiclesController");
  // The HUD.
  r.add<GameUI>("GameUI");
  r.add<MapDrag>("MapDrag");
}
