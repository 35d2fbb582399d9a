/*
 * Enters the gameplay core's component types in a type registry, pairing each class with a text
 * name. registerCoreLibrary calls it with the type registry of the whole set of registries.
 */
#include "core/register_core_types.h"

#include "core/cam_resolution.h"
#include "core/camera_controller.h"
#include "core/camera_manager.h"
#include "core/car_input.h"
#include "core/change_camera_height.h"
#include "core/cm_cam_handling.h"
#include "core/current_player.h"
#include "core/deactive_delay.h"
#include "core/game_manager.h"
#include "core/game_play_ui.h"
#include "core/game_ui.h"
#include "core/helper.h"
#include "core/level_failed_on_collision.h"
#include "core/map_drag.h"
#include "core/pause_men.h"
#include "core/player_collision.h"
#include "core/player_vehicles_controller.h"
#include "core/real_time.h"
#include "core/resetter.h"
#include "core/set_prefs.h"
#include "core/settings_loader.h"
#include "core/speed_over_detection.h"
#include "core/success.h"
#include "core/timer.h"
#include "core/top_bar_script.h"
#include "platform/core/type_registry.h"

void registerCoreTypes(eng::TypeRegistry& r) {
  // The "core" mark makes a repeated call on the same registry return before it adds anything. A
  // new component of this library needs its header included above and its own add below this
  // guard.
  if (!r.once("core")) return;
  // The game manager and the driving bridge.
  r.add<GameManager>("GameManager");
  r.add<CarInput>("CarInput");
  // Each name is written out by hand and here matches its class letter for letter, including this
  // lower-case start; renaming a class leaves the string as it was.
  r.add<levelFailedOnCollision>("levelFailedOnCollision");
  r.add<PlayerCollision>("PlayerCollision");
  r.add<SpeedOverDetection>("SpeedOverDetection");
  // The interfaces Resetter looks for, CivilianReset and TrafficCarReset, are not components and
  // so have no entry here.
  r.add<Resetter>("Resetter");
  r.add<CurrentPlayer>("CurrentPlayer");
  r.add<SetPrefs>("SetPrefs");
  r.add<SettingsLoader>("SettingsLoader");
  r.add<PlayerVehiclesController>("PlayerVehiclesController");
  // Cameras.
  r.add<CameraManager>("CameraManager");
  r.add<CM_CamHandling>("CM_CamHandling");
  r.add<ChangeCameraHeight>("ChangeCameraHeight");
  r.add<CameraController>("CameraController");
  r.add<CamResolution>("CamResolution");
  // The HUD and panels.
  r.add<GameUI>("GameUI");
  r.add<MapDrag>("MapDrag");
  r.add<GamePlayUI>("GamePlayUI");
  r.add<PauseMen>("PauseMen");
  r.add<Success>("Success");
  r.add<TopBarScript>("TopBarScript");
  r.add<Timer>("Timer");
  r.add<Helper>("Helper");
  r.add<RealTime>("RealTime");
  r.add<DeactiveDelay>("DeactiveDelay");
}
