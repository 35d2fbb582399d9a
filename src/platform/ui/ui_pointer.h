#pragma once
// Turns touches into button presses, so a finger (or a mouse standing in for one) and a script
// press the same buttons through the same code.
//
// A touch that begins over a button arms it; the button is clicked when that touch ends over it
// again (sliding off and lifting cancels, as on a phone). A touch that begins and ends between
// two frames is a tap at its last position. The button hit is the topmost one under the point:
// the root canvas with the higher sorting order first, then the later one in the scene's order
// (drawn later, on top). Enabled buttons on active objects are hit; one that is not interactable
// takes the press and does nothing with it. Other widgets do not block buttons.
//
// Screen pixels map onto each screen-space root canvas by scaling the screen to the canvas's
// size (origin at the lower left for both). World-space canvases are not hit.
#include <unordered_map>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/system.h"

namespace eng {

class Engine;
class Button;

class UiPointer : public System {
 public:
  explicit UiPointer(Engine& e) : engine_(e) {}

  // The screen the touches are measured on, in pixels (1280 x 720 unless set).
  void setScreenSize(const Vec2& pixels) { screen_ = pixels; }
  const Vec2& screenSize() const { return screen_; }

  // The button a press at this screen point would reach, or null.
  Button* buttonAt(const Vec2& screenPoint) const;

  void beforeUpdate() override;
  // After Input's edges are read, before they are cleared.
  int order() const override { return -10; }

 private:
  Engine& engine_;
  Vec2 screen_{1280, 720};
  std::unordered_map<int, Ref<Button>> armed_;  // touch id -> the button it began on
};

}  // namespace eng
