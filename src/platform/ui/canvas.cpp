/*
 * Finds the canvases around a UI object by walking up its parents, which gives layout and touch
 * code their common space.
 */
#include "platform/ui/canvas.h"

#include "platform/core/scene_object.h"

namespace eng {

void Canvas::describe(TypeBuilder& t) {
  t.field("sortingOrder", &Canvas::sortingOrder)
      .field("renderMode", &Canvas::renderMode)
      .field("worldCamera", &Canvas::worldCamera)
      .field("planeDistance", &Canvas::planeDistance)
      .field("size", &Canvas::size)
      .atLeast(0);
}

Canvas* Canvas::of(const SceneObject& o) {
  return o.getComponentInParent<Canvas>();
}

bool Canvas::isRoot() const {
  // Starts at the parent, since a search from this object would find this canvas itself.
  SceneObject* p = object().parent();
  return !p || !of(*p);
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // Goes on to the top, each higher canvas replacing the last.
  for (SceneObject* p = object().parent(); p; p = p->parent())
    if (Canvas* c = p->getComponent<Canvas>()) root = c;
  return root;
}

}  // namespace eng
