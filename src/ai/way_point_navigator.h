#pragma once
// Walks a mover along a chain of waypoints: hands it one target after another, takes branches by
// chance, and turns back when told to. The mover is the CharacterNavigationController on the
// same object (a waypoint pedestrian or car), or, with HumanNavigator, the nav-mesh civilian
// (CivilianAI); it is taken when the navigator is created.
//
// At the first update the mover is sent to a point of CurrentWayPoint (WayPoint::GetPosition).
// Each frame the mover reports it has arrived:
//   1. at a waypoint with branches a draw in [0, 1] decides ShouldBranch (at most BranchRatio);
//   2. a branch is taken uniformly among all of them;
//   3. otherwise the chain is followed: Direction 0 to NextWayPoint, 1 to PreviousWayPoint, any
//      other value stays on the current one;
//   4. the mover is sent to a point of the new current waypoint.
// At the end of an open chain (no next or previous waypoint that way, or a branch entry that is
// empty) the mover stays at the last waypoint, waiting there, rather than being sent nowhere.
// UpdateDirection sends the mover to a point of CurrentWayPoint again (after a turn back).
//
// Scene fields: HumanNavigator (false), CurrentWayPoint, Direction (0). State: Controller,
// HumanAIAgent, ShouldBranch. Operations: UpdateDirection. Hooks: onCreate, onStart, onUpdate.
// Without a mover, or a current waypoint, it does nothing.
#include <cstdint>

#include "ai/way_point.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

class CharacterNavigationController;
class CivilianAI;

class WayPointNavigator : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  bool HumanNavigator = false;
  eng::Ref<CharacterNavigationController> Controller;
  eng::Ref<CivilianAI> HumanAIAgent;
  eng::Ref<WayPoint> CurrentWayPoint;
  bool ShouldBranch = false;
  int Direction = 0;

  void UpdateDirection();

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  bool moverReached() const;
  void sendMover(const eng::Vec3& to);
  WayPoint* nextAlongChain(const WayPoint& from) const;

  uint64_t stream_ = 0;  // the district's draws (ai_player.h), taken at the first update
};
