#pragma once
// The bus stop of the older bus levels. When the bus (a body tagged "Player") comes into the
// stop, the body of the object tagged "Player" turns kinematic (the bus stops dead), the fill
// image and the walk-away points of DestinationTexts show, and the walk-away runs: the game
// manager's drop sound, 5 s, the stop marker and the image hide (fill back to 0), each of
// DestinationTexts' passengers appears and walks the walk-away points, and 7 s later the level
// is complete. While the bus stays the image fills over 5 s; it shows only.
//
// A bus of several colliders arrives once, with its first collider, and fills the image once a
// step; a walk-away under way is not started again.
//
// Hooks: onTriggerEnter, onTriggerStay, onTriggerExit.
// Scene fields: ParkingImage, DropingPoint, Passangers, AllowWalk (kept, not read).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/physics/bodies_inside.h"
#include "platform/ui/image.h"

class DroppingManager : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr float kFillPerSecond = 0.2f;

  eng::Ref<eng::Image> ParkingImage;
  eng::ObjectRef DropingPoint;
  std::vector<eng::ObjectRef> Passangers;
  bool AllowWalk = false;

 protected:
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerStay(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

 private:
  eng::Sequence<> walkAway();

  eng::BodiesInside inside_;
  eng::SequenceHandle walk_;
};
