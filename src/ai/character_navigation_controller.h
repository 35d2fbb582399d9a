#pragma once
// The light mover of a waypoint pedestrian, and of a waypoint car: walks (drives) its object
// straight at Destination over the ground, turning toward it at RotationSpeed, with no navigation
// mesh. Each frame, unless the engine is off (EngineRunning clear), something is in the way
// (HurdleAhead) or it stands exactly on Destination (which is arrived, ReachedDestination):
//   - the way to Destination is measured flat (height left out); closer than StopDistance is
//     arrived (ReachedDestination) and nothing moves;
//   - otherwise it turns toward Destination by at most RotationSpeed x frame time degrees and
//     moves along its own forward axis by speed x frame time: MovementSpeed, or, for
//     StopToMaxSpeedAccelaerationDelay frames after Brakes (while Stopped), StartingSpeed plus an
//     eighth of the way up to MovementSpeed.
// Frames are counted, not seconds: a stop always lasts the same number of frames.
//
// Scene fields: MovementSpeed (4), StartingSpeed (1), RotationSpeed (degrees/s, 180),
// StopDistance (1), StopToMaxSpeedAccelaerationDelay (frames at start speed, 30), EngineRunning
// (true). State: Destination, ReachedDestination, HurdleAhead, Stopped,
// _StopToMaxSpeedAccelerationDelay (the configured frame count, taken when created).
// Operations: SetDestination(Vec3), ResetAccelerationDelay, KillPower, RestartPower, Brakes.
// Hooks: onCreate, onUpdate.
#include "platform/core/component.h"
#include "platform/core/math.h"

class CharacterNavigationController : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  float MovementSpeed = 4;
  float StartingSpeed = 1;
  float RotationSpeed = 180;
  float StopDistance = 1;
  eng::Vec3 Destination{0};
  bool ReachedDestination = false;
  bool HurdleAhead = false;
  bool Stopped = false;
  int StopToMaxSpeedAccelaerationDelay = 30;
  int _StopToMaxSpeedAccelerationDelay = 0;
  bool EngineRunning = true;

  void SetDestination(eng::Vec3 d);
  void ResetAccelerationDelay();
  void KillPower();
  void RestartPower();
  void Brakes();

 protected:
  void onCreate() override;
  void onUpdate() override;
};
