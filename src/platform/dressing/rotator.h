#pragma once
// Turns its object steadily about its own axes: a windmill's sails, a sign on a pole, a coin on
// show. Game time, so it stops while the game is paused.
// Scene fields: degreesPerSecond (Vec3, about local X, Y and Z; 0 0 0).
// Hooks: onUpdate.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class Rotator : public Component {
 public:
  static void describe(TypeBuilder& t);
  Vec3 degreesPerSecond{0};

 protected:
  void onUpdate() override;
};

}  // namespace eng
