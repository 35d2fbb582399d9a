/*
 * Steers an object toward a point by turning its heading a little each frame and stepping along
 * that heading, so it follows a curve rather than sliding sideways. Callers set the target with
 * SetDestination and read ReachedDestination; HurdleAhead and a cleared EngineRunning hold it
 * still. Brakes only arms the slow start, which onUpdate counts down while the object moves.
 */
#include "ai/character_navigation_controller.h"

#include "platform/core/engine.h"

void CharacterNavigationController::describe(eng::TypeBuilder& t) {
  t.field("MovementSpeed", &CharacterNavigationController::MovementSpeed)
      .atLeast(0)
      .field("StartingSpeed", &CharacterNavigationController::StartingSpeed)
      .atLeast(0)
      .field("RotationSpeed", &CharacterNavigationController::RotationSpeed)
      .atLeast(0)
      .field("StopDistance", &CharacterNavigationController::StopDistance)
      .atLeast(0)
      .field("StopToMaxSpeedAccelaerationDelay",
             &CharacterNavigationController::StopToMaxSpeedAccelaerationDelay)
      .atLeast(0)
      .field("EngineRunning", &CharacterNavigationController::EngineRunning)
      .state("Destination", &CharacterNavigationController::Destination)
      .state("ReachedDestination", &CharacterNavigationController::ReachedDestination)
      .state("HurdleAhead", &CharacterNavigationController::HurdleAhead)
      .state("Stopped", &CharacterNavigationController::Stopped)
      .state("_StopToMaxSpeedAccelerationDelay",
             &CharacterNavigationController::_StopToMaxSpeedAccelerationDelay)
      .op("SetDestination", &CharacterNavigationController::SetDestination)
      .op("ResetAccelerationDelay", &CharacterNavigationController::ResetAccelerationDelay)
      .op("KillPower", &CharacterNavigationController::KillPower)
      .op("RestartPower", &CharacterNavigationController::RestartPower)
      .op("Brakes", &CharacterNavigationController::Brakes);
}

void CharacterNavigationController::onCreate() {
  // The public field is counted down while moving, so the configured value is kept here for each
  // reset.
  _StopToMaxSpeedAccelerationDelay = StopToMaxSpeedAccelaerationDelay;
}

void CharacterNavigationController::SetDestination(eng::Vec3 d) {
  Destination = d;
  // Cleared at once, so that the arrival at the old point is not read as one at the new.
  ReachedDestination = false;
}

void CharacterNavigationController::ResetAccelerationDelay() {
  StopToMaxSpeedAccelaerationDelay = _StopToMaxSpeedAccelerationDelay;
}

void CharacterNavigationController::KillPower() {
  EngineRunning = false;
}

void CharacterNavigationController::RestartPower() {
  EngineRunning = true;
  HurdleAhead = false;
  Stopped = false;
  StopToMaxSpeedAccelaerationDelay = _StopToMaxSpeedAccelerationDelay;
}

void CharacterNavigationController::Brakes() {
  // This alone does not halt: the object goes on at the reduced speed unless HurdleAhead is set as
  // well.
  Stopped = true;
  StopToMaxSpeedAccelaerationDelay = _StopToMaxSpeedAccelerationDelay;
}

void CharacterNavigationController::onUpdate() {
  // While held, the slow-start count and ReachedDestination also stay as they are.
  if (!EngineRunning || HurdleAhead) return;
  eng::Transform& tr = transform();
  const eng::Vec3 here = tr.position();
  // Standing on it is arrived: a walker put exactly on its first waypoint (a spawn on a lane of
  // no width) would otherwise wait there for ever for an arrival that never comes.
  if (here == Destination) {
    ReachedDestination = true;
    return;
  }
  eng::Vec3 v = Destination - here;
  v.y = 0;
  const float dist = glm::length(v);
  // Straight above or below it counts as there too: there is no way left to turn toward.
  if (dist < StopDistance || dist <= 1e-6f) {
    ReachedDestination = true;
    return;
  }
  ReachedDestination = false;
  const float dt = engine().time().frameDelta();
  float speed = MovementSpeed;
  if (Stopped) {
    // With speeds 4 and 1 this gives 1 + 0.125 x 3 = 1.375. A count of 30 is used up by 30 moving
    // frames, the last reading 1.
    speed = StartingSpeed + 0.125f * (MovementSpeed - StartingSpeed);
    if (StopToMaxSpeedAccelaerationDelay-- <= 1) Stopped = false;
  }
  const eng::Quat heading =
      eng::rotateTowards(tr.rotation(), eng::lookRotation(v / dist), RotationSpeed * dt);
  // The step follows the new heading. At 0.02 s and the default speeds it turns at most 3.6
  // degrees and moves 0.08.
  tr.setPositionAndRotation(here + heading * eng::kForward * (speed * dt), heading);
}
