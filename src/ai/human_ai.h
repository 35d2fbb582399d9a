#pragma once
// The mind of a waypoint pedestrian, on a child of the pedestrian: stops when the player comes
// close, turns back and walks away, stumbles when touched, and, if it is of the hostile kind,
// turns into a gunman (EnemyAI on the pedestrian) the first time it is touched.
//
// When created it takes the pedestrian's controller (CharacterNavigationController), animator
// and navigator (WayPointNavigator) from its parents. Each frame, unless the pedestrian is dead
// (its CivilianHealth) or Hit, with d the player's distance (ai_player.h) to the pedestrian:
//   - d below StoppingDistance and not turning: the first such frame the controller holds
//     (HurdleAhead), Stop and Waiting are set, "Idle" fires and "Walk" is reset, and the frame
//     counter starts at 1; it counts up each frame after; at _FrameTimeToChangeDirection (10
//     frames by default) the pedestrian turns back: Direction flips and the current waypoint
//     becomes the one it came from (the end of an open chain: it keeps the one it has), the
//     navigator re-targets, and Turn is set;
//   - otherwise: a stopped pedestrian walks again (HurdleAhead cleared, "Idle" reset, "Walk"
//     fired, Waiting and Stop cleared, counter to _FrameTimeToChangeDirection), and a turning one
//     counts down, walking away, until the counter was 1 or less (Turn cleared).
// ToggleHit(true) (its hit detector): the player's distance to FrontFace and BackFace picks the
// fall ("FallFront" when the front is farther: touched from behind; logged "ANIMATION CALLED", or
// "FallBack", "ANIMATION B CALLED"); a HostileBehaviour pedestrian does not fall but becomes
// IsNowHostile. A hostile one then turns: "AggressiveMode" fires, its controller, navigator and
// hit detector go off, this mind's object goes off, its navigation agent, EnemyAI and range
// sphere come on (its box trigger off), the EnemyAI's Gun shows, OnVengence and the CrossHair.
// A pedestrian that is not hostile fires "Walk" (or "Idle" while held). DeactivateAI puts the
// gunman away again. Disabled, the mind lets go (counter 0, the controller powered again, Stop
// cleared); enabled again after it has turned once, it is no longer hostile (once per life).
//
// Scene fields: StoppingDistance (5), FrontFace, BackFace, _FrameTimeToChangeDirection (10),
// TurnTime, Male, HostileBehaviour, CrossHair. State: Controller, AnimationController, Navigator,
// Stop, FrameTimeToChangeDirection, Waiting, Turn, Hit, IsNowHostile, OnVengence,
// FirstTimeBehaviourCalled. Operations: ResetChangeDirectionWait(bool), ToggleHit(bool),
// DeactivateAI. Hooks: onCreate, onEnable, onUpdate, onDisable.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/animator.h"

class CharacterNavigationController;
class WayPointNavigator;
class CivilianHealth;

class HumanAI : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  float StoppingDistance = 5;
  eng::Ref<CharacterNavigationController> Controller;
  eng::Ref<eng::Animator> AnimationController;
  eng::Ref<WayPointNavigator> Navigator;
  eng::ObjectRef FrontFace, BackFace;
  bool Stop = false;
  int FrameTimeToChangeDirection = 0;
  int TurnTime = 0;
  int _FrameTimeToChangeDirection = 10;
  bool Waiting = false, Turn = false, Hit = false;
  bool Male = false;
  bool IsNowHostile = false, OnVengence = false, FirstTimeBehaviourCalled = false;
  bool HostileBehaviour = false;
  eng::ObjectRef CrossHair;

  void ResetChangeDirectionWait(bool state);
  void ToggleHit(bool state);
  void DeactivateAI();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  eng::SceneObject* body() const;  // the pedestrian: the parent, or this object at the root
  bool dead() const;
  void trigger(const char* name);
  void reset(const char* name);
  void turnBack();
  void turnHostile();

  eng::Ref<CivilianHealth> health_;
};
