#pragma once
// A camera, kept headless for a front end to draw with. Enabled cameras on active objects are
// kept in a list of their own, so finding the main one never walks the scene.
// Scene fields: fieldOfView (60 degrees, from 1 to 179), nearClip (0.3, above 0), farClip (1000,
// beyond nearClip), depth, orthographic, orthographicSize (5, above 0), background,
// targetTexture, rect (0 0 1 1; width and height at least 0).
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace eng {

class Camera : public Component {
 public:
  static void describe(TypeBuilder& t);
  float fieldOfView = 60;
  float nearClip = 0.3f, farClip = 1000;
  int depth = 0;
  bool orthographic = false;
  float orthographicSize = 5;
  Color background{0.2f, 0.3f, 0.5f, 1};
  // Empty: the camera draws to the screen. Otherwise it draws into the texture of this name
  // (minimaps, big maps), which a UI image shows by naming it as its sprite.
  std::string targetTexture;
  // The part of the screen (or of the target texture) the camera draws into: x, y, width and
  // height in fractions of it from its lower left. The part outside is left to other cameras;
  // a rect reaching past an edge is cut there, and the view's aspect is the rect's.
  Vec4 rect{0, 0, 1, 1};

  // The enabled camera tagged "MainCamera", else the enabled camera that was enabled first;
  // null when none is. Costs one look at each enabled camera.
  static Camera* main(Engine& e);
  // Every enabled camera on an active object, in the order they were enabled.
  static const std::vector<Camera*>& all(Engine& e);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  std::string clipFault() const;
  std::string rectFault() const;
};

}  // namespace eng
