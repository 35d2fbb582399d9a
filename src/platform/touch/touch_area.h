#pragma once
// Where a finger on the screen falls on an on-screen control: screen pixels (the UI pointer's
// screen, origin at the lower left) mapped onto the control's root canvas, as the UI pointer maps
// them for buttons. Controls of the touch kit read the input model's touches through this.
#include <optional>

#include "platform/core/math.h"

namespace eng {

class Engine;
class Input;
class SceneObject;
struct Touch;
struct UiRect;

// The canvas point of a screen point for the object's root canvas; none when the object is not
// under an active screen-space canvas or the screen has no size.
std::optional<Vec2> canvasPointOf(Engine& e, const SceneObject& control, const Vec2& screen);

// Whether a touch lies on the control's rectangle (the control and its canvas active).
bool touchOn(Engine& e, const SceneObject& control, const Touch& t);

// The one finger a control holds: taken when a touch begins on the control, let go when that
// touch ends, is cancelled or is gone.
class HeldTouch {
 public:
  // The held finger this frame; null (and let go) once it has ended, or when none is held.
  const Touch* current(const Input& in);
  // A finger that came down on the control this frame, now held; null when there is none.
  const Touch* take(Engine& e, const SceneObject& control, const Input& in);
  bool held() const { return id_ >= 0; }
  void release() { id_ = -1; }

 private:
  int id_ = -1;
};

}  // namespace eng
