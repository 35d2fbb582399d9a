#pragma once
// Draws the canvases of the engine's UI model: root canvases by sorting order, each object's
// image, widget and text in scene order (parents under their children). A screen-space canvas
// is stretched to the screen as the pointer maps touches (ui_pointer.h); texts keep their shape
// and scale with the screen's height.
//
// A world-space canvas is drawn by every camera that sees it, as a flat panel in the world: its
// rectangle lies in its object's X-Y plane, centred on the object, one canvas unit to one unit
// of the object's space (so the object's scale sets its size), read from its -Z side. The world
// in front of it hides it. Its texts are drawn at about the pixels it covers on the screen.
//
// An object turned or scaled in its transform is drawn so about its pivot, children and all (a
// needle, a steering wheel); the canvas's own object is placed by the canvas instead.
//
// Widgets show their state: a button under the pointer is lightened, a held one darkened, one
// that is not interactable faded. A button without an image of its own gets a plain rounded
// face; toggles draw a check box, sliders a track and knob, colour wheels their disc of hues
// with a ring on the colour picked, text inputs a field with a caret while they have the focus.
#include <set>
#include <string>
#include <vector>

#include "frontend/camera_view.h"
#include "frontend/painter.h"
#include "frontend/pose_history.h"
#include "frontend/text_renderer.h"
#include "frontend/texture_store.h"

namespace eng {
class Canvas;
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

  // Every enabled root canvas of the scene, found once a frame for the calls below.
  static std::vector<const eng::Canvas*> rootCanvases(const eng::Engine& engine);

  // The sprites named by the images these canvases would draw (active and enabled, under active
  // objects): what render textures are on show.
  static std::set<std::string> shownSprites(const std::vector<const eng::Canvas*>& canvases);

  // The screen-space canvases; the painter must have begun on the screen.
  void draw(const std::vector<const eng::Canvas*>& canvases, const UiState& state);
  // The world-space canvases as one camera sees them, into its viewport, over the depth its world
  // pass left; canvases on moving bodies are drawn where the bodies are drawn.
  void drawWorld(const std::vector<const eng::Canvas*>& canvases, const UiState& state,
                 const ViewProjection& view, const PixelRect& viewport,
                 const PoseCorrections& corrections, FrameStats& stats);

 private:
  Painter& painter_;
  TextRenderer& text_;
  TextureStore& textures_;
};

}  // namespace fe
