#include "core/map_drag.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

void MapDrag::describe(eng::TypeBuilder& t) {
  t.field("mapCamera", &MapDrag::mapCamera).field("unitsPerPixel", &MapDrag::unitsPerPixel);
}

void MapDrag::onUpdate() {
  eng::Camera* view = mapCamera.get();
  const eng::Input& in = engine().system<eng::Input>();
  if (!view || in.touchCount() != 1) return;
  const eng::Touch& finger = in.touches().front();
  if (finger.phase != eng::TouchPhase::Moved) return;
  // The map lies on the ground below a camera looking straight down: screen x is world x and
  // screen y world z; the picture follows the finger.
  const eng::Vec2 d = finger.deltaPosition * unitsPerPixel;
  view->transform().translate(eng::Vec3(-d.x, 0, -d.y));
}
