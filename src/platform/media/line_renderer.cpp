/*
 * Holds a line's points and describes its fields to the type system; access to a point by index is
 * checked here, and a bad index is logged instead of reaching the vector.
 */
#include "platform/media/line_renderer.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace eng {

void LineRenderer::describe(TypeBuilder& t) {
  Renderer::describe(t);
  t.field("startColor", &LineRenderer::startColor)
      .field("endColor", &LineRenderer::endColor)
      .field("startWidth", &LineRenderer::startWidth)
      .atLeast(0)
      .field("endWidth", &LineRenderer::endWidth)
      .atLeast(0)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("alignment", &LineRenderer::alignment)
      .field("positions", &LineRenderer::positions_);
}

void LineRenderer::setPositionCount(int n) {
  // Going from 2 points to 4 keeps both and adds two at the origin; going back to 1 drops the
  // tail.
  positions_.resize(n < 0 ? 0 : static_cast<size_t>(n), Vec3(0));
}

void LineRenderer::setPosition(int i, const Vec3& p) {
  // Tested while still signed, as a negative index cast to size_t would become a huge one.
  if (i < 0 || i >= positionCount()) {
    Log::error("LineRenderer on \"" + object().name() + "\": position index " + std::to_string(i) +
               " is outside 0.." + std::to_string(positionCount() - 1));
    return;
  }
  positions_[static_cast<size_t>(i)] = p;
}

Vec3 LineRenderer::getPosition(int i) const {
  if (i < 0 || i >= positionCount()) {
    Log::error("LineRenderer on \"" + object().name() + "\": position index " + std::to_string(i) +
               " is outside 0.." + std::to_string(positionCount() - 1));
    return Vec3(0);
  }
  return positions_[static_cast<size_t>(i)];
}

}  // namespace eng
