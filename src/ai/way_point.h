#pragma once
// One waypoint of a lane or a pavement: a link in a chain (PreviousWayPoint, NextWayPoint), with
// optional branches, a lane width across its right axis, and a trigger that tells whether a
// traffic car or the player stands on it.
//
// GetPosition gives a random point across the lane: between position + right x Width / 2 and
// position - right x Width / 2 (Width 0: the position itself). isOccupied is set when a body
// tagged "TrafficCar", or the player's (ai_player.h), comes into the waypoint's trigger and
// cleared when one leaves: one flag, not a count, as the spawner only asks whether to wait.
//
// Scene fields: PreviousWayPoint, NextWayPoint (waypoints), Width (1, at least 0), Branches
// (list of waypoints), BranchRatio (the chance of taking a branch, 0 to 1, 0.5).
// State: isOccupied. Hooks: onTriggerEnter, onTriggerExit (on the waypoint's trigger collider).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/random.h"

class WayPoint : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<WayPoint> PreviousWayPoint, NextWayPoint;
  bool isOccupied = false;
  float Width = 1;
  std::vector<eng::Ref<WayPoint>> Branches;
  float BranchRatio = 0.5f;

  // Drawn from the town's stream; a walker draws from its district's (ai_player.h).
  eng::Vec3 GetPosition() const;
  eng::Vec3 GetPosition(eng::Random& draw) const;

 protected:
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

 private:
  static bool occupies(const eng::Collider& other);
};
