#pragma once
// Turns touches into presses on the UI's widgets, so a finger (or a mouse standing in for one)
// and a script press the same buttons, toggles, sliders and text fields through the same code.
//
// A touch that begins over a widget arms it. A button is clicked, and a toggle flipped, when
// that touch ends over the same widget again (sliding off and lifting cancels, as on a phone). A
// slider follows the touch from where it begins until it lifts: its value goes from the minimum
// at the left edge of its rectangle to the maximum at the right; a colour wheel likewise picks the
// colour under the touch from where it begins until it lifts. A text input lifted on takes
// the focus: typed text goes to it until a touch begins anywhere else, which ends the edit. A
// touch that begins and ends between two frames is a tap at its last position.
//
// What a point hits is the topmost press target under it: the root canvas with the higher
// sorting order first, then the later object in the scene's order (drawn later, on top). Press
// targets are enabled widgets and enabled images with `raycastTarget` set, on active objects.
// The press goes to the nearest widget at or above the target, so a button's background and
// label pass it on, while a panel's image over a button swallows it. A widget that is not
// interactable takes the press and does nothing with it.
//
// Screen pixels map onto each screen-space root canvas by scaling the screen to the canvas's
// size (origin at the lower left for both). World-space canvases are not hit.
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/system.h"

namespace eng {

class Engine;
class Component;
class Button;
class ColorWheel;
class Slider;
class TextInput;

class UiPointer : public System {
 public:
  explicit UiPointer(Engine& e) : engine_(e) {}

  // The screen the touches are measured on, in pixels (1280 x 720 unless set). A new size is
  // told to the input model's tap: where a touch lands depends on it.
  void setScreenSize(const Vec2& pixels);
  const Vec2& screenSize() const { return screen_; }

  // The widget (button, toggle, slider, colour wheel or text input) a press at this screen point
  // would reach, or null.
  Component* widgetAt(const Vec2& screenPoint) const;
  // The screen point at the middle of an object's rect on its screen-space canvas; none when it
  // is on no such canvas (or the screen has no size).
  std::optional<Vec2> screenPointOf(const SceneObject& o) const;
  // The button a press at this screen point would reach, or null.
  Button* buttonAt(const Vec2& screenPoint) const;
  // The widget a held touch began on; null for a touch that armed nothing or is not held.
  Component* armed(int touchId) const;

  // The text input that takes typed text, or null.
  TextInput* focused() const;
  // Moves the focus; the input that loses it ends its edit. Null clears the focus.
  void focus(TextInput* input);

  // A keyboard's work on the field with the focus, as a player does it: typed text at its end,
  // the last character (a whole UTF-8 one) taken back, the edit ended (Enter, Done, Escape).
  // Typing and erasing change nothing when no field has the focus or it is not interactable.
  // Each is told to the input model's tap (Input::notify) before it takes effect, so a recorded
  // session has it.
  void typeText(const std::string& text);
  void eraseText();
  void endEdit();

  // The slider value a point in screen pixels stands for.
  float sliderValueAt(const Slider& s, const Vec2& screenPoint) const;
  // Where a point in screen pixels lies on a colour wheel, from its centre in units of its radius;
  // none for a wheel on no screen canvas or with no room.
  std::optional<Vec2> wheelPointAt(const ColorWheel& w, const Vec2& screenPoint) const;

  void beforeUpdate() override;
  // After Input's edges are read, before they are cleared.
  int order() const override { return -10; }

 private:
  void drag(Component* armed, const Vec2& screenPoint) const;
  void release(Component* armed, const Vec2& screenPoint);

  Engine& engine_;
  Vec2 screen_{1280, 720};
  std::unordered_map<int, Ref<Component>> armed_;  // touch id -> the widget it began on
  Ref<TextInput> focused_;
};

}  // namespace eng
