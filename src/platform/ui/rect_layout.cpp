/*
 * Computes UI rectangles on demand, with nothing cached: rectOf checks for a canvas, layoutOf
 * recurses up to the root canvas, and rectIn places each object on the way back down.
 */
#include "platform/ui/rect_layout.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"

namespace eng {

void RectLayout::describe(TypeBuilder& t) {
  t.field("anchorMin", &RectLayout::anchorMin)
      .field("anchorMax", &RectLayout::anchorMax)
      .field("anchoredPosition", &RectLayout::anchoredPosition)
      .field("sizeDelta", &RectLayout::sizeDelta)
      .field("pivot", &RectLayout::pivot);
}

UiRect RectLayout::rectIn(const UiRect& parent) const {
  Vec2 lo = parent.min + parent.size * anchorMin;
  Vec2 hi = parent.min + parent.size * anchorMax;
  UiRect r;
  r.size = (hi - lo) + sizeDelta;
  // Across a 1920-wide parent at 0, anchors 0 and 1 with sizeDelta -20 and pivot 0.5 give width
  // 1900, pivotAt 960 and min 10.
  Vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
  r.min = pivotAt - r.size * pivot;
  return r;
}

UiRect RectLayout::canvasRect() const {
  return rectOf(object());
}

namespace {

// Only called for objects inside a canvas, so the walk up always meets the root canvas.
UiRect layoutOf(const SceneObject& o) {
  // Only a root canvas ends the walk; a nested one is laid out like any other object.
  if (Canvas* c = o.getComponent<Canvas>(); c && c->isRoot()) return UiRect{Vec2(0), c->size};
  UiRect parent = o.parent() ? layoutOf(*o.parent()) : UiRect{};
  if (const RectLayout* l = o.getComponent<RectLayout>()) return l->rectIn(parent);
  return parent;
}

}  // namespace

UiRect RectLayout::rectOf(const SceneObject& o) {
  if (!Canvas::of(o)) return UiRect{};
  return layoutOf(o);
}

}  // namespace eng
