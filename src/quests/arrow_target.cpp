/*
 * Turns the object toward its target's current position each frame; without a target it keeps its
 * rotation.
 */
#include "quests/arrow_target.h"

#include "platform/core/scene_object.h"

void ArrowTarget::describe(eng::TypeBuilder& t) {
  t.field("target", &ArrowTarget::target);
}

void ArrowTarget::onUpdate() {
  if (eng::SceneObject* to = target.get()) transform().lookAt(to->transform().position());
}
