/*
 * Clears the local offset and turn whenever the component is disabled.
 */
#include "ai/rag_doll_resetter.h"

#include "platform/core/transform.h"

void RagDollResetter::onDisable() {
  transform().setLocalPosition(eng::Vec3(0));
  transform().setLocalRotation(eng::Quat(1, 0, 0, 0));
}
