/*
 * Turns the object each update by its speed times the frame's time, skipping frames that would not
 * move it.
 */
#include "platform/dressing/rotator.h"

#include "platform/core/engine.h"

namespace eng {

void Rotator::describe(TypeBuilder& t) {
  t.field("degreesPerSecond", &Rotator::degreesPerSecond);
}

void Rotator::onUpdate() {
  const float dt = engine().time().frameDelta();
  if (dt <= 0 || degreesPerSecond == Vec3(0)) return;
  transform().rotate(degreesPerSecond * dt);
}

}  // namespace eng
