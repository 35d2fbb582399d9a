/*
 * Enabled cameras register themselves in a per-engine list and leave it when disabled, and main()
 * and all() read only that list. The order of enabling is the list's order, which decides ties in
 * main(). The two fault methods are data rules that return an empty string when the values are
 * acceptable.
 */
#include "platform/media/camera.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/system.h"
#include "platform/core/vector_util.h"

namespace eng {

namespace {

// The live cameras of one engine.
class CameraList final : public System {
 public:
  explicit CameraList(Engine&) {}
  // Pointers are not owned; onDisable must remove each one before its camera goes away.
  std::vector<Camera*> cameras;
};

}  // namespace

void Camera::describe(TypeBuilder& t) {
  t.field("fieldOfView", &Camera::fieldOfView)
      .range(1, 179)
      .field("nearClip", &Camera::nearClip)
      .above(0)
      .field("farClip", &Camera::farClip)
      .field("depth", &Camera::depth)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .above(0)
      .field("background", &Camera::background)
      .field("targetTexture", &Camera::targetTexture)
      .field("rect", &Camera::rect)
      .rule("farClip", &Camera::clipFault)
      .rule("rect", &Camera::rectFault);
}

std::string Camera::clipFault() const {
  // Equal planes are refused too, and so is a NaN, since the comparison is then false.
  if (farClip > nearClip) return {};
  return "farClip " + floatType().toText(&farClip) + " must be beyond nearClip " +
         floatType().toText(&nearClip);
}

std::string Camera::rectFault() const {
  // Checked first because an infinite width would pass the sign test below. x and y may be
  // negative.
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(rect[i])) return "rect must be four finite numbers";
  if (rect[2] >= 0 && rect[3] >= 0) return {};
  return "rect width " + floatType().toText(&rect[2]) + " and height " +
         floatType().toText(&rect[3]) + " must be at least 0";
}

void Camera::onEnable() {
  engine().system<CameraList>().cameras.push_back(this);
}

void Camera::onDisable() {
  // Looks the list up without creating it, as the system may be absent here.
  if (CameraList* l = engine().findSystem<CameraList>()) eraseOne(l->cameras, this);
}

Camera* Camera::main(Engine& e) {
  const std::vector<Camera*>& live = all(e);
  for (Camera* c : live)
    if (c->object().compareTag("MainCamera")) return c;
  return live.empty() ? nullptr : live.front();
}

const std::vector<Camera*>& Camera::all(Engine& e) {
  // This is the live list, not a copy: enabling or disabling a camera while looping over it can
  // invalidate the loop's iterators.
  return e.system<CameraList>().cameras;
}

}  // namespace eng
