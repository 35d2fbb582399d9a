#include "platform/ui/ui_pointer.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"

namespace eng {

Button* UiPointer::buttonAt(const Vec2& screenPoint) const {
  if (!(screen_.x > 0 && screen_.y > 0)) return nullptr;
  Button* best = nullptr;
  int bestOrder = 0;
  // findComponents walks the scene in order, so among equals the later one is drawn on top.
  for (Button* b : engine_.findComponents<Button>()) {
    if (!b->isActiveAndEnabled()) continue;  // a non-interactable button still covers
    Canvas* c = Canvas::of(b->object());
    if (!c) continue;
    Canvas* root = c->rootCanvas();
    if (!root || !root->isActiveAndEnabled() || root->renderMode == CanvasRenderMode::World)
      continue;
    const Vec2 p(screenPoint.x / screen_.x * root->size.x,
                 screenPoint.y / screen_.y * root->size.y);
    if (!RectLayout::rectOf(b->object()).contains(p)) continue;
    if (!best || root->sortingOrder >= bestOrder) {
      best = b;
      bestOrder = root->sortingOrder;
    }
  }
  return best;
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
