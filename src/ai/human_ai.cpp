/*
 * Steers a pedestrian by the player's distance and by touches, acting on components of the body
 * that carries it. onUpdate stops the pedestrian, turns it back through turnBack and lets it walk
 * on, with one frame counter timing both the wait and the turn. ToggleHit interrupts this: it
 * either plays a stumble or hands the body to EnemyAI through turnHostile, which switches this
 * mind off. DeactivateAI puts that gunman away when CivilianHealth reports a death, and onEnable
 * makes the next life a peaceful one.
 */
#include "ai/human_ai.h"

#include "ai/ai_player.h"
#include "ai/character_hit_detector.h"
#include "ai/character_navigation_controller.h"
#include "ai/civilian_health.h"
#include "ai/enemy_ai.h"
#include "ai/way_point_navigator.h"
#include "base/show_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"

void HumanAI::describe(eng::TypeBuilder& t) {
  t.field("StoppingDistance", &HumanAI::StoppingDistance)
      .atLeast(0)
      .field("FrontFace", &HumanAI::FrontFace)
      .field("BackFace", &HumanAI::BackFace)
      .field("_FrameTimeToChangeDirection", &HumanAI::_FrameTimeToChangeDirection)
      .atLeast(0)
      .field("TurnTime", &HumanAI::TurnTime)
      .field("Male", &HumanAI::Male)
      .field("HostileBehaviour", &HumanAI::HostileBehaviour)
      .field("CrossHair", &HumanAI::CrossHair)
      .state("Controller", &HumanAI::Controller)
      .state("AnimationController", &HumanAI::AnimationController)
      .state("Navigator", &HumanAI::Navigator)
      .state("Stop", &HumanAI::Stop)
      .state("FrameTimeToChangeDirection", &HumanAI::FrameTimeToChangeDirection)
      .state("Waiting", &HumanAI::Waiting)
      .state("Turn", &HumanAI::Turn)
      .state("Hit", &HumanAI::Hit)
      .state("IsNowHostile", &HumanAI::IsNowHostile)
      .state("OnVengence", &HumanAI::OnVengence)
      .state("FirstTimeBehaviourCalled", &HumanAI::FirstTimeBehaviourCalled)
      .op("ResetChangeDirectionWait", &HumanAI::ResetChangeDirectionWait)
      .op("ToggleHit", &HumanAI::ToggleHit)
      .op("DeactivateAI", &HumanAI::DeactivateAI);
}

eng::SceneObject* HumanAI::body() const {
  return object().parent() ? object().parent() : &object();
}

void HumanAI::onCreate() {
  eng::SceneObject* b = body();
  Controller = b->getComponentInParent<CharacterNavigationController>();
  AnimationController = b->getComponentInParent<eng::Animator>();
  Navigator = b->getComponentInParent<WayPointNavigator>();
  health_ = b->getComponentInParent<CivilianHealth>();
}

// A pedestrian without a CivilianHealth counts as alive.
bool HumanAI::dead() const {
  const CivilianHealth* h = health_.get();
  return h && h->IsDead;
}

void HumanAI::trigger(const char* name) {
  if (eng::Animator* a = AnimationController.get()) a->setTrigger(name);
}

void HumanAI::reset(const char* name) {
  if (eng::Animator* a = AnimationController.get()) a->resetTrigger(name);
}

// With the default of 10, a player staying close makes the counter run 1 to 10 and turnBack is
// called on the tenth frame. The next frame starts the walk and sets the counter to 10 again; it
// then counts down, and Turn clears on the tenth walking frame. During those frames the distance
// is ignored, so the pedestrian can get away without stopping again. Both waits are in frames, not
// seconds.
void HumanAI::onUpdate() {
  if (dead() || Hit) return;
  CharacterNavigationController* controller = Controller.get();
  const float d = distanceToPlayer(body()->transform().position());
  if (d < StoppingDistance && !Turn) {
    if (!Stop) {
      if (controller) controller->HurdleAhead = true;
      Stop = true;
      trigger("Idle");
      reset("Walk");
      Waiting = true;
      FrameTimeToChangeDirection = 1;
    } else {
      ++FrameTimeToChangeDirection;
    }
    if (FrameTimeToChangeDirection >= _FrameTimeToChangeDirection) turnBack();
    return;
  }
  // Reached after a turn, or when the player steps away before the wait is over; in the second
  // case Turn is clear and the pedestrian keeps its old direction.
  if (Stop) {
    if (controller) controller->HurdleAhead = false;
    reset("Idle");
    trigger("Walk");
    Waiting = false;
    Stop = false;
    FrameTimeToChangeDirection = _FrameTimeToChangeDirection;
  }
  // The comparison uses the value before the decrement, so a counter at 1 clears Turn and ends at
  // 0.
  if (Turn && FrameTimeToChangeDirection-- <= 1) Turn = false;
}

