/*
 * Turns its own object a little each frame, in proportion to the frame time.
 */
#include "ai/tyre_rotation.h"

#include "platform/core/engine.h"

void TyreRotation::describe(eng::TypeBuilder& t) {
  t.field("rotationSpeed", &TyreRotation::rotationSpeed);
}

void TyreRotation::onUpdate() {
  transform().rotate(eng::Vec3(rotationSpeed * engine().time().frameDelta(), 0, 0));
}
