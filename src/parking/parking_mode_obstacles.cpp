/*
 * Counts the vehicle's hits on tagged obstacles in the level manager, so the count belongs to the
 * level and not to this component. A hit passes the tag and same-step checks, lights a star
 * through StarsFill, and then may stop play.
 */
#include "parking/parking_mode_obstacles.h"

#include "base/show_object.h"
#include "levels/level_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_types.h"

void ParkingModeObstacles::describe(eng::TypeBuilder& t) {
  t.field("Counter", &ParkingModeObstacles::Counter)
      .op("StarsFill", &ParkingModeObstacles::StarsFill);
}

void ParkingModeObstacles::onStart() {
  if (LevelManager* lm = LevelManager::instance.get())
    for (const eng::ObjectRef& star : lm->FillStars) showObject(star, false);
}

void ParkingModeObstacles::StarsFill(int Var) {
  LevelManager* lm = LevelManager::instance.get();
  // Both bounds are needed: a count of 3 or more lights nothing even if the list is longer, and a
  // shorter list is not overrun.
  if (!lm || Var < 0 || Var > 2 || Var >= static_cast<int>(lm->FillStars.size())) return;
  showObject(lm->FillStars[Var], true);
}

void ParkingModeObstacles::onCollisionEnter(const eng::Collision& c) {
  if (!c.object || !c.object->compareTag("ParkingModeObstacles")) return;
  const double now = engine().time().fixedTime();
  if (lastHit_.get() == c.object && lastHitAt_ == now) return;  // another shape, the same hit
  lastHit_ = c.object;
  lastHitAt_ = now;
  LevelManager* lm = LevelManager::instance.get();
  if (!lm) return;
  // The star is lit before the count goes up, as the count is its index: the third hit lights star
  // 2, then makes the count 3 and stops play.
  StarsFill(lm->ObstaclesCollisionCOunter);
  ++lm->ObstaclesCollisionCOunter;
  if (lm->ObstaclesCollisionCOunter >= 3) {
    engine().time().setTimeScale(0);
    showObject(lm->ObstaclesCollisionPanel, true);
  }
}