void HumanAI::turnBack() {
  if (WayPointNavigator* nav = Navigator.get()) {
    WayPoint* current = nav->CurrentWayPoint.get();
    WayPoint* back = nullptr;
    // The waypoint it came from is the next one while Direction is 1, and the previous one
    // otherwise, so the flip and the choice of link must stay together.
    if (nav->Direction == 1) {
      nav->Direction = 0;
      back = current ? current->NextWayPoint.get() : nullptr;
    } else {
      nav->Direction = 1;
      back = current ? current->PreviousWayPoint.get() : nullptr;
    }
    // At the end of an open chain there is nowhere back to: it walks to the one it has.
    if (back) nav->CurrentWayPoint = back;
    // Called after Direction and CurrentWayPoint are both set, since the navigator re-targets from
    // them.
    nav->UpdateDirection();
  }
  // Set even without a navigator; otherwise onUpdate would keep calling turnBack while the player
  // stays close.
  Turn = true;
}

// For a pedestrian stopped near the player, true restarts the wait from 0, while false puts the
// counter at its limit, so the next close frame turns it back at once.
void HumanAI::ResetChangeDirectionWait(bool state) {
  FrameTimeToChangeDirection = state ? 0 : _FrameTimeToChangeDirection;
  Waiting = state;
}

void HumanAI::ToggleHit(bool state) {
  if (dead()) return;
  Hit = state;
  if (state && !IsNowHostile) {
    const eng::SceneObject* front = FrontFace.get();
    const eng::SceneObject* back = BackFace.get();
    // A missing marker counts as distance 0. FrontFace at 1.4 and BackFace at 1.0 give
    // "FallFront"; the reverse, or equal distances, give "FallBack".
    const float toFront = front ? distanceToPlayer(front->transform().position()) : 0;
    const float toBack = back ? distanceToPlayer(back->transform().position()) : 0;
    const char* fall = "FallBack";
    if (toFront > toBack) {
      fall = "FallFront";
      eng::Log::info("ANIMATION CALLED");
    } else {
      eng::Log::info("ANIMATION B CALLED");
    }
    reset("Idle");
    reset("Walk");
    if (HostileBehaviour)
      IsNowHostile = true;
    else
      trigger(fall);
  }
  // Tests the kind and not the state argument, so ToggleHit(false) also turns a pedestrian that is
  // still of the hostile kind.
  if (HostileBehaviour) {
    turnHostile();
    return;
  }
  const CharacterNavigationController* controller = Controller.get();
  trigger((!controller || !controller->HurdleAhead || IsNowHostile) ? "Walk" : "Idle");
}

void HumanAI::turnHostile() {
  // Remembered past the switch-off below, so that onEnable can tell a returning gunman from a
  // pedestrian enabled for the first time.
  FirstTimeBehaviourCalled = true;
  trigger("AggressiveMode");
  eng::SceneObject* b = body();
  if (auto* c = b->getComponent<CharacterNavigationController>()) c->setEnabled(false);
  if (auto* n = b->getComponent<WayPointNavigator>()) n->setEnabled(false);
  if (auto* h = b->getComponent<CharacterHitDetector>()) h->setEnabled(false);
  if (auto* a = b->getComponent<eng::NavMeshAgent>()) a->setEnabled(true);
  EnemyAI* gunman = b->getComponent<EnemyAI>();
  if (gunman) gunman->setEnabled(true);
  if (auto* s = b->getComponent<eng::SphereCollider>()) s->setEnabled(true);
  if (auto* box = b->getComponent<eng::BoxCollider>()) box->setEnabled(false);
  if (gunman) showObject(gunman->Gun, true);
  // CivilianHealth reads this twice: at death to call DeactivateAI, and in Reset to swap the
  // colliders back.
  OnVengence = true;
  showObject(CrossHair, true);
  // Last: a mind on the pedestrian's own object would stop hearing anything from here.
  if (b != &object()) object().setActive(false);
  setEnabled(false);
}

// Undoes the gunman's side of turnHostile only. The controller, navigator, hit detector and box
// trigger stay off until CivilianHealth::Reset, and OnVengence stays set for it.
void HumanAI::DeactivateAI() {
  eng::SceneObject* b = body();
  if (auto* a = b->getComponent<eng::NavMeshAgent>()) a->setEnabled(false);
  EnemyAI* gunman = b->getComponent<EnemyAI>();
  if (gunman) {
    gunman->setEnabled(false);
    showObject(gunman->Gun, false);
  }
  if (auto* s = b->getComponent<eng::SphereCollider>()) s->setEnabled(false);
  showObject(CrossHair, false);
}

// Also runs when turnHostile switches the mind off, so no half-finished stop is carried into the
// next life.
void HumanAI::onDisable() {
  FrameTimeToChangeDirection = 0;
  if (CharacterNavigationController* c = Controller.get()) c->RestartPower();
  Stop = false;
}

// Before the first turn the scene's HostileBehaviour is kept. Afterwards it is cleared, so later
// touches make the pedestrian stumble instead of arming it again.
void HumanAI::onEnable() {
  if (!FirstTimeBehaviourCalled) return;
  HostileBehaviour = false;
  OnVengence = false;
}
