/*
 * Passes the source's state on to the targets when it differs from the one last applied.
 */
#include "platform/dressing/active_with.h"

#include "platform/core/scene_object.h"

namespace eng {

void ActiveWith::describe(TypeBuilder& t) {
  t.field("source", &ActiveWith::source)
      .field("targets", &ActiveWith::targets)
      .field("invert", &ActiveWith::invert);
}

void ActiveWith::onLateUpdate() {
  const SceneObject* s = source.get();
  if (!s) return;
  const int on = (s->activeInHierarchy() != invert) ? 1 : 0;
  // The -1 it starts with matches neither state, so the first frame with a source applies.
  if (on == last_) return;
  last_ = on;
  for (const ObjectRef& t : targets)
    if (SceneObject* o = t.get()) o->setActive(on == 1);
}

}  // namespace eng
