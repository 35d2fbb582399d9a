#include "platform/ui/ui_pointer.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"

namespace eng {

Button* UiPointer::buttonAt(const Vec2& screenPoint) const {
  if (!(screen_.x > 0 && screen_.y > 0)) return nullptr;
  // The topmost thing that takes presses: a button, or an image that is a press target.
  const SceneObject* top = nullptr;
  int topOrder = 0;
  // allObjects walks the scene in order, so among equals the later one is drawn on top.
  for (SceneObject* o : engine_.allObjects(false)) {
    const Button* b = o->getComponent<Button>();
    const Image* img = o->getComponent<Image>();
    const bool target =
        (b && b->isActiveAndEnabled()) || (img && img->raycastTarget && img->isActiveAndEnabled());
    if (!target) continue;
    Canvas* c = Canvas::of(*o);
    if (!c) continue;
    Canvas* root = c->rootCanvas();
    if (!root || !root->isActiveAndEnabled() || root->renderMode == CanvasRenderMode::World)
      continue;
    const Vec2 p(screenPoint.x / screen_.x * root->size.x,
                 screenPoint.y / screen_.y * root->size.y);
    if (!RectLayout::rectOf(*o).contains(p)) continue;
    if (!top || root->sortingOrder >= topOrder) {
      top = o;
      topOrder = root->sortingOrder;
    }
  }
  // The press goes to the nearest enabled button at or above what was hit (a button's own
  // background or label passes it on); an image with no button above it swallows the press.
  for (const SceneObject* o = top; o; o = o->parent())
    if (Button* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

void UiPointer::beforeUpdate() {
  Input* in = engine_.findSystem<Input>();
  if (!in) return;
  for (const Touch& t : in->touches()) {
    switch (t.phase) {
      case TouchPhase::Began:
        armed_[t.id] = buttonAt(t.position);
        break;
      case TouchPhase::Ended: {
        auto it = armed_.find(t.id);
        // Begun and ended between two frames: a tap where it ended.
        Button* armed = it != armed_.end() ? it->second.get() : buttonAt(t.position);
        const bool began = it != armed_.end();
        if (began) armed_.erase(it);
        if (armed && buttonAt(t.position) == armed) armed->click();
        break;
      }
      case TouchPhase::Canceled:
        armed_.erase(t.id);
        break;
      default:
        break;
    }
  }
}

}  // namespace eng
