/*
 * Maps a touch from screen pixels to canvas units, tests it against a control's laid-out
 * rectangle, and tracks by id the finger that began there. HeldTouch::take finds that finger
 * through touchOn, which gets its point from canvasPointOf; current then follows it on later
 * frames.
 */
#include "platform/touch/touch_area.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_pointer.h"

namespace eng {

std::optional<Vec2> canvasPointOf(Engine& e, const SceneObject& control, const Vec2& screen) {
  const Vec2 size = e.system<UiPointer>().screenSize();
  // Written as a negated test so that a NaN size is refused along with zero, before the divisions
  // below.
  if (!(size.x > 0 && size.y > 0)) return std::nullopt;
  Canvas* c = Canvas::of(control);
  Canvas* root = c ? c->rootCanvas() : nullptr;
  if (!root || !root->isActiveAndEnabled() || root->renderMode == CanvasRenderMode::World)
    return std::nullopt;
  // On a 960x540 screen with a 1920x1080 canvas, pixel (480, 270) becomes (960, 540).
  return Vec2(screen.x / size.x * root->size.x, screen.y / size.y * root->size.y);
}

bool touchOn(Engine& e, const SceneObject& control, const Touch& t) {
  if (!control.activeInHierarchy()) return false;
  const auto p = canvasPointOf(e, control, t.position);
  return p && RectLayout::rectOf(control).contains(*p);
}

const Touch* HeldTouch::current(const Input& in) {
  if (id_ < 0) return nullptr;
  const Touch* t = in.findTouch(id_);
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
    id_ = -1;
    return nullptr;
  }
  return t;
}

const Touch* HeldTouch::take(Engine& e, const SceneObject& control, const Input& in) {
  for (const Touch& t : in.touches())
    if (t.phase == TouchPhase::Began && touchOn(e, control, t)) {
      id_ = t.id;
      return &t;
    }
  return nullptr;
}

}  // namespace eng
