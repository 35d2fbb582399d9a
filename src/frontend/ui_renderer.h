#pragma once
// Draws every screen-space canvas from the engine's UI model: root canvases by sorting order,
// each object's image, widget and text in scene order (parents under their children). A canvas
// is stretched to the screen as the pointer maps touches (ui_pointer.h); texts keep their shape
// and scale with the screen's height.
//
// Widgets show their state: a button under the pointer is lightened, a held one darkened, one
// that is not interactable faded. A button without an image of its own gets a plain rounded
// face; toggles draw a check box, sliders a track and knob, text inputs a field with a caret
// while they have the focus. World-space canvases are not drawn.
#include <vector>

#include "frontend/painter.h"
#include "frontend/text_renderer.h"
#include "frontend/texture_store.h"

namespace eng {
class Engine;
class Component;
class TextInput;
}  // namespace eng

namespace fe {

struct UiState {
  const eng::Component* hovered = nullptr;     // the widget under the mouse
  std::vector<const eng::Component*> pressed;  // widgets held by a finger or the mouse
  const eng::TextInput* focused = nullptr;
  bool caretOn = false;
};

// How a widget's own image is tinted in this state.
glm::vec4 widgetTint(bool interactable, bool hovered, bool pressed);

class UiRenderer {
 public:
  UiRenderer(Painter& painter, TextRenderer& text, TextureStore& textures)
      : painter_(painter), text_(text), textures_(textures) {}

  // The painter must have begun on the screen.
  void draw(const eng::Engine& engine, const UiState& state);

 private:
  Painter& painter_;
  TextRenderer& text_;
  TextureStore& textures_;
};

}  // namespace fe
