#pragma once
// The passenger drop-off bay of the older bus levels: a timed parking spot that unloads the
// passengers and completes the level, once.
//
// While armed (isPasangersPicked):
//   - the vehicle tagged "Player" entering freezes it (its body kinematic), shows ParkingImage
//     and every pick point of the bus's DestinationTexts;
//   - while it stays, the ring's fill grows by 0.2 a second (5 s to full); once full the ring and
//     ParkingParticle hide, each passenger's MoveToYourpoint takes the pick points and walks,
//     the doors open 3.5 s later (the delayed call openDoors: the game manager's PickSound and
//     each door's prepared animation, a TweenAnimation on the entry of DestinationTexts.Doors),
//     ResetEverything starts, and the bay is spent.
// ResetEverything: the ring empties; 10 s later the passengers, FadeInOutImage and the pick points
// hide, the vehicle is free again and the level completes (GameManager.LevelComplete).
// Waits are game time.
//
// Hooks: onTriggerEnter, onTriggerStay.
// Scene fields: ParkingImage, FadeInOutImage, isPasangersPicked (true), Passangers, AllowWalk,
// NextPoint, NextArrowPoints, BeforeArrowPoints (kept, not read), ParkingParticle.
// Operations: openDoors, ResetEverything.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"

class _parkingManager : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::ObjectRef ParkingImage;
  eng::ObjectRef FadeInOutImage;
  bool isPasangersPicked = true;
  std::vector<eng::ObjectRef> Passangers;
  eng::ObjectRef AllowWalk, NextPoint, NextArrowPoints, BeforeArrowPoints;
  eng::ObjectRef ParkingParticle;

  void openDoors();
  void ResetEverything();

 protected:
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerStay(eng::Collider& other) override;

 private:
  eng::Sequence<> resetEverything();
  static void freezePlayer(eng::Engine& e, bool frozen);

  double lastFill_ = -1;
};
