#pragma once
// Turns touches into button presses, so a finger (or a mouse standing in for one) and a script
// press the same buttons through the same code.
//
// A touch that begins over a button arms it; the button is clicked when that touch ends over it
// again (sliding off and lifting cancels, as on a phone). A touch that begins and ends between
// two frames is a tap at its last position. What a point hits is the topmost press target under
// it: the root canvas with the higher sorting order first, then the later object in the scene's
// order (drawn later, on top). Press targets are enabled buttons and enabled images with
// `raycastTarget` set, on active objects. The press goes to the nearest button at or above the
// target, so a button's background and label pass it on, while a panel's image over a button
// swallows it. A button that is not interactable takes the press and does nothing with it.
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
