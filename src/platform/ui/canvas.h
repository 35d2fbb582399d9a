#pragma once
// A canvas marks the root of a user interface: the objects below it are laid out in its space,
// a rectangle of `size` canvas units with the origin at the lower left. Among several canvases
// the higher sorting order is drawn on top.
#include "platform/core/component.h"
#include "platform/media/camera.h"

namespace eng {

class SceneObject;

enum class CanvasRenderMode { ScreenOverlay = 0, ScreenCamera = 1, World = 2 };
inline EnumInfo describeEnum(CanvasRenderMode) {
  static constexpr EnumValue values[] = {{"ScreenOverlay", 0}, {"ScreenCamera", 1}, {"World", 2}};
  return {"CanvasRenderMode", values};
}

// Scene fields: sortingOrder, renderMode (0 ScreenOverlay, 1 ScreenCamera, 2 World), worldCamera,
// planeDistance, size (at least 0).
class Canvas : public Component {
 public:
  static void describe(TypeBuilder& t);

  int sortingOrder = 0;
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenOverlay;
  Ref<Camera> worldCamera;    // the camera of ScreenCamera mode
  float planeDistance = 100;  // how far in front of that camera the canvas sits
  Vec2 size{1920, 1080};      // the root rectangle, in canvas units

  // The nearest canvas on the object or above it; null for an object outside any UI.
  static Canvas* of(const SceneObject& o);
  // True when no canvas lies above this one.
  bool isRoot() const;
  // The outermost canvas at or above this one.
  Canvas* rootCanvas();
};

}  // namespace eng
