#pragma once
// Where a finger on the screen falls on an on-screen control: screen pixels (the UI pointer's
// screen, origin at the lower left) mapped onto the control's root canvas, as the UI pointer maps
// them for buttons. Controls of the touch kit read the input model's touches through this.
#include <optional>

#include "platform/core/math.h"

namespace eng {

class Engine;
class SceneObject;
struct Touch;
struct UiRect;

// The canvas point of a screen point for the object's root canvas; none when the object is not
// under an active screen-space canvas or the screen has no size.
std::optional<Vec2> canvasPointOf(Engine& e, const SceneObject& control, const Vec2& screen);

// Whether a touch lies on the control's rectangle (the control and its canvas active).
bool touchOn(Engine& e, const SceneObject& control, const Touch& t);

}  // namespace eng
