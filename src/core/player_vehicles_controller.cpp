/*
 * Finds the vehicle closest to the active player by scanning the whole fleet list. Nothing is
 * cached, so each read of nearestVehicle repeats the scan.
 */
#include "core/player_vehicles_controller.h"

#include "core/game_manager.h"
#include "platform/core/scene_object.h"

void PlayerVehiclesController::describe(eng::TypeBuilder& t) {
  t.field("playerVehicles", &PlayerVehiclesController::playerVehicles)
      .state("nearestVehicle", &PlayerVehiclesController::nearestVehicle);
}

void PlayerVehiclesController::onCreate() {
  if (!Instance) Instance = this;
}

eng::SceneObject* PlayerVehiclesController::GetNearestVehicle() const {
  GameManager* manager = GameManager::Instance.get();
  eng::SceneObject* player = manager ? manager->ActivePlayer.get() : nullptr;
  if (!player) return nullptr;
  const eng::Vec3 from = player->transform().position();
  eng::SceneObject* best = nullptr;
  float bestDistance = 2147483648.0f;  // 2^31
  for (const eng::ObjectRef& ref : playerVehicles) {
    eng::SceneObject* vehicle = ref.get();
    // Entries without a live object are passed over, so a list holding only such entries also
    // gives null.
    if (!vehicle) continue;
    const float d = glm::distance(vehicle->transform().position(), from);
    // With distances 12, 7 and 7 the best goes to 12, then 7, and stays on the second entry
    // because 7 < 7 is false.
    if (d < bestDistance) {
      best = vehicle;
      bestDistance = d;
    }
  }
  return best;
}
