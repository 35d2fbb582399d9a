/*
 * Picks successive waypoints and passes a point on each to whichever mover was found at creation.
 * The update waits for the mover's arrival flag, chooses a branch or the next link, stores it as
 * current and sends the mover on, drawing from one random stream.
 */
#include "ai/way_point_navigator.h"

#include "ai/ai_player.h"
#include "ai/character_navigation_controller.h"
#include "ai/civilian_ai.h"
#include "platform/core/scene_object.h"

void WayPointNavigator::describe(eng::TypeBuilder& t) {
  t.field("HumanNavigator", &WayPointNavigator::HumanNavigator)
      .field("CurrentWayPoint", &WayPointNavigator::CurrentWayPoint)
      .field("Direction", &WayPointNavigator::Direction)
      .state("Controller", &WayPointNavigator::Controller)
      .state("HumanAIAgent", &WayPointNavigator::HumanAIAgent)
      .state("ShouldBranch", &WayPointNavigator::ShouldBranch)
      .op("UpdateDirection", &WayPointNavigator::UpdateDirection);
}

void WayPointNavigator::onCreate() {
  // Just one of the two references is filled, and the mover helpers test them in the same order.
  if (HumanNavigator)
    HumanAIAgent = object().getComponent<CivilianAI>();
  else
    Controller = object().getComponent<CharacterNavigationController>();
}

bool WayPointNavigator::moverReached() const {
  if (const CivilianAI* civilian = HumanAIAgent.get()) return civilian->ReachedDestination;
  if (const CharacterNavigationController* controller = Controller.get())
    return controller->ReachedDestination;
  // Without a mover nothing ever arrives, so onUpdate goes no further.
  return false;
}

void WayPointNavigator::sendMover(const eng::Vec3& to) {
  if (CivilianAI* civilian = HumanAIAgent.get())
    civilian->SetDestination(to);
  else if (CharacterNavigationController* controller = Controller.get())
    controller->SetDestination(to);
}

void WayPointNavigator::UpdateDirection() {
  if (const WayPoint* wp = CurrentWayPoint.get()) sendMover(wp->GetPosition(aiRandom(stream_)));
}

void WayPointNavigator::onStart() {
  // The stream must be known before UpdateDirection, which draws from it.
  stream_ = aiStreamOf(object());
  UpdateDirection();
}

WayPoint* WayPointNavigator::nextAlongChain(const WayPoint& from) const {
  if (Direction == 0) return from.NextWayPoint.get();
  if (Direction == 1) return from.PreviousWayPoint.get();
  // Returning the same waypoint still makes onUpdate send the mover to a newly drawn point on it.
  return const_cast<WayPoint*>(&from);
}

void WayPointNavigator::onUpdate() {
  WayPoint* current = CurrentWayPoint.get();
  if (!current || !moverReached()) return;
  const size_t branches = current->Branches.size();
  eng::Random& draw = aiRandom(stream_);
  // A waypoint without branches takes no draw here, so adding branches to one shifts the later
  // draws of that stream.
  if (branches > 0) ShouldBranch = draw.value() <= current->BranchRatio;
  WayPoint* next = nullptr;
  if (ShouldBranch) {
    // Every branch can be drawn: an authored branch that could never be taken would be a road
    // nobody uses.
    next = current->Branches[static_cast<size_t>(draw.range(0, static_cast<int>(branches)))].get();
    // Cleared so that the choice does not carry over to a next waypoint without branches, where no
    // draw would reset it.
    ShouldBranch = false;
  } else {
    next = nextAlongChain(*current);
  }
  if (!next) return;  // the end of an open chain: stay at the last waypoint
  CurrentWayPoint = next;
  sendMover(next->GetPosition(draw));
}
