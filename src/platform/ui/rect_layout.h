#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (0,0 its lower left, 1,1 its upper right).
// With both anchors at one point the object keeps the size `sizeDelta`; with the anchors apart
// it stretches with the parent, `sizeDelta` being added to the anchored span. `anchoredPosition`
// places the pivot (a fraction of the object's own rectangle) relative to the anchors' reference
// point, the pivot's spot between them.
//
// A root canvas's rectangle is its size at the origin; an object with no layout takes its
// parent's rectangle, and an object outside any canvas an empty one at the origin.
#include "platform/core/component.h"

namespace eng {

class SceneObject;

struct UiRect {
  Vec2 min{0};
  Vec2 size{0};
  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool contains(const Vec2& p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

class RectLayout : public Component {
 public:
  static void describe(TypeBuilder& t);

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  // This object's rectangle inside a given parent rectangle.
  UiRect rectIn(const UiRect& parent) const;
  // This object's rectangle in its root canvas's space, through its parents.
  UiRect canvasRect() const;
  Vec2 size() const { return canvasRect().size; }

  // The rectangle of any object in its root canvas's space (see above).
  static UiRect rectOf(const SceneObject& o);
};

}  // namespace eng
