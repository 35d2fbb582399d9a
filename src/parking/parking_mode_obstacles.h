#pragma once
// The obstacle counter of the parking mode's levels, on the player's vehicle: each hit of a
// collider tagged "ParkingModeObstacles" lights the level manager's star at the count (the first
// three: FillStars 0, 1, 2) and counts it (ObstaclesCollisionCOunter); at three or more play
// stops (time scale 0) and the obstacle panel shows, whose buttons continue or fail (LevelManager).
// A hit while the count is already three or more lights no star and stops play again.
//
// The vehicle's shapes touching one obstacle in one fixed step are one hit.
//
// Hooks: onStart (every star hidden), onCollisionEnter.
// Scene fields: Counter (kept, not read).
// Operations: StarsFill(int).
#include "platform/core/component.h"
#include "platform/core/handle.h"

class ParkingModeObstacles : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  int Counter = 0;

  void StarsFill(int Var);

 protected:
  void onStart() override;
  void onCollisionEnter(const eng::Collision& c) override;

 private:
  eng::ObjectRef lastHit_;
  double lastHitAt_ = -1;
};
