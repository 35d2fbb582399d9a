#include "platform/core/engine.h"
#include "platform/media/render.h"

namespace eng {

void Camera::describe(TypeBuilder& t) {
  t.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("depth", &Camera::depth)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("background", &Camera::background)
      .field("targetTexture", &Camera::targetTexture);
}

Camera* Camera::main(Engine& e) {
  Camera* first = nullptr;
  for (Camera* c : e.findComponents<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->object().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace eng
